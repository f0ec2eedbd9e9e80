/*
 * Parses the embedded count text once, on first use, into a map from lower-cased Windows-1252 word
 * to frequency class, which later look-ups share. The counts themselves are not kept, so the total
 * is rebuilt from the classes and carries their rounding. The hash reads the raw text and needs no
 * map.
 */
#include "word_frequency.hpp"

#include <cmath>
#include <string>
#include <unordered_map>

#include "charset.hpp"
#include "content_hash.hpp"
#include "embedded_data.hpp"

// The counts file, built in as it is (UTF-8 "word count" lines).
SSCE_EMBED_FILE(ssce_frequencies, SSCE_FREQUENCY_FILE);

namespace ssce {

namespace {

std::string_view data() {
  return std::string_view(ssce_frequencies_begin, static_cast<std::size_t>(ssce_frequencies_end - ssce_frequencies_begin));
}

const std::unordered_map<std::string, int>& table() {
  static const std::unordered_map<std::string, int> t = [] {
    std::unordered_map<std::string, int> m;
    const std::string_view d = data();
    std::size_t pos = 0;
    std::string narrow;
    while (pos < d.size()) {
      std::size_t end = d.find('\n', pos);
      if (end == std::string_view::npos) end = d.size();
      const std::string_view line = d.substr(pos, end - pos);
      pos = end + 1;
      const std::size_t blank = line.rfind(' ');
      if (blank == std::string_view::npos) continue;
      long count = 0;
      // Reading stops at the first non-digit, so a carriage return ending the line is ignored.
      for (char c : line.substr(blank + 1)) {
        if (c < '0' || c > '9') break;
        count = count * 10 + (c - '0');
        if (count > 1'000'000'000L) break;
      }
      if (count <= 0 || !utf8ToCp1252(line.substr(0, blank), narrow)) continue;
      // emplace keeps the first entry: when two lines lower to the same word, the later count is
      // dropped, not added.
      m.emplace(lower(narrow), frequencyClassOfCount(static_cast<double>(count)));
    }
    return m;
  }();
  return t;
}

}  // namespace

int frequencyClass(std::string_view lowerWord) {
  const auto& t = table();
  const auto it = t.find(std::string(lowerWord));
  return it == t.end() ? 0 : it->second;
}

// Adding 1 gives a count of 1 class 12, keeping 0 for absent words; a count of 3 gives 12 *
// log2(4) = 24, and 2^(24/12) - 1 leads back to 3.
int frequencyClassOfCount(double count) { return count <= 0 ? 0 : static_cast<int>(std::lround(12.0 * std::log2(count + 1.0))); }

double frequencyCountOfClass(int frequencyClass) { return frequencyClass <= 0 ? 0 : std::exp2(frequencyClass / 12.0) - 1.0; }

double frequencyTotal() {
  static const double total = [] {
    double sum = 0;
    for (const auto& [word, cls] : table()) sum += frequencyCountOfClass(cls);
    return sum;
  }();
  return total;
}

std::uint64_t frequencyDataHash() { return contentHash(data()); }

}  // namespace ssce

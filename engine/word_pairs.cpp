#include "word_pairs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <string>
#include <utility>

#include "charset.hpp"
#include "embedded_data.hpp"
#include "word_frequency.hpp"

// "first second count" lines, sorted by "first second" in UTF-8 byte order.
SSCE_EMBED_FILE(ssce_pairs, SSCE_PAIRS_FILE);

namespace ssce {

namespace {

std::string_view data() {
  return std::string_view(ssce_pairs_begin, static_cast<std::size_t>(ssce_pairs_end - ssce_pairs_begin));
}

int parseCount(std::string_view digits) {
  long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9' || n > 100'000'000L) break;
    n = n * 10 + (c - '0');
  }
  return static_cast<int>(n);
}

// How strongly an unseen pair weighs against a word: the more followers a word is known with, the less
// likely one the counts lack.
constexpr double kPrior = 30.0;
// The prose the counts come from is small: a pair they lack is weak evidence against a word (two bits at
// most), one they hold stronger evidence for it.
constexpr double kMinLift = -2.0;
constexpr double kMaxLift = 8.0;

double countOf(std::string_view word) { return frequencyCountOfClass(frequencyClass(word)); }

// log2(P(candidate | neighbour) / P(candidate)), the pair's probability drawn toward the candidate's own by
// kPrior words of the neighbour.
double lift(double pair, double neighbour, double candidate, double total) {
  const double pc = (candidate + 0.5) / total;
  const double conditional = (pair + kPrior * pc) / (neighbour + kPrior);
  return std::clamp(std::log2(conditional / pc), kMinLift, kMaxLift);
}

// The line of d[lo, hi) that holds the middle offset, as [start, end) without its newline: the step of
// halving the sorted lines.
std::pair<std::size_t, std::size_t> middleLine(std::string_view d, std::size_t lo, std::size_t hi) {
  std::size_t start = lo + (hi - lo) / 2;
  while (start > lo && d[start - 1] != '\n') --start;
  std::size_t end = d.find('\n', start);
  if (end == std::string_view::npos || end > hi) end = hi;
  return {start, end};
}

// The count on the line whose words are `key` ("first second", UTF-8), found by halving the sorted lines.
int lineCount(const std::string& key) {
  const std::string_view d = data();
  std::size_t lo = 0;
  std::size_t hi = d.size();
  while (lo < hi) {
    const auto [start, end] = middleLine(d, lo, hi);
    const std::string_view line = d.substr(start, end - start);
    const std::size_t blank = line.rfind(' ');
    if (blank == std::string_view::npos) {  // no count: not a line of the table
      lo = end + 1;
      continue;
    }
    const std::string_view lineKey = line.substr(0, blank);
    if (lineKey == key) return parseCount(line.substr(blank + 1));
    if (lineKey < key) {
      lo = end + 1;
    } else {
      hi = start;
    }
  }
  return 0;
}

// The offset of the first line not below `key` in byte order.
std::size_t lowerBound(const std::string& key) {
  const std::string_view d = data();
  std::size_t lo = 0;
  std::size_t hi = d.size();
  while (lo < hi) {
    const auto [start, end] = middleLine(d, lo, hi);
    if (d.substr(start, end - start) < key) {
      lo = end + 1;
    } else {
      hi = start;
    }
  }
  return std::min(lo, d.size());
}

}  // namespace

void forEachFollower(std::string_view first, const std::function<void(const std::string& second, int count)>& fn) {
  const std::string_view d = data();
  const std::string prefix = first.empty() ? std::string() : cp1252ToUtf8(first) + ' ';
  for (std::size_t at = lowerBound(prefix); at < d.size();) {
    std::size_t end = d.find('\n', at);
    if (end == std::string_view::npos) end = d.size();
    const std::string_view line = d.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, prefix.size()) != prefix) break;
    const std::size_t blank = line.rfind(' ');
    const std::size_t mid = line.find(' ');
    if (blank == std::string_view::npos || mid == blank) continue;
    std::string second;
    if (utf8ToCp1252(line.substr(mid + 1, blank - mid - 1), second)) fn(second, parseCount(line.substr(blank + 1)));
  }
}

void forEachPreceder(std::string_view second, const std::function<void(const std::string& first, int count)>& fn) {
  const std::string_view d = data();
  // The second word of a line, found from its start.
  const auto secondOf = [&](std::uint32_t at) {
    const std::size_t end = std::min(d.find('\n', at), d.size());
    const std::string_view line = d.substr(at, end - at);
    const std::size_t mid = line.find(' ');
    const std::size_t blank = line.rfind(' ');
    return mid == std::string_view::npos || mid == blank ? std::string_view() : line.substr(mid + 1, blank - mid - 1);
  };
  static const std::vector<std::uint32_t> bySecond = [&] {
    std::vector<std::uint32_t> starts;
    for (std::size_t at = 0; at < d.size(); at = std::min(d.find('\n', at), d.size()) + 1) starts.push_back(static_cast<std::uint32_t>(at));
    std::stable_sort(starts.begin(), starts.end(), [&](std::uint32_t a, std::uint32_t b) { return secondOf(a) < secondOf(b); });
    return starts;
  }();
  const auto give = [&](std::size_t at) {
    const std::size_t end = std::min(d.find('\n', at), d.size());
    const std::string_view line = d.substr(at, end - at);
    std::string first;
    if (line.find(' ') != line.rfind(' ') && utf8ToCp1252(line.substr(0, line.find(' ')), first)) {
      fn(first, parseCount(line.substr(line.rfind(' ') + 1)));
    }
    return end + 1;
  };
  if (second.empty()) {
    for (std::size_t at = 0; at < d.size();) at = give(at);
    return;
  }
  const std::string key = cp1252ToUtf8(second);
  auto it = std::lower_bound(bySecond.begin(), bySecond.end(), key, [&](std::uint32_t at, const std::string& k) { return secondOf(at) < k; });
  for (; it != bySecond.end() && secondOf(*it) == key; ++it) give(*it);
}

int pairCount(std::string_view first, std::string_view second) {
  if (first.empty() || second.empty()) return 0;
  return lineCount(cp1252ToUtf8(first) + ' ' + cp1252ToUtf8(second));
}

double contextLift(std::string_view before, std::string_view candidate, std::string_view after) {
  const double total = frequencyTotal();
  if (total <= 0 || candidate.empty()) return 0;
  // A suggestion of two words (a partir) meets its neighbours with its first and last words.
  const std::string_view head = candidate.substr(0, candidate.find(' '));
  const std::string_view tail = candidate.substr(candidate.rfind(' ') + 1);
  double bits = 0;
  if (!before.empty()) bits += lift(pairCount(before, head), countOf(before), countOf(head), total);
  if (!after.empty()) bits += lift(pairCount(tail, after), countOf(after), countOf(tail), total);
  return bits;
}

}  // namespace ssce

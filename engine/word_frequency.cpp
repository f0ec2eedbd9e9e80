#include "word_frequency.hpp"

#include <cmath>
#include <string>
#include <unordered_map>

#include "charset.hpp"
#include "content_hash.hpp"

// The counts file, built in as it is (UTF-8 "word count" lines). The section and symbol spelling are the
// object format's: ELF hides the symbols and returns to the previous section; PE (Windows) has .rdata,
// no symbol visibility, and on 32-bit x86 C names carry a leading underscore.
#define SSCE_ASM_STR2(x) #x
#define SSCE_ASM_STR(x) SSCE_ASM_STR2(x)
#define SSCE_ASM_SYM(name) SSCE_ASM_STR(__USER_LABEL_PREFIX__) #name
#if defined(_WIN32)
#define SSCE_ASM_OPEN ".section .rdata,\"dr\"\n"
#define SSCE_ASM_CLOSE ".text\n"
#else
#define SSCE_ASM_OPEN ".section .rodata\n.hidden ssce_frequencies_begin\n.hidden ssce_frequencies_end\n"
#define SSCE_ASM_CLOSE ".previous\n"
#endif
__asm__(
    SSCE_ASM_OPEN
    ".balign 8\n"
    SSCE_ASM_SYM(ssce_frequencies_begin) ":\n"
    ".incbin \"" SSCE_FREQUENCY_FILE "\"\n"
    SSCE_ASM_SYM(ssce_frequencies_end) ":\n"
    ".byte 0\n"
    SSCE_ASM_CLOSE);
extern "C" const char ssce_frequencies_begin[];
extern "C" const char ssce_frequencies_end[];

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
      for (char c : line.substr(blank + 1)) {
        if (c < '0' || c > '9') break;
        count = count * 10 + (c - '0');
        if (count > 1'000'000'000L) break;
      }
      if (count <= 0 || !utf8ToCp1252(line.substr(0, blank), narrow)) continue;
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

int frequencyClassOfCount(double count) { return count <= 0 ? 0 : static_cast<int>(std::lround(12.0 * std::log2(count + 1.0))); }

double frequencyCountOfClass(int frequencyClass) { return frequencyClass <= 0 ? 0 : std::exp2(frequencyClass / 12.0) - 1.0; }

std::uint64_t frequencyDataHash() { return contentHash(data()); }

}  // namespace ssce

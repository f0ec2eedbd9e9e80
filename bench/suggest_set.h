// What the suggestion benchmarks share: the typo sets' encoding, their fixed split into a tuning part and
// a held-out part, and the measures they report (private to bench/).
#pragma once
#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ssce4232.h"

namespace mc14bench {

// UTF-8 text in Windows-1252, as the engine takes words; empty for text outside it.
inline std::string toCp1252(const std::string& utf8) {
  iconv_t cd = iconv_open("CP1252", "UTF-8");
  std::string src = utf8;
  std::string out(utf8.size() + 4, '\0');
  char* s = src.data();
  char* d = out.data();
  std::size_t sl = src.size();
  std::size_t dl = out.size();
  const std::size_t rc = iconv(cd, &s, &sl, &d, &dl);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - dl);
  return out;
}

// Lower case of a Windows-1252 word: A-Z, À-Þ but ×, and Š Œ Ž Ÿ.
inline std::string lowerCp1252(std::string w) {
  for (char& ch : w) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
      ch = static_cast<char>(c + 32);
    } else if (c == 0x8A || c == 0x8C || c == 0x8E) {
      ch = static_cast<char>(c + 16);
    } else if (c == 0x9F) {
      ch = static_cast<char>(0xFF);
    }
  }
  return w;
}

// The held-out part: typos whose word meant, lower-cased, has an odd FNV-1a hash (32 bits). The ranking
// is tuned on the other part only.
inline bool heldOutWord(const std::string& meantCp) {
  std::uint32_t h = 2166136261u;
  for (const char c : lowerCp1252(meantCp)) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return (h & 1u) != 0;
}

// The value at share p (0 to 1) of the sorted values; 0 for none.
inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// The process's resident memory in kB.
inline std::size_t residentKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    std::size_t kb = 0;
    if (key == "VmRSS:" && in >> kb) return kb;
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

// The engine's first three suggestions for a Windows-1252 word, at its automatic search depth.
inline std::vector<std::string> suggestIn(int16_t sid, const std::string& word) {
  char buf[SSCE_MAX_WORD_SZ * 3];
  int16_t scores[3];
  const int16_t n = SSCE_Suggest(sid, word.c_str(), SSCE_AUTO_SEARCH_DEPTH, buf, sizeof buf, scores, 3);
  std::vector<std::string> out;
  const char* p = buf;
  for (int16_t i = 0; i < n; ++i, p += std::strlen(p) + 1) out.emplace_back(p);
  return out;
}

}  // namespace mc14bench

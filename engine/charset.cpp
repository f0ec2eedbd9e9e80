/*
 * Classifies, folds and converts text held as Windows-1252 bytes. Conversions go through Unicode
 * code points, with a small table for the range where the two differ. Letter classes and case
 * pairs are computed once, on first use, into tables indexed by byte, and the word-level functions
 * are built on those lookups. Case changes keep the length of a word, while accent stripping may
 * lengthen it.
 */
#include "charset.hpp"

#include <array>

#include "codec/utf.h"

namespace ssce {
namespace {

// Indexed by byte minus 0x80. Every byte outside this range equals its code point, so no other
// entries are needed.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Accent-stripped, lower-case spelling of each byte from 0x80 on ("" when it is not a letter).
const char* strippedHigh(unsigned char c) {
  switch (c) {
    case 0x8A: case 0x9A: return "s";
    case 0x8C: case 0x9C: return "oe";
    case 0x8E: case 0x9E: return "z";
    case 0x9F: case 0xFF: case 0xDD: case 0xFD: return "y";
    case 0xC6: case 0xE6: return "ae";
    case 0xC7: case 0xE7: return "c";
    case 0xD0: case 0xF0: return "d";
    case 0xD1: case 0xF1: return "n";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    default: break;
  }
  // The ranges leave out 0xD7 and 0xF7, the multiplication and division signs, which sit among the
  // letters and so reach the null return.
  if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5)) return "a";
  if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB)) return "e";
  if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF)) return "i";
  if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8 || (c >= 0xF2 && c <= 0xF6) || c == 0xF8) return "o";
  if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC)) return "u";
  return nullptr;
}

// Both case maps start as the identity, so a byte without a case partner comes back unchanged.
struct Tables {
  std::array<unsigned char, 256> cls{};  // bit 1 letter, 2 digit, 4 upper, 8 lower, 16 joiner, 32 space, 64 marked
  std::array<unsigned char, 256> lo{};
  std::array<unsigned char, 256> up{};
  Tables() {
    for (int i = 0; i < 256; ++i) {
      lo[i] = up[i] = static_cast<unsigned char>(i);
    }
    auto letter = [&](int u, int l) {
      cls[u] |= 1 | 4;
      cls[l] |= 1 | 8;
      lo[u] = static_cast<unsigned char>(l);
      up[l] = static_cast<unsigned char>(u);
    };
    for (int c = 'A'; c <= 'Z'; ++c) letter(c, c + 32);
    // Capitals here lie 32 below their small letters. 0xD7 is skipped because it and 0xF7 are
    // signs, and the loop stops before 0xDF, which has no capital in this character set.
    for (int c = 0xC0; c <= 0xDE; ++c) {
      if (c != 0xD7) letter(c, c + 32);
    }
    // These pairs don't follow the distance of 32, so they are listed one by one.
    letter(0x8A, 0x9A);
    letter(0x8C, 0x9C);
    letter(0x8E, 0x9E);
    letter(0x9F, 0xFF);
    for (int c : {0xDF, 0xAA, 0xB5, 0xBA}) cls[c] |= 1 | 8;  // ß, ª, µ, º: lower-case with no capital
    for (int c = '0'; c <= '9'; ++c) cls[c] |= 2;
    for (int c : {0x27, 0x92, 0x2D, 0xB7}) cls[c] |= 16;
    for (int c : {0x20, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0xA0}) cls[c] |= 32;
    // Must run after all the letter bits are set. It leaves ª, µ and º unmarked, since they have
    // no stripped spelling, and so guarantees that strippedHigh is not null for a marked byte.
    for (int c = 0x80; c < 256; ++c) {
      if ((cls[c] & 1) && strippedHigh(static_cast<unsigned char>(c)) != nullptr) cls[c] |= 64;
    }
  }
};

// Built on the first call, which C++ makes thread-safe, and constant afterwards.
const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kHigh[c - 0x80];
  return c;
}

// The undefined bytes round-trip through the table: U+0081 is found at index 1 and gives 0x81.
// U+0080 is not in it and gives -1, because byte 0x80 is the euro sign.
int unicodeToCp1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == u) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// The library's own codec, so that the engine and the wrapper read and write UTF-8 alike.
void appendUtf8(std::string& out, char32_t u) {
  // Four bytes is the longest UTF-8 sequence.
  char buf[4];
  out.append(buf, MorielCommuns14::utf::encodeUtf8(u, buf));
}

// The codec moves the pointer, and the index is worked out again from it. Callers keep i below the
// size, and their loops end because each call moves it forward.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const char* p = s.data() + i;
  const char32_t u = MorielCommuns14::utf::decodeUtf8(p, s.data() + s.size());
  i = static_cast<std::size_t>(p - s.data());
  return u;
}

std::string cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  for (unsigned char c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      appendUtf8(out, cp1252ToUnicode(c));
    }
  }
  return out;
}

// On failure, out holds the part converted so far, so use it only after true. A genuine U+FFFD in
// the input fails just as an ill-formed sequence does.
bool utf8ToCp1252(std::string_view s, std::string& out) {
  out.clear();
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    const char32_t u = decodeUtf8(s, i);
    const int c = (u == 0xFFFD) ? -1 : unicodeToCp1252(u);
    if (c < 0) return false;
    out.push_back(static_cast<char>(c));
  }
  return true;
}

std::u32string utf8ToU32(std::string_view s) {
  std::u32string out;
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) out.push_back(decodeUtf8(s, i));
  return out;
}

std::string u32ToUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t u : s) appendUtf8(out, u);
  return out;
}

bool isLetter(unsigned char c) { return (tables().cls[c] & 1) != 0; }
bool isDigit(unsigned char c) { return (tables().cls[c] & 2) != 0; }
bool isUpper(unsigned char c) { return (tables().cls[c] & 4) != 0; }
bool isLower(unsigned char c) { return (tables().cls[c] & 8) != 0; }
bool isJoiner(unsigned char c) { return (tables().cls[c] & 16) != 0; }
bool isApostrophe(unsigned char c) { return c == 0x27 || c == 0x92; }
bool isSpace(unsigned char c) { return (tables().cls[c] & 32) != 0; }
bool isMarked(unsigned char c) { return (tables().cls[c] & 64) != 0; }
unsigned char toLower(unsigned char c) { return tables().lo[c]; }
unsigned char toUpper(unsigned char c) { return tables().up[c]; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(toLower(static_cast<unsigned char>(c)));
  return out;
}

// Works byte for byte, so ß stays ß rather than becoming SS.
std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(toUpper(static_cast<unsigned char>(c)));
  return out;
}

// Leading characters that are not letters are passed over: "'ÉTÉ" gives "'Été".
std::string capitalized(std::string_view s) {
  std::string out = lower(s);
  for (auto& c : out) {
    if (isLetter(static_cast<unsigned char>(c))) {
      c = static_cast<char>(toUpper(static_cast<unsigned char>(c)));
      break;
    }
  }
  return out;
}

// "L’Œuvre" gives "l'oeuvre". The curly apostrophe is folded so that both spellings share one key;
// the plain one needs no case of its own.
std::string accentKey(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  for (unsigned char c : s) {
    if (c == 0x92) {
      out.push_back('\'');
    } else if (c >= 0x80 && isMarked(c)) {
      out += strippedHigh(c);
    } else {
      out.push_back(static_cast<char>(toLower(c)));
    }
  }
  return out;
}

std::string stripAccents(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  for (unsigned char c : s) {
    if (c >= 0x80 && isMarked(c)) {
      std::string base = strippedHigh(c);
      // The spellings come in lower case, so a capital is restored over the whole of it, except
      // for Þ, which becomes "Th" and not "TH".
      if (isUpper(c)) base = (c == 0xDE) ? std::string("Th") : upper(base);  // Æ → AE, Œ → OE
      out += base;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Only letters count, so digits and joiners change nothing: "A4" is Capitalized. A capital after
// the first letter, as in "Porte-Clés", makes the word Mixed unless all its letters are capitals.
CaseShape caseShape(std::string_view s) {
  int letters = 0;
  int uppers = 0;
  bool firstUpper = false;
  bool upperAfterFirst = false;
  for (unsigned char c : s) {
    if (!isLetter(c)) continue;
    if (isUpper(c)) {
      ++uppers;
      if (letters == 0) {
        firstUpper = true;
      } else {
        upperAfterFirst = true;
      }
    }
    ++letters;
  }
  if (letters == 0) return CaseShape::None;
  if (uppers == 0) return CaseShape::Lower;
  // A lone capital fits both shapes. Choosing Capitalized means that applyCase, given "A" as the
  // model, raises only the first letter of a longer word.
  if (uppers == letters) return letters == 1 ? CaseShape::Capitalized : CaseShape::AllCaps;
  if (firstUpper && !upperAfterFirst) return CaseShape::Capitalized;
  return CaseShape::Mixed;
}

std::string applyCase(std::string_view word, CaseShape model) {
  switch (model) {
    case CaseShape::AllCaps:
      return upper(word);
    case CaseShape::Capitalized: {
      // Unlike capitalized, this leaves the later letters alone: "abC" becomes "AbC", not "Abc".
      std::string out(word);
      for (auto& c : out) {
        if (isLetter(static_cast<unsigned char>(c))) {
          c = static_cast<char>(toUpper(static_cast<unsigned char>(c)));
          break;
        }
      }
      return out;
    }
    default:
      return std::string(word);
  }
}

}  // namespace ssce

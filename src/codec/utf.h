// UTF-8 and UTF-16, the one codec of the library, its host and the spelling engine (header only, so that
// the engine, a library of its own, shares it without sharing anything else).
//
// Invalid input is treated the same way everywhere, as the Unicode standard recommends: in UTF-8, each
// maximal subpart of an ill-formed sequence (a stray continuation byte, a truncated sequence, an overlong
// form, an encoded surrogate, a value past U+10FFFF, the bytes C0, C1, F5 to FF) becomes one U+FFFD and
// decoding resumes at the next byte that could start a character; in UTF-16, an unpaired surrogate
// becomes U+FFFD.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MorielCommuns14::utf {

inline constexpr char32_t kReplacement = 0xFFFD;

constexpr bool isSurrogate(char32_t c) noexcept { return c >= 0xD800 && c <= 0xDFFF; }
constexpr bool isHighSurrogate(char32_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// Writes the UTF-8 of c at out and returns the end; a surrogate or a value past U+10FFFF writes U+FFFD.
constexpr char* encodeUtf8(char32_t c, char* out) noexcept {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000 || c > 0x10FFFF) {
    if (isSurrogate(c) || c > 0x10FFFF) c = kReplacement;
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (c >> 18));
    *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Decodes the code point at p (p < end) and moves p past it, or past the maximal subpart of an
// ill-formed sequence, which gives U+FFFD.
constexpr char32_t decodeUtf8(const char*& p, const char* end) noexcept {
  const auto b0 = static_cast<unsigned char>(*p++);
  if (b0 < 0x80) return b0;
  // The lead byte fixes the count of continuation bytes and the range of the first one, which rules
  // out overlong forms, surrogates and values past U+10FFFF.
  size_t more = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t c = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    more = 1, c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    more = 2, c = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    more = 3, c = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return kReplacement;
  }
  for (size_t k = 0; k < more; ++k) {
    if (p == end) return kReplacement;
    const auto b = static_cast<unsigned char>(*p);
    if (b < lo || b > hi) return kReplacement;
    lo = 0x80, hi = 0xBF;
    c = (c << 6) | (b & 0x3F);
    ++p;
  }
  return c;
}

// Decodes the code point at p (p < end) and moves p past it: a surrogate pair gives one code point, an
// unpaired surrogate U+FFFD.
constexpr char32_t decodeUtf16(const char16_t*& p, const char16_t* end) noexcept {
  const char32_t c = *p++;
  if (!isSurrogate(c)) return c;
  if (isHighSurrogate(c) && p != end && isLowSurrogate(*p)) return 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00u);
  return kReplacement;
}

// Writes the UTF-16 of c (a valid code point) at out and returns the end.
constexpr char16_t* encodeUtf16(char32_t c, char16_t* out) noexcept {
  if (c < 0x10000) {
    *out++ = static_cast<char16_t>(c);
  } else {
    c -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
  return out;
}

// The largest output of the bulk conversions: UTF-16 never has more units than the UTF-8 has bytes, and
// UTF-8 takes at most three bytes a UTF-16 unit (a pair, two units, takes four).
constexpr size_t maxUtf16Units(size_t utf8Bytes) noexcept { return utf8Bytes; }
constexpr size_t maxUtf8Bytes(size_t utf16Units) noexcept { return utf16Units * 3; }

// Widens the leading run of ASCII bytes of [p, end) into out, a block at a time; moves both past it (a
// few ASCII bytes may be left for the caller).
inline void widenAscii(const char*& p, const char* end, char16_t*& out) noexcept {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // A block is written whole, its ASCII prefix kept: out has room for as many units as bytes remain.
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned wide = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
    const int ascii = wide == 0 ? 16 : __builtin_ctz(wide);
    p += ascii;
    out += ascii;
    if (ascii < 16) return;
  }
#endif
  while (end - p >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & 0x8080808080808080u) break;
    for (int k = 0; k < 8; ++k) out[k] = static_cast<char16_t>(static_cast<unsigned char>(p[k]));
    p += 8;
    out += 8;
  }
}

// Narrows the leading run of ASCII units of [p, end) into out, a block at a time; moves both past it.
// A caller that looks closer at some ASCII units too has the run stop at them as well: at every unit
// below `below` and at `also`, an ASCII unit (the defaults stop at none). The run may also stop at a NUL
// unit, which the caller then takes as any other ASCII unit.
inline void narrowAscii(const char16_t*& p, const char16_t* end, char*& out, char16_t below = 0,
                        char16_t also = 0x80) noexcept {
#if defined(__SSE2__)
  // Narrowed with unsigned saturation, a unit past 0x7F gives a byte from 0x80 up, or 0 from 0x8000 up:
  // as signed bytes, both fall below any positive bound, so one comparison finds every unit past ASCII
  // and every unit below `below` at once.
  const __m128i low = _mm_set1_epi8(static_cast<char>(below > 1 ? below : 1));
  const __m128i stop = _mm_set1_epi8(static_cast<char>(also));
  // A block is written whole, its plain prefix kept: out has room for three bytes a remaining unit.
  while (end - p >= 16) {
    const __m128i bytes = _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    const unsigned special =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(bytes, low), _mm_cmpeq_epi8(bytes, stop))));
    const int plain = special == 0 ? 16 : __builtin_ctz(special);
    p += plain;
    out += plain;
    if (plain < 16) return;
  }
#endif
  while (end - p >= 4) {
    bool plain = true;
    for (int k = 0; k < 4; ++k) plain &= p[k] < 0x80 && p[k] >= below && p[k] != also;
    if (!plain) break;
    for (int k = 0; k < 4; ++k) out[k] = static_cast<char>(p[k]);
    p += 4;
    out += 4;
  }
}

// UTF-8 to UTF-16 at out (room for maxUtf16Units); returns the end. Runs of ASCII, the bulk of nearly
// every text here, go a block at a time.
inline char16_t* utf8ToUtf16(std::string_view in, char16_t* out) noexcept {
  const char* p = in.data();
  const char* const end = p + in.size();
  while (p != end) {
    widenAscii(p, end, out);
    if (p == end) break;
    if (static_cast<unsigned char>(*p) < 0x80) {
      *out++ = static_cast<char16_t>(*p++);
      continue;
    }
    out = encodeUtf16(decodeUtf8(p, end), out);
  }
  return out;
}

// The bytes at the end of a UTF-8 text that begin a character whose rest may still follow: cutting the
// text before them, and only there, decodes each part as the whole would decode.
constexpr size_t cutCharacter(std::string_view utf8) noexcept {
  for (size_t k = 1; k <= 3 && k <= utf8.size(); ++k) {
    const auto b = static_cast<unsigned char>(utf8[utf8.size() - k]);
    if (b >= 0x80 && b < 0xC0) continue;  // a continuation byte: look further back
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return k < length ? k : 0;
  }
  return 0;
}

// Appends UTF-8 given in pieces to a UTF-16 text, as the whole text would convert, wherever the pieces
// are cut: a character cut at the end of a piece waits for the next (or for finish, as U+FFFD).
class Utf16Appender {
 public:
  explicit Utf16Appender(std::u16string& out) noexcept : out_(out) {}

  void append(std::string_view piece) {
    if (heldSize_ != 0) {
      // The rest of the held character: continuation bytes, four bytes at most in all.
      while (!piece.empty() && heldSize_ < sizeof held_ && static_cast<unsigned char>(piece.front()) >= 0x80 &&
             static_cast<unsigned char>(piece.front()) < 0xC0) {
        held_[heldSize_++] = piece.front();
        piece.remove_prefix(1);
      }
      if (piece.empty() && heldSize_ < sizeof held_) return;
      convert({held_, heldSize_});
      heldSize_ = 0;
    }
    const size_t cut = cutCharacter(piece);
    convert(piece.substr(0, piece.size() - cut));
    for (char b : piece.substr(piece.size() - cut)) held_[heldSize_++] = b;
  }

  // A character still cut at the end is ill-formed and gives U+FFFD.
  void finish() {
    convert({held_, heldSize_});
    heldSize_ = 0;
  }

 private:
  // Whole characters (or ill-formed bytes that no later byte completes).
  void convert(std::string_view utf8) {
    const size_t used = out_.size();
    out_.resize(used + maxUtf16Units(utf8.size()));
    out_.resize(static_cast<size_t>(utf8ToUtf16(utf8, out_.data() + used) - out_.data()));
  }

  std::u16string& out_;
  char held_[4] = {};
  size_t heldSize_ = 0;
};

// UTF-16 to UTF-8 at out (room for maxUtf8Bytes); returns the end.
inline char* utf16ToUtf8(std::u16string_view in, char* out) noexcept {
  const char16_t* p = in.data();
  const char16_t* const end = p + in.size();
  while (p != end) {
    narrowAscii(p, end, out);
    if (p == end) break;
    if (*p < 0x80) {
      *out++ = static_cast<char>(*p++);
      continue;
    }
    out = encodeUtf8(decodeUtf16(p, end), out);
  }
  return out;
}

// Calls f with each UTF-16 unit of a UTF-8 text, without building the text; stops early, returning false,
// when f returns false.
template <class F>
constexpr bool forEachUtf16Unit(std::string_view utf8, F&& f) {
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p != end) {
    char16_t units[2];
    const char16_t* const stop = encodeUtf16(decodeUtf8(p, end), units);
    for (const char16_t* u = units; u != stop; ++u) {
      if (!f(*u)) return false;
    }
  }
  return true;
}

}  // namespace MorielCommuns14::utf

// The text rules that the e-tariff classes share: the exact split of GetDataArray and the token cut of
// Token, written once over views so that reading a whole answer costs one pass over its text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <morielcommuns14/locale.h>
#include <morielcommuns14/variant.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MorielCommuns14::etarif {

inline constexpr std::u16string_view kCrLf = u"\r\n";
// The fixed separators of eTarifTools (pc_sPipe and pc_sExclMark as every instance starts with them): what
// a row, which never changes them, writes and reads its records with.
inline constexpr std::u16string_view kPipe = u"|";
inline constexpr std::u16string_view kExclMark = u"!";

// eTarifTools::Vdbl, which reads no member of its instance.
double vdbl(const Variant& x);
// The same on a text, read in place under the locale given.
double vdbl(std::u16string_view text, const UserLocale& locale);

// First occurrence of the code unit c in [p, end), or end.
inline const char16_t* findUnit(const char16_t* p, const char16_t* end, char16_t c) {
#if defined(__SSE2__)
  const __m128i needle = _mm_set1_epi16(static_cast<short>(c));
  while (end - p >= 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(block, needle));
    if (mask != 0) return p + (__builtin_ctz(static_cast<unsigned>(mask)) >> 1);
    p += 8;
  }
#endif
  for (; p < end; ++p)
    if (*p == c) return p;
  return end;
}

// Position of the first occurrence of delim (not empty) in text at or after from, code units compared
// exactly; npos when there is none.
inline size_t findExact(std::u16string_view text, std::u16string_view delim, size_t from) {
  const char16_t* const begin = text.data();
  const char16_t* const end = begin + text.size();
  const size_t n = delim.size();
  if (n > text.size()) return std::u16string_view::npos;
  const char16_t* const last = end - n;  // last place where the delimiter fits
  const char16_t* p = begin + from;
  while (p <= last) {
    p = findUnit(p, last + 1, delim[0]);
    if (p > last) break;
    if (std::u16string_view(p + 1, n - 1) == delim.substr(1)) return static_cast<size_t>(p - begin);
    ++p;
  }
  return std::u16string_view::npos;
}

// The split of GetDataArray: calls piece(view) for every piece of text between occurrences of delim, in
// order. An empty text has no pieces; an empty delimiter gives the whole text as the only piece; adjacent
// delimiters give an empty piece, and so does a delimiter at the end.
template <class F>
void forEachPiece(std::u16string_view text, std::u16string_view delim, F&& piece) {
  if (text.empty()) return;
  if (delim.empty()) {
    piece(text);
    return;
  }
  size_t start = 0;
  for (;;) {
    const size_t hit = findExact(text, delim, start);
    if (hit == std::u16string_view::npos) {
      piece(text.substr(start));
      return;
    }
    piece(text.substr(start, hit - start));
    start = hit + delim.size();
  }
}

// Up to N pieces of text split by the rule above, and the total count of pieces (which may exceed N).
template <size_t N>
struct Pieces {
  std::u16string_view at[N];
  size_t count = 0;
};

template <size_t N>
Pieces<N> firstPieces(std::u16string_view text, std::u16string_view delim) {
  Pieces<N> out;
  if (delim.size() != 1 || text.empty()) {
    forEachPiece(text, delim, [&](std::u16string_view p) {
      if (out.count < N) out.at[out.count] = p;
      ++out.count;
    });
    return out;
  }
  // A one-unit separator (the fields of a record): every separator of a block found by one comparison.
  const char16_t* start = text.data();
  const char16_t* const end = start + text.size();
  const auto cut = [&](const char16_t* at) {
    if (out.count < N) out.at[out.count] = std::u16string_view(start, static_cast<size_t>(at - start));
    ++out.count;
    start = at + 1;
  };
  const char16_t* p = start;
#if defined(__SSE2__)
  const __m128i needle = _mm_set1_epi16(static_cast<short>(delim[0]));
  for (; end - p >= 8; p += 8) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // One bit a unit: the low byte's bit of each matching 16-bit lane.
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, needle))) & 0x5555u;
    for (; mask != 0; mask &= mask - 1) cut(p + (__builtin_ctz(mask) >> 1));
  }
#endif
  for (; p < end; ++p)
    if (*p == delim[0]) cut(p);
  cut(end);  // the last piece, after the last separator
  return out;
}

// The text without its leading and trailing spaces (only the space character).
inline std::u16string_view trimSpaces(std::u16string_view s) {
  const size_t b = s.find_first_not_of(u' ');
  if (b == std::u16string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(u' ') - b + 1);
}

// The search of Token: the 0-based position of the first occurrence of search in tmp, letters compared
// without regard to case, or npos. The position is a 16-bit counter from 1: a hit past 32,767 is error 6.
// An empty search is found at the start of a text that is not empty.
size_t tokenFind(std::u16string_view tmp, std::u16string_view search);

// The token cut on a view: the text before the first occurrence of search, and tmp moved past it (or the
// whole text, and tmp emptied, when there is none).
std::u16string_view tokenCut(std::u16string_view& tmp, std::u16string_view search);

}  // namespace MorielCommuns14::etarif

#include <morielcommuns14/text.h>

#include <array>
#include <unordered_map>

#include "frame/utf.h"

namespace MorielCommuns14 {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five undefined ones map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char narrowOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string toNarrow(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // A surrogate pair is one character that the code page lacks: one '?'.
    if (utf::isHighSurrogate(c) && i + 1 < text.size() && utf::isLowSurrogate(text[i + 1])) ++i;
    out.push_back(narrowOf(c));
  }
  return out;
}

String fromNarrow(std::string_view text) {
  String out;
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    out[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
  }
  return out;
}

// Both conversions write into a buffer sized for the worst case and trim it once: texts of megabytes
// (external documents) pass through here, and a per-character append costs several times more.
std::string toUtf8(std::u16string_view text) {
  std::string out(utf::maxUtf8Bytes(text.size()), '\0');
  out.resize(static_cast<size_t>(utf::utf16ToUtf8(text, out.data()) - out.data()));
  return out;
}

String fromUtf8(std::string_view text) {
  String out(utf::maxUtf16Units(text.size()), u'\0');
  out.resize(static_cast<size_t>(utf::utf8ToUtf16(text, out.data()) - out.data()));
  return out;
}

char16_t foldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c == 0x152 || c == 0x160 || c == 0x17D) return c + 1;
  if (c == 0x178) return 0xFF;
  return c;
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

String foldCase(std::u16string_view text) {
  String out(text);
  for (auto& c : out) c = foldCase(c);
  return out;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/text.h>

#include <unordered_map>

#include "codec/utf.h"
#include "platform/platform.h"

namespace MorielCommuns14 {

// Narrow interfaces speak the platform's narrow character set.
std::string toNarrow(std::u16string_view text) { return platform::toAnsi(text); }

String fromNarrow(std::string_view text) { return platform::fromAnsi(text); }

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

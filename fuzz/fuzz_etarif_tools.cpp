// libFuzzer target for the e-tariff text tools with a searched text of the input's choosing: the input
// is cut at its first NUL into the text and the separator. Beyond not crashing: Token always shortens
// the text (an empty separator leaves it whole), and what it returns and leaves hold no more than the
// text did; URLEncode gives only the
// characters a URL carries; Vdbl never fails.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

using namespace MorielCommuns14;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const String text = fromUtf8(input.substr(0, cut));
  const String search = cut == std::string_view::npos ? String(u"|") : fromUtf8(input.substr(cut + 1));
  const eTarifTools tools;

  String rest = text;
  try {
    // An empty separator is found at the start: the text stays whole.
    if (search.empty()) {
      check(tools.Token(rest, search).empty() && rest == text);
      rest.clear();
    }
    for (size_t guard = 0; !rest.empty(); ++guard) {
      const size_t before = rest.size();
      const String piece = tools.Token(rest, search);
      check(rest.size() < before && piece.size() + rest.size() <= before && guard <= text.size());
    }
  } catch (const AutomationError& e) {
    check(e.number() == 6);
  }

  for (bool plus : {false, true}) {
    try {
      const String encoded = tools.URLEncode(text, plus);
      for (char16_t c : encoded)
        check((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'%' ||
              c == u'+');
    } catch (const AutomationError& e) {
      check(e.number() == 6);
    }
  }

  (void)tools.Vdbl(Variant(text));
  return 0;
}

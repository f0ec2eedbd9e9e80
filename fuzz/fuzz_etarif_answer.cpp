// Fuzz target for the e-tariff texts that come back from the price platform: an order's answer text, an
// article record's price lists, and the splitting routines they rest on. Beyond not crashing: an answer
// fails only with the errors its reader documents; a split joined again gives the text back; Token takes
// the text apart piece by piece; a price is -1 or above 0.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <morielcommuns14/clsETarifOrder.h>
#include <morielcommuns14/clsETarifOrderRows.h>
#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

using namespace MorielCommuns14;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool documented(int32_t number) { return number == 5 || number == 6 || number == 9 || number == 13; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const String text = fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const eTarifTools tools;

  // The answer text, read into an order that already holds one row.
  auto order = std::make_shared<clsETarifOrder>();
  order->AddRow(1, u"M", u"T", u"E", 1.0);
  try {
    order->psParamRequery(text);
  } catch (const AutomationError& e) {
    check(documented(e.number()));
  }
  check(order->Rows()->Count() >= 1);
  try {
    (void)order->psParamRequery();
  } catch (const AutomationError& e) {
    check(documented(e.number()));
  }

  // The exact split, for the default delimiter and for the field separator.
  for (std::u16string_view delim : {std::u16string_view(u"\r\n"), std::u16string_view(u"|")}) {
    const Array pieces = tools.GetDataArray(text, delim);
    String joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i) joined += delim;
      joined += pieces.elements()[i].str();
    }
    check(joined == text);
  }

  // Token: each call takes one piece off the front, until nothing is left or a separator lies too far.
  String rest = text;
  try {
    for (size_t guard = 0; !rest.empty(); ++guard) {
      const size_t before = rest.size();
      (void)tools.Token(rest, u"|");
      check(rest.size() < before && guard <= text.size());
    }
  } catch (const AutomationError& e) {
    check(e.number() == 6);
  }

  // An article record's price for a retailer.
  try {
    const double price = tools.GetSpecificPrice(text, u"R1");
    check(price == -1 || price > 0);
  } catch (const AutomationError& e) {
    check(e.number() == 9);
  }
  return 0;
}

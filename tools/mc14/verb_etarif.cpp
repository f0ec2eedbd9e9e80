// `mc14 etarif request ORDER.json` and `mc14 etarif answer FILE`: an e-tariff order's request text, and the
// reading of the platform's answer text into an order.
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include <morielcommuns14/clsETarifOrder.h>
#include <morielcommuns14/error.h>

#include "cli.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;
using ordered_json = nlohmann::ordered_json;

constexpr const char* kUsage = "etarif request ORDER.json | etarif answer [--ansi] FILE";

constexpr const char* kHelp =
    "request ORDER.json\n"
    "    Prints the one-line request text of the order that ORDER.json describes (\"-\" reads standard\n"
    "    input). Quantities are written with the decimal separator of the user's locale (LC_NUMERIC).\n"
    "    Every key is optional; a missing text is empty, a missing number 0:\n"
    "\n"
    "    {\n"
    "      \"code\": \"CMD-0042\",            the order's code\n"
    "      \"retailer\": \"R1\",              the retailer's code\n"
    "      \"customer\": \"Dupont SARL\",     the customer's name\n"
    "      \"delivery\": {                   omitted: no delivery address at all\n"
    "        \"address\": \"12 rue Haute\", \"complement\": \"\", \"zip\": \"75001\",\n"
    "        \"city\": \"Paris\", \"country\": \"FRANCE\"    country omitted: FRANCE\n"
    "      },\n"
    "      \"rows\": [\n"
    "        {\"row\": 1, \"maker\": \"M1\", \"tarif\": \"T1\", \"element\": \"E1\", \"qty\": 2.5, \"price\": 0}\n"
    "      ]\n"
    "    }\n"
    "\n"
    "    A row without maker or element is added to the order but left out of the request text.\n"
    "\n"
    "answer [--ansi] FILE\n"
    "    Reads the platform's answer text (CR LF lines; UTF-8, or Windows-1252 with --ansi; \"-\" reads\n"
    "    standard input) into a new order and prints it as JSON: code, retailer, customer, delivery,\n"
    "    codeValdrin, enabled, comment and rows. When the reading fails, the JSON also carries\n"
    "    \"error\": {\"number\", \"description\"} with the header and the rows read so far, and the exit status\n"
    "    is 2.";

std::string readAll(const std::string& path) { return mc14::readInput(path); }

// The fallback applies only when the key is absent. A key that is present with an empty string
// gives an empty text, and one holding something other than a string, null included, makes get
// throw.
String text(const ordered_json& j, const char* key, std::u16string_view fallback = u"") {
  if (!j.contains(key)) return String(fallback);
  return fromUtf8(j.at(key).get<std::string>());
}

// A missing key gives 0, while a present value that is not numeric makes get throw.
double number(const ordered_json& j, const char* key) { return j.contains(key) ? j.at(key).get<double>() : 0; }

// Fills a new order from the JSON and lets the order itself produce the request text. Nothing is
// printed until the whole description has been read, so a bad value leaves standard output empty.
int request(const std::string& path) {
  const ordered_json described = ordered_json::parse(readAll(path));
  auto order = make<clsETarifOrder>();
  order->psCode(text(described, "code"));
  order->psRetailorCode(text(described, "retailer"));
  order->psCustomerName(text(described, "customer"));
  // SetDelivery is called only when the key exists, so an order without an address differs from
  // one whose address fields are empty. An empty \"delivery\" object still calls it, with FRANCE
  // as the country.
  if (described.contains("delivery")) {
    const auto& d = described.at("delivery");
    order->SetDelivery(text(d, "address"), text(d, "complement"), text(d, "zip"), text(d, "city"),
                       text(d, "country", u"FRANCE"));
  }
  if (described.contains("rows")) {
    for (const auto& r : described.at("rows")) {
      // The row number goes through the runtime's coercion: out of 16 bits is error 6.
      const int16_t n = toInteger(Variant(r.contains("row") ? r.at("row").get<double>() : 0.0));
      order->AddRow(n, text(r, "maker"), text(r, "tarif"), text(r, "element"), number(r, "qty"), number(r, "price"));
    }
  }
  // psParamRequery without an argument writes the request text; the overload with a text, used by
  // answer, reads one in.
  std::cout << toUtf8(order->psParamRequery()) << "\n";
  return 0;
}

// Reads whatever the order holds, so it serves a complete reading as well as one that stopped part
// way. The ordered JSON type keeps the keys in the order they are set here.
ordered_json orderJson(const clsETarifOrder& o) {
  const auto& d = o.delivery();
  ordered_json out;
  out["code"] = toUtf8(o.psCode());
  out["retailer"] = toUtf8(o.psRetailorCode());
  out["customer"] = toUtf8(o.psCustomerName());
  out["delivery"] = {{"address", toUtf8(d.address)}, {"complement", toUtf8(d.complement)},
                     {"zip", toUtf8(d.zipCode)},     {"city", toUtf8(d.city)},
                     {"country", toUtf8(d.country)}};
  out["codeValdrin"] = toUtf8(o.psCodeValdrin());
  out["enabled"] = o.pbEnabled();
  out["comment"] = toUtf8(o.psComment());
  out["rows"] = ordered_json::array();
  const auto& rows = *o.Rows();
  // The collection may have grown past what Count can tell; the rows read are still shown.
  for (int32_t i = 1; i <= 32767; ++i) {
    clsETarifOrderRows::RowRef r;
    try {
      // Item raises an error past the last row, and that error is the normal end of the list. With
      // three rows, items 1 to 3 are added and item 4 breaks out.
      r = rows.Item(static_cast<int16_t>(i));
    } catch (const AutomationError&) {
      break;
    }
    out["rows"].push_back({{"row", r->piRow()},
                           {"makerId", toUtf8(r->psMakerId())},
                           {"makerCode", toUtf8(r->psMakerCode())},
                           {"tarifCode", toUtf8(r->psTarifCode())},
                           {"elemCode", toUtf8(r->psElemCode())},
                           {"elemCodeValdrin", toUtf8(r->psElemCodeValdrin())},
                           {"qty", r->pdQty()},
                           {"unitPrice", r->pdUnitPrice()},
                           {"comment", toUtf8(r->psComment())}});
  }
  return out;
}

// An error while reading is held back so that the partly filled order can still be printed.
// Standard output gets the JSON in both cases; standard error gets the message only on failure.
int answer(const std::string& path, bool ansi) {
  const std::string bytes = readAll(path);
  auto order = make<clsETarifOrder>();
  int status = 0;
  ordered_json error;
  try {
    // This overload parses the text into the order. The bytes are decoded first, as narrow text
    // with --ansi and as UTF-8 otherwise.
    order->psParamRequery(ansi ? fromNarrow(bytes) : fromUtf8(bytes));
  } catch (const AutomationError& e) {
    error = {{"number", e.number()}, {"description", e.description()}};
    status = 2;
  }
  ordered_json out = orderJson(*order);
  // The error key is added last and only on failure, so its presence in the JSON matches exit
  // status 2.
  if (status) out["error"] = error;
  std::cout << out.dump(2) << "\n";
  if (status)
    std::cerr << "mc14 etarif: error " << error["number"].get<int>() << ": " << error["description"].get<std::string>()
              << " (reading " << (path == "-" ? "the standard input" : path) << ")\n";
  return status;
}

// Checks the arguments before any file is read. The code relies on usageError not returning:
// args[0] is read right after the test for an empty list.
int run(const std::vector<std::string>& args) {
  if (args.empty()) mc14::usageError(kUsage, "request or answer is missing");
  const bool isAnswer = args[0] == "answer";
  if (!isAnswer && args[0] != "request") mc14::usageError(kUsage, "unknown request \"" + args[0] + "\"");
  // haveFile is kept apart from the text of `file` so that an empty argument still counts as a
  // given FILE and a second one is refused.
  bool ansi = false, haveFile = false;
  std::string file;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --ansi belongs to answer alone; after request it falls through to the unknown-option error.
    // It may stand before or after FILE.
    if (isAnswer && a == "--ansi") ansi = true;
    else if (a.size() > 1 && a[0] == '-') mc14::usageError(kUsage, "unknown option \"" + a + "\"");
    else if (haveFile) mc14::usageError(kUsage, "unexpected argument \"" + a + "\"");
    else file = a, haveFile = true;
  }
  if (!haveFile) mc14::usageError(kUsage, "FILE is missing");
  return isAnswer ? answer(file, ansi) : request(file);
}

const mc14::Verb verb{mc14::VerbInfo{"etarif", kUsage,
                                     "write an e-tariff order's request text, or read an answer text",
                                     kHelp, run}};

}  // namespace

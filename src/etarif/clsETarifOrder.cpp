#include <morielcommuns14/clsETarifOrder.h>

#include <functional>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "etarif/text_rules.h"
#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

namespace {
constexpr size_t kHeaderFields = 13;  // the answer header's fields that are read, 0 to 12
}

// The collection exists from construction on, which is why the methods below use rows_ without a
// null test.
clsETarifOrder::clsETarifOrder() : rows_(make<clsETarifOrderRows>()) {}

String clsETarifOrder::psParamRequery() const {
  const String& pipe = tools_.pc_sPipe;
  const String* const header[] = {&psCode_,           &psRetailorCode_,      &psCustomerName_,
                                  &delivery_.address, &delivery_.complement, &delivery_.zipCode,
                                  &delivery_.city,    &delivery_.country};
  // Called for its check alone: more than 32,767 rows raise Overflow before any text is built.
  rows_->Count();
  String out;
  for (const String* f : header) {
    // Compares addresses, not texts, so a field equal to the first one still gets its separator.
    // Empty fields keep their place too: eight fields always give seven separators.
    if (f != header[0]) out += pipe;
    out += *f;
  }
  out += tools_.pc_sExclMark;
  // The decimal character is looked up once here and serves all the rows.
  rows_->appendRequest(out, userLocale().decimal);
  return out;
}

void clsETarifOrder::psParamRequery(std::u16string_view sDatas) {
  // The answer may be one of this order's own fields, which the reading overwrites: then read from a
  // copy. Any other text is read in place.
  const String* const overwritten[] = {&psCode_,           &psRetailorCode_,      &psCustomerName_,
                                       &psCodeValdrin_,    &psComment_,           &delivery_.address,
                                       &delivery_.complement, &delivery_.zipCode, &delivery_.city,
                                       &delivery_.country};
  const std::less<const char16_t*> before;  // a total order, for pointers into different objects too
  // Both ranges exclude their end. A field at positions 100 to 109 overlaps a text starting at
  // 104, but not one starting at 110.
  const auto overlaps = [&](const String& s) {
    return before(sDatas.data(), s.data() + s.size()) && before(s.data(), sDatas.data() + sDatas.size());
  };
  for (const String* f : overwritten) {
    if (overlaps(*f)) {
      // The pieces cut from the answer are views, so this copy has to live until readAnswer
      // returns.
      const String text(sDatas);
      readAnswer(text);
      return;
    }
  }
  readAnswer(sDatas);
}

// An answer with fewer than three lines, or with a header line of fewer than 13 fields, is ignored
// without an error and the order keeps its values.
void clsETarifOrder::readAnswer(std::u16string_view text) {
  using etarif::kCrLf;
  const size_t end0 = etarif::findExact(text, kCrLf, 0);
  if (end0 == std::u16string_view::npos) return;
  const size_t end1 = etarif::findExact(text, kCrLf, end0 + kCrLf.size());
  if (end1 == std::u16string_view::npos) return;  // fewer than three lines
  const size_t start1 = end0 + kCrLf.size();
  const auto f = etarif::firstPieces<kHeaderFields>(text.substr(start1, end1 - start1), tools_.pc_sPipe);
  if (f.count < kHeaderFields) return;

  // From here on the order changes. The pieces still point into text while the fields are
  // assigned, hence the overlap test in the caller.
  psCode_ = f.at[0];
  psRetailorCode_ = f.at[1];
  psCustomerName_ = f.at[2];
  psCodeValdrin_ = f.at[9];
  String comment(f.at[10]);
  comment += f.at[12];
  // Fields 10 and 12 are joined first so that one test covers both. If both are blank, the earlier
  // comment stays. Otherwise the line break goes in where field 10 ends: "Fragile" and "Ring
  // twice" become two lines, and an empty field 10 leaves a break in front.
  if (!etarif::trimSpaces(comment).empty()) {
    comment.insert(f.at[10].size(), kCrLf);
    psComment_ = std::move(comment);
  }
  // An order that comes back with a Valdrin code is disabled, and one without is enabled.
  pbEnabled_ = psCodeValdrin_.empty();
  SetDelivery(String(f.at[3]), String(f.at[4]), String(f.at[5]), String(f.at[6]), String(f.at[7]));

  // Lines 0 and 1 come off by the token rule, whose 16-bit position limits each to 32,766 characters.
  std::u16string_view rows = text;
  etarif::tokenCut(rows, kCrLf);
  etarif::tokenCut(rows, kCrLf);
  // The collection appends what it reads, so rows already in the order stay in front of the new
  // ones.
  rows_->psParamRequery(rows);
}

void clsETarifOrder::SetDelivery(String p_sDelivAdr, String p_sDelivAdrComp, String p_sDelivZipCode,
                                 String p_sDelivCity, String p_sDelivCountry) {
  delivery_ = Delivery{std::move(p_sDelivAdr), std::move(p_sDelivAdrComp), std::move(p_sDelivZipCode),
                       std::move(p_sDelivCity), std::move(p_sDelivCountry)};
}

// Returns the row's position in the collection, counted from 1, which is independent of the row
// number given in p_iRow. The collection holds the same row object, so the setters below act on
// the stored row.
int16_t clsETarifOrder::AddRow(int16_t p_iRow, String p_sMakerId, String p_sTarifCode, String p_sElemCodeValdrin,
                               double p_dQty, double p_dUnitPrice) {
  const int16_t i = rows_->AddNew();
  const auto row = rows_->Item(i);
  row->piRow(p_iRow);
  row->psMakerId(std::move(p_sMakerId));
  row->psTarifCode(std::move(p_sTarifCode));
  row->psElemCodeValdrin(std::move(p_sElemCodeValdrin));
  row->pdQty(p_dQty);
  row->pdUnitPrice(p_dUnitPrice);
  return i;
}

// psTarifCode is published here but appears in neither the request nor the answer header; the
// tariff codes in those texts belong to the rows.
const Members& clsETarifOrder::members() {
  using O = clsETarifOrder;
  static const Members m =
      ClassBuilder<O>()
          .def_property<getterOf(&O::psParamRequery), setterOf(&O::psParamRequery)>("psParamRequery", arg("sDatas"))
          .def_property<getterOf(&O::psCode), setterOf(&O::psCode)>("psCode", arg("sCode"))
          .def_property<getterOf(&O::psCodeValdrin), setterOf(&O::psCodeValdrin)>("psCodeValdrin", arg("sCodeValdrin"))
          .def_property<getterOf(&O::pbEnabled), setterOf(&O::pbEnabled)>("pbEnabled", arg("bEnabled"))
          .def_property<getterOf(&O::psComment), setterOf(&O::psComment)>("psComment", arg("sComment"))
          .def_property<getterOf(&O::psRetailorCode), setterOf(&O::psRetailorCode)>("psRetailorCode",
                                                                                    arg("sRetailorCode"))
          .def_property<getterOf(&O::psCustomerName), setterOf(&O::psCustomerName)>("psCustomerName",
                                                                                    arg("sCustomerName"))
          .def_property<getterOf(&O::psTarifCode), setterOf(&O::psTarifCode)>("psTarifCode", arg("sTarifCode"))
          .def<&O::SetDelivery>("SetDelivery", arg("p_sDelivAdr"), arg("p_sDelivAdrComp"), arg("p_sDelivZipCode"),
                                arg("p_sDelivCity"), arg("p_sDelivCountry") = u"FRANCE", Id{0x6003000B})
          .def_property_readonly<&O::Rows>("Rows", As{types::object("clsETarifOrderRows")})
          .def<&O::AddRow>("AddRow", arg("p_iRow"), arg("p_sMakerId"), arg("p_sTarifCode"), arg("p_sElemCodeValdrin"),
                           arg("p_dQty"), arg("p_dUnitPrice") = 0.0)
          .build();
  return m;
}

MC14_REGISTER_CLASS(40, clsETarifOrder, Data, "{A9B945B9-3235-44AC-BC5D-3190AF49F861}", "{64F50E27-D48D-4957-B0C7-67F11E32D665}");

}  // namespace MorielCommuns14

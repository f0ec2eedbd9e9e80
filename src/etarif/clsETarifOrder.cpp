#include <morielcommuns14/clsETarifOrder.h>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "etarif/property.h"
#include "etarif/text_rules.h"
#include "frame/binding.h"

namespace MorielCommuns14 {

namespace {
constexpr size_t kHeaderFields = 13;  // the answer header's fields that are read, 0 to 12
}

clsETarifOrder::clsETarifOrder() : rows_(make<clsETarifOrderRows>()) {}

String clsETarifOrder::psParamRequery() const {
  const String& pipe = tools_.pc_sPipe;
  const String* const header[] = {&psCode_,           &psRetailorCode_,      &psCustomerName_,
                                  &delivery_.address, &delivery_.complement, &delivery_.zipCode,
                                  &delivery_.city,    &delivery_.country};
  rows_->Count();
  String out;
  for (const String* f : header) {
    if (f != header[0]) out += pipe;
    out += *f;
  }
  out += tools_.pc_sExclMark;
  rows_->appendRequest(out, userLocale().decimal);
  return out;
}

void clsETarifOrder::psParamRequery(std::u16string_view sDatas) {
  // The answer may be one of this order's own fields, which the reading overwrites: read from a copy.
  const String text(sDatas);
  readAnswer(text);
}

void clsETarifOrder::readAnswer(std::u16string_view text) {
  using etarif::kCrLf;
  const size_t end0 = etarif::findExact(text, kCrLf, 0);
  if (end0 == std::u16string_view::npos) return;
  const size_t end1 = etarif::findExact(text, kCrLf, end0 + kCrLf.size());
  if (end1 == std::u16string_view::npos) return;  // fewer than three lines
  const size_t start1 = end0 + kCrLf.size();
  const auto f = etarif::firstPieces<kHeaderFields>(text.substr(start1, end1 - start1), tools_.pc_sPipe);
  if (f.count < kHeaderFields) return;

  psCode_ = f.at[0];
  psRetailorCode_ = f.at[1];
  psCustomerName_ = f.at[2];
  psCodeValdrin_ = f.at[9];
  String comment(f.at[10]);
  comment += f.at[12];
  if (!etarif::trimSpaces(comment).empty()) {
    comment.insert(f.at[10].size(), kCrLf);
    psComment_ = std::move(comment);
  }
  pbEnabled_ = psCodeValdrin_.empty();
  SetDelivery(String(f.at[3]), String(f.at[4]), String(f.at[5]), String(f.at[6]), String(f.at[7]));

  // Lines 0 and 1 come off by the token rule, whose 16-bit position limits each to 32,766 characters.
  std::u16string_view rows = text;
  etarif::tokenCut(rows, kCrLf);
  etarif::tokenCut(rows, kCrLf);
  rows_->psParamRequery(rows);
}

void clsETarifOrder::SetDelivery(String p_sDelivAdr, String p_sDelivAdrComp, String p_sDelivZipCode,
                                 String p_sDelivCity, String p_sDelivCountry) {
  delivery_ = Delivery{std::move(p_sDelivAdr), std::move(p_sDelivAdrComp), std::move(p_sDelivZipCode),
                       std::move(p_sDelivCity), std::move(p_sDelivCountry)};
}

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

// ---- late binding ----------------------------------------------------------------------

namespace {

using Order = clsETarifOrder;

Variant getRequest(Object& o, std::span<Variant>) { return Variant(self<Order>(o).psParamRequery()); }

Variant letRequest(Object& o, std::span<Variant> args) {
  self<Order>(o).psParamRequery(args.back().str());
  return {};
}

Variant setDelivery(Object& o, std::span<Variant> args) {
  self<Order>(o).SetDelivery(args[0].str(), args[1].str(), args[2].str(), args[3].str(), args[4].str());
  return {};
}

Variant rows(Object& o, std::span<Variant>) { return Variant(ObjectRef(self<Order>(o).Rows())); }

Variant addRow(Object& o, std::span<Variant> args) {
  return Variant(self<Order>(o).AddRow(args[0].get<int16_t>(), args[1].str(), args[2].str(), args[3].str(),
                                       args[4].get<double>(), args[5].get<double>()));
}

}  // namespace

const Members& clsETarifOrder::members() {
  using etarif::property;
  static const Members m = etarif::joinMembers({
      {
          FuncDesc{"psParamRequery", InvokeKind::Get, 0x68030008, types::String, {}, &getRequest},
          FuncDesc{"psParamRequery",
                   InvokeKind::Let,
                   0x68030008,
                   types::String,
                   {etarif::param("sDatas", types::String)},
                   &letRequest},
      },
      property<&Order::psCode_>("psCode", 0x68030007, "sCode"),
      property<&Order::psCodeValdrin_>("psCodeValdrin", 0x68030006, "sCodeValdrin"),
      property<&Order::pbEnabled_>("pbEnabled", 0x68030005, "bEnabled"),
      property<&Order::psComment_>("psComment", 0x68030004, "sComment"),
      property<&Order::psRetailorCode_>("psRetailorCode", 0x68030003, "sRetailorCode"),
      property<&Order::psCustomerName_>("psCustomerName", 0x68030002, "sCustomerName"),
      property<&Order::psTarifCode_>("psTarifCode", 0x68030001, "sTarifCode"),
      {
          FuncDesc{"SetDelivery",
                   InvokeKind::Method,
                   0x6003000B,
                   types::Void,
                   {etarif::param("p_sDelivAdr", types::String), etarif::param("p_sDelivAdrComp", types::String),
                    etarif::param("p_sDelivZipCode", types::String), etarif::param("p_sDelivCity", types::String),
                    etarif::optionalParam("p_sDelivCountry", types::String, false, Variant(u"FRANCE"))},
                   &setDelivery},
          FuncDesc{"Rows", InvokeKind::Get, kLastPropertyDispid, types::object("clsETarifOrderRows"), {}, &rows},
          FuncDesc{"AddRow",
                   InvokeKind::Method,
                   0x6003000C,
                   types::Integer,
                   {etarif::param("p_iRow", types::Integer), etarif::param("p_sMakerId", types::String),
                    etarif::param("p_sTarifCode", types::String), etarif::param("p_sElemCodeValdrin", types::String),
                    etarif::param("p_dQty", types::Double),
                    etarif::optionalParam("p_dUnitPrice", types::Double, false, Variant(0.0))},
                   &addRow},
      },
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/clsEtarifOrderRowItem.h>

#include <charconv>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "etarif/property.h"
#include "etarif/text_rules.h"
#include "frame/binding.h"

namespace MorielCommuns14 {

namespace {

constexpr size_t kElemCodeLength = 20;

void appendInteger(String& out, int64_t v) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

}  // namespace

void clsEtarifOrderRowItem::appendRequest(String& out, char16_t decimal) const {
  if (psMakerId_.empty() || psElemCodeValdrin_.empty()) return;
  const String& pipe = tools_.pc_sPipe;
  appendInteger(out, piRow_);
  out += pipe;
  out += psMakerId_;
  out += pipe;
  out += psTarifCode_;
  out += pipe;
  out += psElemCodeValdrin_;
  out += pipe;
  appendDouble(out, pdQty_, decimal);
  out += tools_.pc_sExclMark;
}

String clsEtarifOrderRowItem::psParamRequery() const {
  String out;
  appendRequest(out, userLocale().decimal);
  return out;
}

void clsEtarifOrderRowItem::psParamRequery(std::u16string_view sDatas) {
  // The line may be one of this row's own fields, which the reading overwrites: read from a copy.
  const String line(sDatas);
  readAnswerLine(line);
}

void clsEtarifOrderRowItem::readAnswerLine(std::u16string_view line) {
  const auto fields = etarif::firstPieces<10>(line, tools_.pc_sPipe);
  auto field = [&](size_t k) {
    if (fields.count <= k) raise(err::SubscriptOutOfRange);
    return fields.at[k];
  };
  piRow_ = toInteger(Variant(field(1)));
  psMakerId_ = field(2);
  psMakerCode_ = field(3);
  psTarifCode_ = field(8);
  psElemCodeValdrin_ = field(4);
  pdQty_ = tools_.Vdbl(Variant(field(5)));
  pdUnitPrice_ = tools_.Vdbl(Variant(field(6)));
  psComment_ = field(9);
  String elemCode;
  elemCode.reserve(kElemCodeLength);
  elemCode.append(psMakerCode_, 0, kElemCodeLength);
  elemCode.append(psElemCodeValdrin_, 0, kElemCodeLength - elemCode.size());
  psElemCode_ = std::move(elemCode);
}

// ---- late binding ----------------------------------------------------------------------

namespace {

using Row = clsEtarifOrderRowItem;

Variant getRequest(Object& o, std::span<Variant>) { return Variant(self<Row>(o).psParamRequery()); }

Variant letRequest(Object& o, std::span<Variant> args) {
  self<Row>(o).psParamRequery(args.back().str());
  return {};
}

}  // namespace

const Members& clsEtarifOrderRowItem::members() {
  using etarif::property;
  static const Members m = etarif::joinMembers({
      property<&Row::psDesignation_>("psDesignation", 0x6803000A, "sDesignation", etarif::LetFirst),
      property<&Row::piRow_>("piRow", 0x68030009, "iRow"),
      property<&Row::psMakerId_>("psMakerId", 0x68030008, "sMakerId"),
      property<&Row::psMakerCode_>("psMakerCode", 0x68030007, "sMakerCode"),
      property<&Row::psTarifCode_>("psTarifCode", 0x68030006, "sTarifCode"),
      property<&Row::psElemCode_>("psElemCode", 0x68030005, "sElemCode"),
      property<&Row::psElemCodeValdrin_>("psElemCodeValdrin", 0x68030004, "sElemCodeValdrin"),
      property<&Row::pdQty_>("pdQty", 0x68030003, "dQty"),
      property<&Row::pdUnitPrice_>("pdUnitPrice", 0x68030002, "dUnitPrice"),
      property<&Row::psComment_>("psComment", 0x68030001, "sComment"),
      {
          FuncDesc{"psParamRequery", InvokeKind::Get, kLastPropertyDispid, types::String, {}, &getRequest},
          FuncDesc{"psParamRequery",
                   InvokeKind::Let,
                   kLastPropertyDispid,
                   types::String,
                   {etarif::param("sDatas", types::String)},
                   &letRequest},
      },
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/clsEtarifOrderRowItem.h>

#include <charconv>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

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

const Members& clsEtarifOrderRowItem::members() {
  using R = clsEtarifOrderRowItem;
  static const Members m =
      ClassBuilder<R>()
          .def_property<getterOf(&R::psDesignation), setterOf(&R::psDesignation)>("psDesignation", arg("sDesignation"),
                                                                                  SlotOrder::LetGet)
          .def_property<getterOf(&R::piRow), setterOf(&R::piRow)>("piRow", arg("iRow"))
          .def_property<getterOf(&R::psMakerId), setterOf(&R::psMakerId)>("psMakerId", arg("sMakerId"))
          .def_property<getterOf(&R::psMakerCode), setterOf(&R::psMakerCode)>("psMakerCode", arg("sMakerCode"))
          .def_property<getterOf(&R::psTarifCode), setterOf(&R::psTarifCode)>("psTarifCode", arg("sTarifCode"))
          .def_property<getterOf(&R::psElemCode), setterOf(&R::psElemCode)>("psElemCode", arg("sElemCode"))
          .def_property<getterOf(&R::psElemCodeValdrin), setterOf(&R::psElemCodeValdrin)>("psElemCodeValdrin",
                                                                                          arg("sElemCodeValdrin"))
          .def_property<getterOf(&R::pdQty), setterOf(&R::pdQty)>("pdQty", arg("dQty"))
          .def_property<getterOf(&R::pdUnitPrice), setterOf(&R::pdUnitPrice)>("pdUnitPrice", arg("dUnitPrice"))
          .def_property<getterOf(&R::psComment), setterOf(&R::psComment)>("psComment", arg("sComment"))
          .def_property<getterOf(&R::psParamRequery), setterOf(&R::psParamRequery)>("psParamRequery", arg("sDatas"))
          .build();
  return m;
}

}  // namespace MorielCommuns14

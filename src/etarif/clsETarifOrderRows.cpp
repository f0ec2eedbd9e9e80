#include <morielcommuns14/clsETarifOrderRows.h>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "etarif/text_rules.h"
#include "frame/binding.h"

namespace MorielCommuns14 {

namespace {
constexpr size_t kMaxCount = 32767;  // Count is a 16-bit number
}

clsETarifOrderRows::~clsETarifOrderRows() {
  // Rows leave in position order; a row that a client still holds lives on.
  for (auto& row : rows_) row.reset();
}

clsETarifOrderRows::RowRef clsETarifOrderRows::Item(int16_t i) const {
  if (i < 1 || static_cast<size_t>(i) > rows_.size()) raise(err::SubscriptOutOfRange);
  return rows_[static_cast<size_t>(i) - 1];
}

int16_t clsETarifOrderRows::Count() const {
  if (rows_.size() > kMaxCount) raise(err::Overflow);
  return static_cast<int16_t>(rows_.size());
}

int16_t clsETarifOrderRows::Add(const RowRef& oRow) {
  rows_.push_back(oRow);
  return Count();
}

int16_t clsETarifOrderRows::AddNew() { return Add(make<clsEtarifOrderRowItem>()); }

void clsETarifOrderRows::appendRequest(String& out, char16_t decimal) const {
  Count();
  for (const auto& row : rows_) {
    if (!row) raise(err::ObjectVariableNotSet);
    row->appendRequest(out, decimal);
  }
}

String clsETarifOrderRows::psParamRequery() const {
  String out;
  appendRequest(out, userLocale().decimal);
  return out;
}

void clsETarifOrderRows::psParamRequery(std::u16string_view sDatas) {
  etarif::forEachPiece(sDatas, etarif::kCrLf, [&](std::u16string_view line) {
    const int16_t i = AddNew();
    rows_[static_cast<size_t>(i) - 1]->readAnswerLine(line);
  });
}

const Members& clsETarifOrderRows::members() {
  using R = clsETarifOrderRows;
  constexpr TypeRef kRowType = types::object("clsEtarifOrderRowItem");
  static const Members m = ClassBuilder<R>()
                               .def_property_readonly<&R::Item>("Item", arg("i"), As{kRowType})
                               .def_property_readonly<&R::Count>("Count")
                               .def<&R::Add>("Add", arg("oRow").byref().as(kRowType), Id{0x60030003})
                               .def<&R::AddNew>("AddNew")
                               .def_property<getterOf(&R::psParamRequery), setterOf(&R::psParamRequery)>(
                                   "psParamRequery", arg("sDatas").byref())
                               .build();
  return m;
}

}  // namespace MorielCommuns14

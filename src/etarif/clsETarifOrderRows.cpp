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
  // One pass for the length, so that the text is written into one buffer and never copied as it grows.
  // Rows are objects of their own spread over the heap: both passes ask for the fields of the rows a few
  // places ahead, which hides most of the wait for memory.
  constexpr size_t kAhead = 8;
  const size_t n = rows_.size();
  size_t length = out.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && rows_[i + kAhead]) {
      const clsEtarifOrderRowItem& r = *rows_[i + kAhead];
      __builtin_prefetch(&r.psMakerId_);
      __builtin_prefetch(&r.psElemCodeValdrin_);
      __builtin_prefetch(&r.pdQty_);
    }
    if (!rows_[i]) raise(err::ObjectVariableNotSet);
    length += rows_[i]->requestLengthBound();
  }
  out.reserve(length);
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) {
      const clsEtarifOrderRowItem& r = *rows_[i + kAhead];
      __builtin_prefetch(r.psMakerId_.data());
      __builtin_prefetch(r.psTarifCode_.data());
      __builtin_prefetch(r.psElemCodeValdrin_.data());
    }
    rows_[i]->appendRequest(out, decimal);
  }
}

String clsETarifOrderRows::psParamRequery() const {
  String out;
  appendRequest(out, userLocale().decimal);
  return out;
}

void clsETarifOrderRows::psParamRequery(std::u16string_view sDatas) {
  // Room for every line first: the collection never moves its rows while they are read.
  size_t lines = 0;
  etarif::forEachPiece(sDatas, etarif::kCrLf, [&](std::u16string_view) { ++lines; });
  rows_.reserve(rows_.size() + lines);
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

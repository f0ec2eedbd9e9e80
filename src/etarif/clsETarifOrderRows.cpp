#include <morielcommuns14/clsETarifOrderRows.h>

#include <algorithm>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "etarif/text_rules.h"
#include "frame/binding.h"
#include "frame/class_registration.h"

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
  const size_t n = rows_.size();
  const size_t start = out.size();
  // The text is reserved from the bounds of the first rows, which the rest of an order resembles (a
  // longer one only makes the text grow): sizing it from every row would read each row from memory twice.
  constexpr size_t kSample = 64;
  const size_t sampled = std::min(n, kSample);
  size_t sampleLength = 0;
  for (size_t i = 0; i < sampled; ++i)
    if (rows_[i]) sampleLength += rows_[i]->requestLengthBound();
  if (sampled > 0) out.reserve(start + sampleLength / sampled * n + sampleLength % sampled);
  // Rows are objects of their own spread over the heap: the row a few places ahead is asked for, and
  // the texts of the one nearer, which hides most of the wait for memory.
  constexpr size_t kRowAhead = 16, kTextAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + kRowAhead < n && rows_[i + kRowAhead]) {
      const clsEtarifOrderRowItem* r = rows_[i + kRowAhead].get();
      __builtin_prefetch(&r->psMakerId_);
      __builtin_prefetch(&r->psElemCodeValdrin_);
      __builtin_prefetch(&r->pdQty_);
    }
    if (i + kTextAhead < n && rows_[i + kTextAhead]) {
      const clsEtarifOrderRowItem& r = *rows_[i + kTextAhead];
      __builtin_prefetch(r.psMakerId_.data());
      __builtin_prefetch(r.psTarifCode_.data());
      __builtin_prefetch(r.psElemCodeValdrin_.data());
    }
    // A row left unset fails the whole text, and out is left as it came.
    if (!rows_[i]) {
      out.resize(start);
      raise(err::ObjectVariableNotSet);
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
  const UserLocale locale = userLocale();
  etarif::forEachPiece(sDatas, etarif::kCrLf, [&](std::u16string_view line) {
    // AddNew, with the new row moved in rather than copied: no count to raise and drop again.
    rows_.push_back(make<clsEtarifOrderRowItem>());
    Count();
    rows_.back()->readAnswerLine(line, locale);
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

MC14_REGISTER_CLASS(42, clsETarifOrderRows, Data, "{45158626-D387-491F-997E-15CEC8B6F0BF}", "{9512D2D5-356E-4165-A2F2-84317CACE4B7}");

}  // namespace MorielCommuns14

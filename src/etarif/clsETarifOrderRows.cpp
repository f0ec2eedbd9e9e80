#include <morielcommuns14/clsETarifOrderRows.h>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "etarif/property.h"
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

// ---- late binding ----------------------------------------------------------------------

namespace {

using Rows = clsETarifOrderRows;

Variant item(Object& o, std::span<Variant> args) {
  return Variant(ObjectRef(self<Rows>(o).Item(args[0].get<int16_t>())));
}

Variant count(Object& o, std::span<Variant>) { return Variant(self<Rows>(o).Count()); }

Variant add(Object& o, std::span<Variant> args) {
  const ObjectRef& obj = args[0].object();
  auto row = std::dynamic_pointer_cast<clsEtarifOrderRowItem>(obj);
  if (obj && !row) raise(err::TypeMismatch);
  return Variant(self<Rows>(o).Add(row));
}

Variant addNew(Object& o, std::span<Variant>) { return Variant(self<Rows>(o).AddNew()); }

Variant getRequest(Object& o, std::span<Variant>) { return Variant(self<Rows>(o).psParamRequery()); }

Variant letRequest(Object& o, std::span<Variant> args) {
  self<Rows>(o).psParamRequery(args.back().str());
  return {};
}

constexpr TypeRef kRowType = types::object("clsEtarifOrderRowItem");

}  // namespace

const Members& clsETarifOrderRows::members() {
  static const Members m = {
      FuncDesc{"Item", InvokeKind::Get, 0x68030002, kRowType, {etarif::param("i", types::Integer)}, &item},
      FuncDesc{"Count", InvokeKind::Get, 0x68030001, types::Integer, {}, &count},
      FuncDesc{"Add", InvokeKind::Method, 0x60030003, types::Integer, {etarif::param("oRow", kRowType, true)}, &add},
      FuncDesc{"AddNew", InvokeKind::Method, 0x60030004, types::Integer, {}, &addNew},
      FuncDesc{"psParamRequery", InvokeKind::Get, kLastPropertyDispid, types::String, {}, &getRequest},
      FuncDesc{"psParamRequery",
               InvokeKind::Let,
               kLastPropertyDispid,
               types::String,
               {etarif::param("sDatas", types::String, true)},
               &letRequest},
  };
  return m;
}

}  // namespace MorielCommuns14

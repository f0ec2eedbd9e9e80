// One row of an e-tariff order: the article ordered, how many, and what the platform sent back for it.
// psParamRequery writes the row as one request record and reads it from one answer line; the two
// layouts differ.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <string_view>

#include <morielcommuns14/locale.h>
#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class clsETarifOrderRows;

class MC14_EXPORT clsEtarifOrderRowItem final : public Dispatch<clsEtarifOrderRowItem> {
 public:
  const String& psDesignation() const { return psDesignation_; }
  void psDesignation(String v) { psDesignation_ = std::move(v); }
  int16_t piRow() const { return piRow_; }
  void piRow(int16_t v) { piRow_ = v; }
  const String& psMakerId() const { return psMakerId_; }
  void psMakerId(String v) { psMakerId_ = std::move(v); }
  const String& psMakerCode() const { return psMakerCode_; }
  void psMakerCode(String v) { psMakerCode_ = std::move(v); }
  const String& psTarifCode() const { return psTarifCode_; }
  void psTarifCode(String v) { psTarifCode_ = std::move(v); }
  // Set from an answer line: the first 20 characters of the maker code followed by the element code.
  const String& psElemCode() const { return psElemCode_; }
  void psElemCode(String v) { psElemCode_ = std::move(v); }
  const String& psElemCodeValdrin() const { return psElemCodeValdrin_; }
  void psElemCodeValdrin(String v) { psElemCodeValdrin_ = std::move(v); }
  double pdQty() const { return pdQty_; }
  void pdQty(double v) { pdQty_ = v; }
  double pdUnitPrice() const { return pdUnitPrice_; }
  void pdUnitPrice(double v) { pdUnitPrice_ = v; }
  const String& psComment() const { return psComment_; }
  void psComment(String v) { psComment_ = std::move(v); }

  // The request record "row|maker|tariff|element|quantity!" (the quantity under the user's locale), or the
  // empty string when the maker identifier or the element code is empty.
  String psParamRequery() const;
  // Reads one answer line "x|row|maker|maker code|element|qty|price|x|tariff|comment": the fields are taken
  // in that order of assignment, and the first failure (error 9 for a missing field, 13 or 6 for the row
  // number) stops the reading with the fields taken so far kept. psDesignation is left alone.
  void psParamRequery(std::u16string_view sDatas);

  static const Members& members();

 private:
  friend class clsETarifOrderRows;
  // Appends the request record to out (nothing when the row takes no part in the request), the quantity
  // with the decimal separator given (the user's, read once for the whole request).
  void appendRequest(String& out, char16_t decimal) const;
  // At least the length of what appendRequest appends: the request is reserved once.
  size_t requestLengthBound() const;
  // The answer-line reading, on a line that is none of this row's fields, numbers read under the locale
  // given (the user's, read once for a whole answer).
  void readAnswerLine(std::u16string_view line, const UserLocale& locale);

  String psDesignation_;
  int16_t piRow_ = 0;
  String psMakerId_;
  String psMakerCode_;
  String psTarifCode_;
  String psElemCode_;
  String psElemCodeValdrin_;
  double pdQty_ = 0;
  double pdUnitPrice_ = 0;
  String psComment_;
  // A row writes and reads with the fixed separators and the number reading of eTarifTools, never
  // changing them: it holds no instance of its own, which would cost six allocations a row.
};

}  // namespace MorielCommuns14

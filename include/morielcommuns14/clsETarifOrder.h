// One e-tariff order: its code, retailer, customer, delivery address and rows. psParamRequery writes the
// request text for the platform and reads the platform's answer text.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <memory>
#include <string_view>

#include <morielcommuns14/clsETarifOrderRows.h>
#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT clsETarifOrder final : public Dispatch<clsETarifOrder> {
 public:
  // The five delivery fields, in the order of the request header.
  struct Delivery {
    String address, complement, zipCode, city, country;
  };

  clsETarifOrder();
  clsETarifOrder(const clsETarifOrder&) = delete;
  clsETarifOrder& operator=(const clsETarifOrder&) = delete;

  // The request: "code|retailer|customer|address|complement|zip|city|country!" and then the request
  // record of every row that has a maker identifier and an element code.
  String psParamRequery() const;
  // Reads an answer: CR LF lines, line 1 the header "code|retailer|customer|address|complement|zip|city|
  // country|x|platform code|comment|x|comment", lines 2 on the rows, added after the rows already held.
  // Fewer than 3 lines or 13 header fields change nothing. Error 6 when line 0 or 1 is 32,767 characters
  // or longer (after the header is taken); a failing row line ends the reading with its error.
  void psParamRequery(std::u16string_view sDatas);

  const String& psCode() const { return psCode_; }
  void psCode(String v) { psCode_ = std::move(v); }
  const String& psCodeValdrin() const { return psCodeValdrin_; }
  void psCodeValdrin(String v) { psCodeValdrin_ = std::move(v); }
  // Set by reading an answer: true when it carries no platform code.
  bool pbEnabled() const { return pbEnabled_; }
  void pbEnabled(bool v) { pbEnabled_ = v; }
  const String& psComment() const { return psComment_; }
  void psComment(String v) { psComment_ = std::move(v); }
  const String& psRetailorCode() const { return psRetailorCode_; }
  void psRetailorCode(String v) { psRetailorCode_ = std::move(v); }
  const String& psCustomerName() const { return psCustomerName_; }
  void psCustomerName(String v) { psCustomerName_ = std::move(v); }
  // Never written to the request nor read from an answer.
  const String& psTarifCode() const { return psTarifCode_; }
  void psTarifCode(String v) { psTarifCode_ = std::move(v); }

  // Replaces the five delivery fields, which only the request header shows.
  void SetDelivery(String p_sDelivAdr, String p_sDelivAdrComp, String p_sDelivZipCode, String p_sDelivCity,
                   String p_sDelivCountry = u"FRANCE");
  // For C++ clients only: automation clients see the delivery fields nowhere but in the request text.
  const Delivery& delivery() const { return delivery_; }

  // Always the same collection.
  const std::shared_ptr<clsETarifOrderRows>& Rows() const { return rows_; }

  // Adds a row with these values (stored unchanged, unchecked) and returns its position in Rows.
  int16_t AddRow(int16_t p_iRow, String p_sMakerId, String p_sTarifCode, String p_sElemCodeValdrin, double p_dQty,
                 double p_dUnitPrice = 0);

  static const Members& members();

 private:
  void readAnswer(std::u16string_view text);

  String psCode_;
  String psCodeValdrin_;
  bool pbEnabled_ = false;
  String psComment_;
  String psRetailorCode_;
  String psCustomerName_;
  String psTarifCode_;
  Delivery delivery_;
  eTarifTools tools_;  // the order's own separators and routines; released after the rows
  std::shared_ptr<clsETarifOrderRows> rows_;
};

}  // namespace MorielCommuns14

// The e-tariff text tools: the platform's name and image keys, the two separators of the parameter
// strings, and the routines that build and read those strings.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT eTarifTools final : public Dispatch<eTarifTools> {
 public:
  String C_VALDRIN = u"VALDRIN";
  String PC_RES_BMP_ETARIF = u"VALDRIN_20";
  String PC_RES_BMP_ETARIF32 = u"VALDRIN_32";
  String PC_RES_BMP_ETARIFOK20 = u"VALDRINOK_20";
  String PC_RES_BMP_ETARIFNOK20 = u"VALDRINNOK_20";
  String PC_RES_BMP_ETARIFOK32 = u"VALDRINOK_32";
  String PC_RES_BMP_ETARIFNOK32 = u"VALDRINNOK_32";
  // Ends each record of a request.
  String pc_sExclMark = u"!";
  // Separates the fields of a record, and the entries of an article record's list fields.
  String pc_sPipe = u"|";

  // Always false.
  bool P_PrefEtarif_UpdTarifMsg_Numbered() const { return false; }

  // The pieces of p_sData between the occurrences of p_sDelim (compared exactly), indexed from 0; an empty
  // text gives an array with no element, an empty delimiter the whole text. Never fails.
  Array GetDataArray(std::u16string_view p_sData, std::u16string_view p_sDelim = u"\r\n") const;

  // A number read from anything: the locale's conversion first, then the plain reading of the text form
  // (only "." as decimal separator, blanks skipped, reading stops at the first stray character), then 0.
  double Vdbl(const Variant& x) const;

  // Takes the text before the first occurrence of Search (letters compared without regard to case) off
  // the front of Tmp and returns it; without one, returns all of Tmp and empties it. Error 6 when the
  // occurrence lies past position 32,767.
  String Token(String& Tmp, std::u16string_view Search) const;

  // The transaction price that the retailer sCodeRetailor gives in the TAB-separated article record
  // sDatas, or -1 when the retailer is blank or unknown or its price is missing or not above 0. Error 9
  // when the record lacks the supplier-code list, or the price list while the retailer is listed.
  double GetSpecificPrice(std::u16string_view sDatas, std::u16string_view sCodeRetailor) const;

  // Percent-encoding of the Windows-1252 codes of the text: digits and unaccented letters as they are, a
  // blank as "%20" (or "+"), every other code as "%" and two upper-case hexadecimal digits. Error 6 for a
  // text of 32,767 characters or more.
  String URLEncode(std::u16string_view StringToEncode, bool UsePlusRatherThanHexForSpace = false) const;

  static const Members& members();

 private:
  // The entries of list field `field` of an article record; nothing when the record lacks the field.
  std::optional<std::vector<std::u16string_view>> GetListArray(std::u16string_view record, int32_t field) const;
  // The index of the first entry equal to value, or -1; error 9 when the record lacks the field.
  int32_t FindListIndex(std::u16string_view record, int32_t field, std::u16string_view value) const;
  // The entry at index, or the empty string; error 9 when the record lacks the field.
  String GetListItem(std::u16string_view record, int32_t field, int32_t index) const;
};

}  // namespace MorielCommuns14

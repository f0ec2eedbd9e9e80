// One-character markers of the line types of quotations and invoices.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT DevFac final : public Dispatch<DevFac> {
 public:
  String TYPE_SSOUV = u"o";
  String TYPE_TR = u"T";
  String TYPE_SST = u"S";
  // U+00D6 and U+00F6: the accented letters are the markers, not O and o.
  String TYPE_LIB_O = u"Ö";
  String TYPE_LIB_SSO = u"ö";
  String TYPE_LIB_E = u"E";

  static const Members& members();
};

}  // namespace MorielCommuns14

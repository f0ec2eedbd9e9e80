#include <morielcommuns14/StructParamEd.h>

#include <string>

#include "registry/property.h"

namespace MorielCommuns14 {

String StructParamEd::Key() const {
  std::string number = std::to_string(NumParam());
  return TypeParam() + u"@" + String(number.begin(), number.end());
}

const Members& StructParamEd::members() {
  static const Members m = propertyMembers({
      MC14_PROPERTY_GET(StructParamEd, Key, types::String),
      MC14_PROPERTY(StructParamEd, TypeParam, types::String, "sTypeParam", GetLet),
      MC14_PROPERTY(StructParamEd, NumParam, types::Long, "lNumParam", GetLet),
      MC14_PROPERTY(StructParamEd, NomParam, types::String, "sNomParam", GetLet),
      MC14_PROPERTY(StructParamEd, Sel, types::Boolean, "bSel", GetLet),
      MC14_PROPERTY(StructParamEd, TypeEnClair, types::String, "sTypeEnClair", GetLet),
  });
  return m;
}

}  // namespace MorielCommuns14

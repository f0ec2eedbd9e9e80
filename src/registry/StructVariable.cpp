#include <morielcommuns14/StructVariable.h>

#include "registry/property.h"

namespace MorielCommuns14 {

const Members& StructVariable::members() {
  static const Members m = propertyMembers({
      MC14_PROPERTY(StructVariable, Nom, types::String, "sNom", GetLet),
      MC14_PROPERTY(StructVariable, uNom, types::String, "suNom", GetLet),
      MC14_PROPERTY(StructVariable, Valeur, types::Variant, "vValeur", GetLet),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/StructEquivTVADoc.h>

#include "registry/property.h"

namespace MorielCommuns14 {

const Members& StructEquivTVADoc::members() {
  static const Members m = propertyMembers({
      MC14_PROPERTY(StructEquivTVADoc, AncienCode, types::Long, "lAncienCode", GetLet),
      MC14_PROPERTY(StructEquivTVADoc, NouveauCode, types::Long, "lNouveauCode", GetLet),
      MC14_PROPERTY(StructEquivTVADoc, AncienTaux, types::Double, "dAncienTaux", GetLet),
  });
  return m;
}

}  // namespace MorielCommuns14

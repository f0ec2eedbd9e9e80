#include <morielcommuns14/StructTVA.h>

#include <morielcommuns14/NumericService.h>

#include "registry/property.h"

namespace MorielCommuns14 {

// Rates reach clients normalised to two decimals by the shared numeric service.
double StructTVA::AncienTaux() const { return callNumericService(ancienTaux_, 2); }
double StructTVA::TauxTVA() const { return callNumericService(tauxTVA_, 2); }

const Members& StructTVA::members() {
  static const Members m = propertyMembers({
      MC14_PROPERTY(StructTVA, CodeTVA, types::Long, "lCodeTVA", GetLet),
      MC14_PROPERTY(StructTVA, AncienTaux, types::Double, "dAncienTaux", GetLet),
      MC14_PROPERTY_GET(StructTVA, AModifier, types::Boolean),
      MC14_PROPERTY(StructTVA, TauxTVA, types::Double, "dTauxTVA", GetLet),
      MC14_PROPERTY(StructTVA, CompteTVACol, types::String, "sCompteTVACol", GetLet),
      MC14_PROPERTY(StructTVA, CompteTVADed, types::String, "sCompteTVADed", GetLet),
      MC14_PROPERTY(StructTVA, CompteTVAEncCol, types::String, "sCompteTVAEncCol", GetLet),
      MC14_PROPERTY(StructTVA, CompteTVAEncDed, types::String, "sCompteTVAEncDed", GetLet),
      MC14_PROPERTY(StructTVA, CompteVenteF, types::String, "sCompteVenteF", GetLet),
      MC14_PROPERTY(StructTVA, CompteAchatF, types::String, "sCompteAchatF", GetLet),
      MC14_PROPERTY(StructTVA, CompteMO, types::String, "sCompteMO", GetLet),
      MC14_PROPERTY(StructTVA, CompteMat, types::String, "sCompteMat", GetLet),
      MC14_PROPERTY(StructTVA, CompteDiv, types::String, "sCompteDiv", GetLet),
      MC14_PROPERTY(StructTVA, CompteSST, types::String, "sCompteSST", GetLet),
      MC14_PROPERTY(StructTVA, CompteAchatDiv, types::String, "sCompteAchatDiv", GetLet),
      MC14_PROPERTY(StructTVA, CompteAchatSST, types::String, "sCompteAchatSST", GetLet),
      MC14_PROPERTY(StructTVA, CompteFraisPortAch, types::String, "sCompteFraisPortAch", GetLet),
      MC14_PROPERTY(StructTVA, CompteOuv, types::String, "sCompteOuv", GetLet),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/StructTVADoc.h>

#include <morielcommuns14/NumericService.h>

#include "registry/property.h"

namespace MorielCommuns14 {

double StructTVADoc::TauxTVA() const { return callNumericService(tauxTVA_, 2); }

// The carriage-costs account has its Get in the first slot and its Let in the last one.
const Members& StructTVADoc::members() {
  static const Members m = propertyMembers({
      MC14_PROPERTY(StructTVADoc, CompteFraisPort, types::String, "sCompteFraisPort", GetLetLast),
      MC14_PROPERTY(StructTVADoc, Pourcentage, types::Double, "dPourcentage", GetLet),
      MC14_PROPERTY(StructTVADoc, CodeTVA, types::Integer, "iCodeTVA", GetLet),
      MC14_PROPERTY(StructTVADoc, TauxTVA, types::Double, "dTauxTVA", GetLet),
      MC14_PROPERTY(StructTVADoc, Compte, types::String, "sCompte", GetLet),
      MC14_PROPERTY(StructTVADoc, CompteEnc, types::String, "sCompteEnc", GetLet),
  });
  return m;
}

}  // namespace MorielCommuns14

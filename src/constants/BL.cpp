#include <morielcommuns14/BL.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& BL::members() {
  static const Members m = constantMembers({
      MC14_FIELD(BL, G_BL_FACTURE),
      MC14_FIELD(BL, G_BL_DEVIS),
      MC14_FIELD(BL, G_BL_IMPR_CODE),
      MC14_FIELD(BL, G_BL_IMPR_LIBELLE),
      MC14_FIELD(BL, G_BL_IMPR_QTE),
      MC14_FIELD(BL, G_BL_IMPR_UNITE),
      MC14_FIELD(BL, BL_TABLE),
      MC14_FIELD(BL, BL_TABLE_INDEX),
      MC14_FIELD(BL, BL_TABLE_ENTETE),
      MC14_FIELD(BL, BL_TABLE_ENTETE_INDEX),
      MC14_FIELD(BL, BL_DATE_ENTETE),
      MC14_FIELD(BL, BL_LIBELLE_ENTETE),
      MC14_FIELD(BL, BL_CIVILITE_ENTETE),
      MC14_FIELD(BL, BL_NOM_ENTETE),
      MC14_FIELD(BL, BL_ADR_ENTETE),
      MC14_FIELD(BL, BL_ADRSUITE_ENTETE),
      MC14_FIELD(BL, BL_CP_ENTETE),
      MC14_FIELD(BL, BL_VILLE_ENTETE),
      MC14_FIELD(BL, BL_CODE_DOC),
      MC14_FIELD(BL, BL_PREV_DOC),
      MC14_FIELD(BL, BL_SUIV_DOC),
  });
  return m;
}

}  // namespace MorielCommuns14

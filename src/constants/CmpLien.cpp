#include <morielcommuns14/CmpLien.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& CmpLien::members() {
  static const Members m = constantMembers({
      MC14_FIELD(CmpLien, G_CMP_V0),
      MC14_FIELD(CmpLien, G_CMP_V7),
      MC14_FIELD(CmpLien, G_CMP_V7BAT),
      MC14_FIELD(CmpLien, G_CMP_VBAT),
      MC14_FIELD(CmpLien, G_CMP_VSATELIT),
      MC14_FIELD(CmpLien, G_CMP_VBATPME),
      MC14_FIELD(CmpLien, G_CMP_VBATENT),
      MC14_FIELD(CmpLien, G_CMP_VSOFTEXPERT),
      MC14_FIELD(CmpLien, G_CMP_VSOFTGAMME8),
      MC14_FIELD(CmpLien, G_CMP_VLUMA),
      MC14_FIELD(CmpLien, G_CMP_VEBP),
      MC14_FIELD(CmpLien, G_CMP_VVELA),
      MC14_FIELD(CmpLien, G_CMP_VISTEA),
      MC14_FIELD(CmpLien, G_CMP_VCADOR),
      MC14_FIELD(CmpLien, GT_CMP_SOC_ACTIV),
      MC14_FIELD(CmpLien, RES_CMPPC),
      MC14_FIELD(CmpLien, RES_CMPJOU),
      MC14_FIELD(CmpLien, G_JOU_BANQUE),
      MC14_FIELD(CmpLien, G_JOU_CAISSE),
      MC14_FIELD(CmpLien, G_JOU_TRES),
      MC14_FIELD(CmpLien, G_JOU_ACHAT),
      MC14_FIELD(CmpLien, G_JOU_VENTE),
      MC14_FIELD(CmpLien, G_JOU_OD),
      MC14_FIELD(CmpLien, C_FileCompta),
      MC14_FIELD(CmpLien, PosteMaxiCompta),
      MC14_FIELD(CmpLien, ETAT_CMP_RIEN),
      MC14_FIELD(CmpLien, ETAT_CMP_R),
      MC14_FIELD(CmpLien, ETAT_CMP_RC),
      MC14_FIELD(CmpLien, ETAT_CMP_MAXPOSTE),
      MC14_FIELD(CmpLien, ETAT_CMP_NONDISPO),
      MC14_FIELD(CmpLien, ETAT_CMP_OK),
      MC14_FIELD(CmpLien, Op_Ouvre),
      MC14_FIELD(CmpLien, Op_Ferme),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/FinancierMoriel.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& FinancierMoriel::members() {
  static const Members m = constantMembers({
      MC14_FIELD(FinancierMoriel, PC_ExeFinanPME),
      MC14_FIELD(FinancierMoriel, PC_ExeFinanEnt),
      MC14_FIELD(FinancierMoriel, PC_MVT_DEVISCLI),
      MC14_FIELD(FinancierMoriel, PC_MVT_DEVISFOU),
      MC14_FIELD(FinancierMoriel, PC_MVT_CDECLIENT),
      MC14_FIELD(FinancierMoriel, PC_MVT_CDEFSEUR),
      MC14_FIELD(FinancierMoriel, PC_MVT_FACTUREFOU),
      MC14_FIELD(FinancierMoriel, PC_MVT_AVOIRCLI),
      MC14_FIELD(FinancierMoriel, PC_MVT_FACTURESST),
      MC14_FIELD(FinancierMoriel, PC_MVT_AVOIRSST),
      MC14_FIELD(FinancierMoriel, PC_MVT_AVOIRCLI_FINANC),
      MC14_FIELD(FinancierMoriel, PC_MVT_RELEVE),
      MC14_FIELD(FinancierMoriel, PC_MVT_AVOIRFOU),
      MC14_FIELD(FinancierMoriel, PC_MVT_AVOIRFOU_FINANC),
      MC14_FIELD(FinancierMoriel, PC_MVT_RETOURCLI),
      MC14_FIELD(FinancierMoriel, PC_MVT_RETOURFOU),
      MC14_FIELD(FinancierMoriel, PC_MVT_BL),
      MC14_FIELD(FinancierMoriel, PC_MVT_RECEPTION),
      MC14_FIELD(FinancierMoriel, PC_MVT_INVENTAIRE),
      MC14_FIELD(FinancierMoriel, PC_MVT_FABRICATION),
      MC14_FIELD(FinancierMoriel, PC_MVT_ORDREFABRIC),
      MC14_FIELD(FinancierMoriel, PC_MVT_NOMENCDIRECT),
      MC14_FIELD(FinancierMoriel, PC_MVT_DEVISCPT),
      MC14_FIELD(FinancierMoriel, PC_MVT_CDECPT),
      MC14_FIELD(FinancierMoriel, PC_MVT_BLCPT),
      MC14_FIELD(FinancierMoriel, PC_MVT_FACTURECPT),
      MC14_FIELD(FinancierMoriel, PC_MVT_AVOIRCPT),
      MC14_FIELD(FinancierMoriel, PC_MVT_RELEVECPT),
      MC14_FIELD(FinancierMoriel, G_BT_NUL),
      MC14_FIELD(FinancierMoriel, PC_MULTI_MODEP_EFFET),
      MC14_FIELD(FinancierMoriel, PC_MULTI_MODEP_PC),
      MC14_FIELD(FinancierMoriel, P_MULTI_MODEP),
      MC14_FIELD(FinancierMoriel, P_MULTI_MODEP_TOUT),
      MC14_FIELD(FinancierMoriel, P_MODEP_TOUT),
      MC14_FIELD(FinancierMoriel, P_MODEP_CHEQUE),
      MC14_FIELD(FinancierMoriel, P_MODEP_CB),
      MC14_FIELD(FinancierMoriel, P_MODEP_ESPECE),
      MC14_FIELD(FinancierMoriel, P_MODEP_LCR),
      MC14_FIELD(FinancierMoriel, P_MODEP_LCRTRAITE),
      MC14_FIELD(FinancierMoriel, P_MODEP_TRAITE),
      MC14_FIELD(FinancierMoriel, P_MODEP_PRE),
      MC14_FIELD(FinancierMoriel, P_MODEP_VIR),
      MC14_FIELD(FinancierMoriel, P_MULTI_TYPEP),
      MC14_FIELD(FinancierMoriel, P_TYPEP_PC),
      MC14_FIELD(FinancierMoriel, P_TYPEP_NET),
      MC14_FIELD(FinancierMoriel, P_TYPEP_NL),
      MC14_FIELD(FinancierMoriel, P_TYPEP_FD),
      MC14_FIELD(FinancierMoriel, P_TYPEP_FM),
      MC14_FIELD(FinancierMoriel, P_TYPEP_FL),
      MC14_FIELD(FinancierMoriel, P_TYPEP_FMA),
      MC14_FIELD(FinancierMoriel, P_MULTI_TYPEE),
      MC14_FIELD(FinancierMoriel, P_TYPEE_PP),
      MC14_FIELD(FinancierMoriel, P_TYPEE_ESC),
      MC14_FIELD(FinancierMoriel, P_TYPEE_CONV),
      MC14_FIELD(FinancierMoriel, P_TYPEE_AUTRE),
  });
  return m;
}

}  // namespace MorielCommuns14

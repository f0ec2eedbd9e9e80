#include <morielcommuns14/Compta7_8.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

String buttonDescriptor(int16_t flag, std::u16string_view caption, std::u16string_view keyName,
                        int16_t virtualKey) {
  String s = toString(Variant(flag));
  s += u',';
  s += caption;
  s += u',';
  s += keyName;
  s += u',';
  s += toString(Variant(virtualKey));
  return s;
}

const Members& Compta7_8::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Compta7_8, G_BTL_ESC_FERMER),
      MC14_FIELD(Compta7_8, G_BTL_ENT_FERMER),
      MC14_FIELD(Compta7_8, PC_LISTE_RECHERCHE_COMPTEAna),
      MC14_FIELD(Compta7_8, PC_LISTE_RECHERCHE_COMPTE),
      MC14_FIELD(Compta7_8, PC_LISTE_RECHERCHE_JOURNAUX),
      MC14_FIELD(Compta7_8, PC_TypeMultyMORIEL),
      MC14_FIELD(Compta7_8, PC_TypeMultyTRAVEST),
      MC14_FIELD(Compta7_8, PC_TypeMultyLUMA),
      MC14_FIELD(Compta7_8, PC_TypeMultyEBP),
      MC14_FIELD(Compta7_8, PC_TypeMultyVELA),
      MC14_FIELD(Compta7_8, PC_TypeMultyWINFIC),
      MC14_FIELD(Compta7_8, PC_TypeMultyISTEA),
      MC14_FIELD(Compta7_8, PC_TypeMultyCADOR),
      MC14_FIELD(Compta7_8, PC_TypeMultyFICHIER),
      MC14_FIELD(Compta7_8, PC_TypeComptaPme),
      MC14_FIELD(Compta7_8, PC_TypeComptaEnt),
      MC14_FIELD(Compta7_8, PC_TypeComptaExpert),
      MC14_FIELD(Compta7_8, PC_TypeComptaGamme8),
      MC14_FIELD(Compta7_8, PC_TypeComptaLuma),
      MC14_FIELD(Compta7_8, PC_TypeComptaEbp),
      MC14_FIELD(Compta7_8, PC_TypeComptaVela),
      MC14_FIELD(Compta7_8, PC_TypeComptaSatelit),
      MC14_FIELD(Compta7_8, PC_TypeComptaISTEA),
      MC14_FIELD(Compta7_8, PC_TypeComptaCADOR),
      MC14_FIELD(Compta7_8, PC_TypeComptaAutre),
      MC14_FIELD(Compta7_8, PC_TypeComptaKRN),
      MC14_FIELD(Compta7_8, PC_NomCompta7),
      MC14_FIELD(Compta7_8, PC_NomComptaPME),
      MC14_FIELD(Compta7_8, PC_NomComptaEnt),
      MC14_FIELD(Compta7_8, LS_Bt_Fermer_Recherche),
      MC14_FIELD(Compta7_8, LS_Bt_Valider_Recherche),
      MC14_FIELD(Compta7_8, PC_Journal_Vente),
      MC14_FIELD(Compta7_8, PC_Journal_Achat),
      MC14_FIELD(Compta7_8, PC_Journal_Treso),
  });
  return m;
}

}  // namespace MorielCommuns14

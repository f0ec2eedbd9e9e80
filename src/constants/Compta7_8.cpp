/*
 * Joins four button properties into one comma-separated string, and publishes the Compta7_8 fields
 * by name in a shared table. The two parts are independent: buttonDescriptor is a free function
 * that keeps no state, while members() builds its table once and returns the same reference
 * afterwards. The class is registered under number 10.
 */
#include <morielcommuns14/Compta7_8.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Builds flag,caption,keyName,virtualKey in that fixed order with no spaces: 1, Fermer, ESC and 27
// give 1,Fermer,ESC,27. The texts are copied as they are, without quoting, so whoever splits the
// result on commas relies on caption and keyName containing none. An empty text still keeps its
// commas, so the later fields hold their position.
String buttonDescriptor(int16_t flag, std::u16string_view caption, std::u16string_view keyName,
                        int16_t virtualKey) {
  // Both numbers go through Variant and toString, so they share one text conversion.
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
  // Names here differ in places only by case or ending, such as PC_LISTE_RECHERCHE_COMPTE and
  // PC_LISTE_RECHERCHE_COMPTEAna, or the PC_TypeMulty and PC_TypeCompta groups. A pointer paired
  // with a neighbour's string could still compile and would publish the wrong field, so check both
  // halves of an entry when editing.
  static const Members m = ClassBuilder<Compta7_8>()
                               .def_readwrite<&Compta7_8::G_BTL_ESC_FERMER>("G_BTL_ESC_FERMER")
                               .def_readwrite<&Compta7_8::G_BTL_ENT_FERMER>("G_BTL_ENT_FERMER")
                               .def_readwrite<&Compta7_8::PC_LISTE_RECHERCHE_COMPTEAna>("PC_LISTE_RECHERCHE_COMPTEAna")
                               .def_readwrite<&Compta7_8::PC_LISTE_RECHERCHE_COMPTE>("PC_LISTE_RECHERCHE_COMPTE")
                               .def_readwrite<&Compta7_8::PC_LISTE_RECHERCHE_JOURNAUX>("PC_LISTE_RECHERCHE_JOURNAUX")
                               .def_readwrite<&Compta7_8::PC_TypeMultyMORIEL>("PC_TypeMultyMORIEL")
                               .def_readwrite<&Compta7_8::PC_TypeMultyTRAVEST>("PC_TypeMultyTRAVEST")
                               .def_readwrite<&Compta7_8::PC_TypeMultyLUMA>("PC_TypeMultyLUMA")
                               .def_readwrite<&Compta7_8::PC_TypeMultyEBP>("PC_TypeMultyEBP")
                               .def_readwrite<&Compta7_8::PC_TypeMultyVELA>("PC_TypeMultyVELA")
                               .def_readwrite<&Compta7_8::PC_TypeMultyWINFIC>("PC_TypeMultyWINFIC")
                               .def_readwrite<&Compta7_8::PC_TypeMultyISTEA>("PC_TypeMultyISTEA")
                               .def_readwrite<&Compta7_8::PC_TypeMultyCADOR>("PC_TypeMultyCADOR")
                               .def_readwrite<&Compta7_8::PC_TypeMultyFICHIER>("PC_TypeMultyFICHIER")
                               .def_readwrite<&Compta7_8::PC_TypeComptaPme>("PC_TypeComptaPme")
                               .def_readwrite<&Compta7_8::PC_TypeComptaEnt>("PC_TypeComptaEnt")
                               .def_readwrite<&Compta7_8::PC_TypeComptaExpert>("PC_TypeComptaExpert")
                               .def_readwrite<&Compta7_8::PC_TypeComptaGamme8>("PC_TypeComptaGamme8")
                               .def_readwrite<&Compta7_8::PC_TypeComptaLuma>("PC_TypeComptaLuma")
                               .def_readwrite<&Compta7_8::PC_TypeComptaEbp>("PC_TypeComptaEbp")
                               .def_readwrite<&Compta7_8::PC_TypeComptaVela>("PC_TypeComptaVela")
                               .def_readwrite<&Compta7_8::PC_TypeComptaSatelit>("PC_TypeComptaSatelit")
                               .def_readwrite<&Compta7_8::PC_TypeComptaISTEA>("PC_TypeComptaISTEA")
                               .def_readwrite<&Compta7_8::PC_TypeComptaCADOR>("PC_TypeComptaCADOR")
                               .def_readwrite<&Compta7_8::PC_TypeComptaAutre>("PC_TypeComptaAutre")
                               .def_readwrite<&Compta7_8::PC_TypeComptaKRN>("PC_TypeComptaKRN")
                               .def_readwrite<&Compta7_8::PC_NomCompta7>("PC_NomCompta7")
                               .def_readwrite<&Compta7_8::PC_NomComptaPME>("PC_NomComptaPME")
                               .def_readwrite<&Compta7_8::PC_NomComptaEnt>("PC_NomComptaEnt")
                               .def_readwrite<&Compta7_8::LS_Bt_Fermer_Recherche>("LS_Bt_Fermer_Recherche")
                               .def_readwrite<&Compta7_8::LS_Bt_Valider_Recherche>("LS_Bt_Valider_Recherche")
                               .def_readwrite<&Compta7_8::PC_Journal_Vente>("PC_Journal_Vente")
                               .def_readwrite<&Compta7_8::PC_Journal_Achat>("PC_Journal_Achat")
                               .def_readwrite<&Compta7_8::PC_Journal_Treso>("PC_Journal_Treso")
                               .build();
  return m;
}

// Number 10 and the two GUIDs identify this class among the registrations here and are not shared
// with another one.
MC14_REGISTER_CLASS(10, Compta7_8, Global, "{CEA786B6-DAB8-4107-A921-CA80C559A259}", "{D5B21A51-AE44-4605-B356-7818EA7AAD91}");

}  // namespace MorielCommuns14

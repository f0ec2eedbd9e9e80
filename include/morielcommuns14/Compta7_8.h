// Accounting packages and products, search lists, journal kinds and the search list's two buttons.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <string_view>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// A button descriptor: "flag,caption,key name,virtual-key code", the flag and the code in decimal
// (for example "1,&Fermer,Ech,27"). The caption carries "&" before its access key.
MC14_EXPORT String buttonDescriptor(int16_t flag, std::u16string_view caption, std::u16string_view keyName,
                        int16_t virtualKey);

class MC14_EXPORT Compta7_8 final : public Dispatch<Compta7_8> {
 public:
  int16_t G_BTL_ESC_FERMER = 1;
  int16_t G_BTL_ENT_FERMER = 0;
  String PC_LISTE_RECHERCHE_COMPTEAna = u"COMPTA_ANA";
  String PC_LISTE_RECHERCHE_COMPTE = u"COMPTA_CPT";
  String PC_LISTE_RECHERCHE_JOURNAUX = u"COMPTA_JOU";
  String PC_TypeMultyMORIEL = u"A";
  String PC_TypeMultyTRAVEST = u"O";
  String PC_TypeMultyLUMA = u"C";
  String PC_TypeMultyEBP = u"E";
  String PC_TypeMultyVELA = u"S";
  String PC_TypeMultyWINFIC = u"W";
  String PC_TypeMultyISTEA = u"I";
  String PC_TypeMultyCADOR = u"D";
  String PC_TypeMultyFICHIER = u"F";
  String PC_TypeComptaPme = u"P";
  String PC_TypeComptaEnt = u"E";
  String PC_TypeComptaExpert = u"X";
  String PC_TypeComptaGamme8 = u"G";
  String PC_TypeComptaLuma = u"C";
  String PC_TypeComptaEbp = u"B";
  String PC_TypeComptaVela = u"L";
  String PC_TypeComptaSatelit = u"S";
  String PC_TypeComptaISTEA = u"I";
  String PC_TypeComptaCADOR = u"D";
  String PC_TypeComptaAutre = u"F";
  String PC_TypeComptaKRN = u"A";
  String PC_NomCompta7 = u"COMPTA";
  String PC_NomComptaPME = u"KRNBCMPP";
  String PC_NomComptaEnt = u"KRNBCMPE";
  // Built once from the flags above (declared before them, so already set); a later Let of a flag
  // leaves these as they are.
  String LS_Bt_Fermer_Recherche = buttonDescriptor(G_BTL_ESC_FERMER, u"&Fermer", u"Ech", 27);
  String LS_Bt_Valider_Recherche = buttonDescriptor(G_BTL_ENT_FERMER, u"&Valider", u"Ent", 13);
  String PC_Journal_Vente = u"V";
  String PC_Journal_Achat = u"A";
  String PC_Journal_Treso = u"T";

  static const Members& members();
};

}  // namespace MorielCommuns14

// The finance module: program names, movement codes, payment modes, payment terms and write-off
// kinds with their option captions ("&" before the access key, captions separated by ";").
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Pairs option captions with the codes that stand for them, next to a separate set of movement
// codes. In the payment and write-off groups each code is the letter that follows "&" in its
// caption, so a caption's access key and its code have to change together.
class MC14_EXPORT FinancierMoriel final : public Dispatch<FinancierMoriel> {
 public:
  String PC_ExeFinanPME = u"DUVAVODO";
  String PC_ExeFinanEnt = u"VADIDURO";
  String PC_MVT_DEVISCLI = u"DC";
  String PC_MVT_DEVISFOU = u"DF";
  String PC_MVT_CDECLIENT = u"CC";
  String PC_MVT_CDEFSEUR = u"CF";
  String PC_MVT_FACTUREFOU = u"FF";
  String PC_MVT_AVOIRCLI = u"AC";
  String PC_MVT_FACTURESST = u"FS";
  String PC_MVT_AVOIRSST = u"AS";
  // The lower-case n is part of the code, so a comparison that ignores case or folds it would
  // alter the value.
  String PC_MVT_AVOIRCLI_FINANC = u"nC";
  String PC_MVT_RELEVE = u"RE";
  String PC_MVT_AVOIRFOU = u"AF";
  String PC_MVT_AVOIRFOU_FINANC = u"nF";
  String PC_MVT_RETOURCLI = u"RC";
  String PC_MVT_RETOURFOU = u"RF";
  String PC_MVT_BL = u"L";
  // Also the first letter of RE, RC, RF and RO, so movement codes have to be compared whole, not
  // by prefix.
  String PC_MVT_RECEPTION = u"R";
  String PC_MVT_INVENTAIRE = u"I";
  String PC_MVT_FABRICATION = u"BF";
  String PC_MVT_ORDREFABRIC = u"OF";
  String PC_MVT_NOMENCDIRECT = u"NN";
  String PC_MVT_DEVISCPT = u"DO";
  String PC_MVT_CDECPT = u"CO";
  String PC_MVT_BLCPT = u"BO";
  String PC_MVT_FACTURECPT = u"FO";
  String PC_MVT_AVOIRCPT = u"AO";
  String PC_MVT_RELEVECPT = u"RO";
  int16_t G_BT_NUL = -1;
  // P_MULTI_MODEP is joined once, at construction; assigning to this field or the next one later
  // leaves it unchanged.
  String PC_MULTI_MODEP_EFFET = u"&L.C.R.;L.C.&R. papier;&Traite";
  String PC_MULTI_MODEP_PC = u"&Chèque;Carte &Bancaire;&Espèces;&Prélèvement;&Virement";
  // Every mode: the other modes, then the bills (both declared above, so already set).
  String P_MULTI_MODEP = PC_MULTI_MODEP_PC + u";" + PC_MULTI_MODEP_EFFET;
  String P_MULTI_MODEP_TOUT = u"T&out";
  // O comes from the access key of "T&out", since T already stands for P_MODEP_TRAITE.
  String P_MODEP_TOUT = u"O";
  String P_MODEP_CHEQUE = u"C";
  String P_MODEP_CB = u"B";
  String P_MODEP_ESPECE = u"E";
  // From here the codes leave the caption order of P_MULTI_MODEP: its fourth caption is
  // Prélèvement (P), not L.C.R. (L). Match by access key, not by position.
  String P_MODEP_LCR = u"L";
  String P_MODEP_LCRTRAITE = u"R";
  String P_MODEP_TRAITE = u"T";
  String P_MODEP_PRE = u"P";
  String P_MODEP_VIR = u"V";
  // Captions and the codes below run in the same order: the seventh, "F&in de Mois à", gives I.
  String P_MULTI_TYPEP = u"&Comptant;&Net;Net &Le;Fin de &Décade;&Fin de Mois;Fin de &Mois Le;F&in de Mois à";
  String P_TYPEP_PC = u"C";
  String P_TYPEP_NET = u"N";
  String P_TYPEP_NL = u"L";
  String P_TYPEP_FD = u"D";
  String P_TYPEP_FM = u"F";
  String P_TYPEP_FL = u"M";
  String P_TYPEP_FMA = u"I";
  String P_MULTI_TYPEE = u"&Pertes et profits;&Escompte;Ecart &Conversion;&Autre";
  String P_TYPEE_PP = u"P";
  String P_TYPEE_ESC = u"E";
  String P_TYPEE_CONV = u"C";
  String P_TYPEE_AUTRE = u"A";

  static const Members& members();
};

}  // namespace MorielCommuns14

// The accounting link: link versions, journal codes, the accounting database, link states and operations.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Supplies default codes as writable fields of each instance; nothing is computed here. Link
// versions, link states and operations are separate numberings that each start at 0, so a bare 1
// may be G_CMP_V7, ETAT_CMP_R or Op_Ferme.
class MC14_EXPORT CmpLien final : public Dispatch<CmpLien> {
 public:
  int16_t G_CMP_V0 = 0;
  int16_t G_CMP_V7 = 1;
  int16_t G_CMP_V7BAT = 2;
  int16_t G_CMP_VBAT = 3;
  int16_t G_CMP_VSATELIT = 4;
  int16_t G_CMP_VBATPME = 5;
  int16_t G_CMP_VBATENT = 6;
  int16_t G_CMP_VSOFTEXPERT = 7;
  int16_t G_CMP_VSOFTGAMME8 = 8;
  int16_t G_CMP_VLUMA = 9;
  int16_t G_CMP_VEBP = 10;
  int16_t G_CMP_VVELA = 11;
  int16_t G_CMP_VISTEA = 12;
  int16_t G_CMP_VCADOR = 13;
  String GT_CMP_SOC_ACTIV = u"EXT FINANCIER";
  int16_t RES_CMPPC = 1501;
  int16_t RES_CMPJOU = 1502;
  String G_JOU_BANQUE = u"B";
  String G_JOU_CAISSE = u"C";
  String G_JOU_TRES = u"T";
  String G_JOU_ACHAT = u"A";
  String G_JOU_VENTE = u"V";
  // D, not O: the six journal codes are single, distinct letters.
  String G_JOU_OD = u"D";
  String C_FileCompta = u"COMPTA.MDB";
  int16_t PosteMaxiCompta = 20;
  // Zero is ETAT_CMP_RIEN and ETAT_CMP_OK is 5, so a nonzero state does not by itself mean OK.
  int16_t ETAT_CMP_RIEN = 0;
  int16_t ETAT_CMP_R = 1;
  int16_t ETAT_CMP_RC = 2;
  int16_t ETAT_CMP_MAXPOSTE = 3;
  int16_t ETAT_CMP_NONDISPO = 4;
  int16_t ETAT_CMP_OK = 5;
  int16_t Op_Ouvre = 0;
  int16_t Op_Ferme = 1;

  static const Members& members();
};

}  // namespace MorielCommuns14

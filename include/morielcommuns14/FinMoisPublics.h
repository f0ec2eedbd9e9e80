// Month-end tasks, party kinds, piece types, journal list names and instalment numbers.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Supplies text codes as per-instance defaults. The one-letter codes are unique only within their
// own prefix: F is both G_FM_FOU and G_TYPEPIECE_FAC, and C is both G_FM_CLI and
// G_TYPEPIECE_CDECPT.
class MC14_EXPORT FinMoisPublics final : public Dispatch<FinMoisPublics> {
 public:
  String FM_TACHE_TRANSCMP = u"Transfert Compta";
  String FM_TACHE_CMP = u"Transfert Financier";
  String FM_TACHE_REMBQE = u"Remise Bqe";
  String FM_TACHE_RELANCE = u"Relance";
  String G_FM_FOU = u"F";
  String G_FM_CLI = u"C";
  String G_FM_SST = u"S";
  String G_TYPEPIECE_FAC = u"F";
  String G_TYPEPIECE_AVOIR = u"A";
  String G_TYPEPIECE_DEVCPT = u"D";
  String G_TYPEPIECE_CDECPT = u"C";
  String G_TYPEPIECE_BLCPT = u"B";
  String G_TYPEPIECE_FACCPT = u"T";
  String G_LISTR_JOU = u"FMRJOURNA";
  String G_LISTR_JOUCPT = u"CPTJOURNA";
  // Text, not numbers, and shifted by one: G_ECH_NUMCPT takes "1", so G_ECH_NUM1 is "2".
  String G_ECH_NUMCPT = u"1";
  String G_ECH_NUM1 = u"2";
  String G_ECH_NUM2 = u"3";
  String G_ECH_NUMRET = u"4";

  static const Members& members();
};

}  // namespace MorielCommuns14

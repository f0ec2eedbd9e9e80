// Field indexes of an accounting entry in the transfer buffer, per target format, and the transfer targets.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT TransfertCpt final : public Dispatch<TransfertCpt> {
 public:
  int16_t ACHVENTE = 0;
  int16_t tRes = 0;
  int16_t CAISS = 1;
  int16_t B_PIECE = 1;
  int16_t B_COMPTE = 2;
  int16_t B_DATE = 3;
  int16_t B_LIBA = 4;
  int16_t B_LIBM = 5;
  int16_t B_DEBIT = 6;
  int16_t B_CREDIT = 7;
  int16_t B_ECHE = 8;
  int16_t B_ANA = 9;
  int16_t B_RES = 10;
  int16_t B_FL = 11;
  int16_t B_DEVISE = 12;
  int16_t B_COURS = 13;
  int16_t B_LIBPIECE = 14;
  int16_t B_FLAGPIECE = 15;
  int16_t B_QUANTITE = 16;
  int16_t B_UNITE = 17;
  int16_t B_NOMLOG = 18;
  int16_t B_DOSSIER = 19;
  int16_t B_TYPE = 20;
  int16_t B_IDENTDGI = 21;
  int16_t B_INFO = 22;
  // The piece identifier's index is held as text, unlike its neighbours.
  String B_IDPiece = u"25";
  int16_t B_FIN = 23;
  int16_t B_JOURNAL = 24;
  // The target formats' own fields reuse or extend the common indexes.
  int16_t B_SAT_JAL = 12;
  int16_t B_SAT_FOLIO = 13;
  int16_t B_SAT_ECRITURE = 14;
  int16_t B_SAT_JOUR = 15;
  int16_t B_SAT_STAT = 16;
  int16_t B_SAT_FILLER = 17;
  int16_t B_SAT_MONNAIE = 18;
  int16_t B_LUMA_NUMMVT = 19;
  int16_t B_LUMA_JAL = 20;
  int16_t B_LUMA_MONTANT = 21;
  int16_t B_LUMA_DEBITCREDIT = 22;
  int16_t B_LUMA_NUMPOINTAGE = 23;
  int16_t B_LUMA_CODEANABUDGET = 24;
  int16_t B_LUMA_LIBCOMPTE = 25;
  int16_t B_LUMA_VERSION = 31;
  int16_t B_COMPTETIERS = 26;
  int16_t B_COMPTEGENERAL = 27;
  int16_t B_ISTEA_NOMTIERS = 28;
  int16_t B_ISTEA_CODETVA = 29;
  int16_t B_ISTEA_MONTANTHT = 30;
  int16_t G_CMP_S0 = 0;
  int16_t G_CMP_SV7 = 1;
  int16_t G_CMP_SBAT = 2;
  int16_t G_CMP_SSATELIT = 3;
  int16_t G_CMP_SVEURO = 4;
  int16_t G_CMP_SSOFTEXPERT = 5;
  int16_t G_CMP_SSOFTGAMME8 = 6;
  int16_t G_CMP_SLUMA = 7;
  int16_t G_CMP_SEBP = 8;
  int16_t G_CMP_SVELA = 9;
  int16_t G_CMP_SISTEA = 10;
  int16_t G_CMP_SCADOR = 11;

  static const Members& members();
};

}  // namespace MorielCommuns14

// Opening modes and update outcomes of the base-settings forms, and the origin codes of financial
// records.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT ClsRglBas final : public Dispatch<ClsRglBas> {
 public:
  int16_t G_CLS_MODIF = 0;
  int16_t G_CLS_CREAT = 1;
  int16_t G_CLS_COPIE = 2;
  int16_t G_CLS_EXT = 3;
  int16_t G_MAJ_ANNULE = 1;
  int16_t G_MAJ_FAIT = 2;
  int16_t G_MAJ_ECRASE = 3;
  String G_PROVFIC_ECR = u"E";
  String G_PROVFIC_FAC = u"F";
  String G_PROVFIC_REL = u"R";
  String G_PROVFIC_BL = u"B";
  String G_PROVFIC_CDE = u"C";
  String G_PROVFIC_DEV = u"D";
  String G_PROVFIC_ACOMPTE = u"F";
  int16_t G_CLS_LIRE{};  // never assigned: keeps the zero default, like G_CLS_MODIF

  static const Members& members();
};

}  // namespace MorielCommuns14

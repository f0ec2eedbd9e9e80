// Settings of the icon bar.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Holds setting names and two independent 0/1 pairs, one for C_Ico and one for C_Fond, as
// per-instance defaults.
class MC14_EXPORT MenuIconeMORIEL final : public Dispatch<MenuIconeMORIEL> {
 public:
  int16_t C_Ico_20 = 0;
  int16_t C_Ico_32 = 1;
  String SECTION_ICONE = u"Barre Icone";
  // The leading space belongs to all three entry names; trimming it gives a different string.
  String ENTREE_Taille = u" Grande Icone";
  String ENTREE_ETIQUETTE = u" Etiquette Icone";
  String ENTREE_AFFICHAGE = u" Affiche Barre";
  int16_t C_FondSpec = 0;
  int16_t C_FondIcone = 1;

  static const Members& members();
};

}  // namespace MorielCommuns14

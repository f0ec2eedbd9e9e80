#include <morielcommuns14/MenuIconeMORIEL.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& MenuIconeMORIEL::members() {
  static const Members m = constantMembers({
      MC14_FIELD(MenuIconeMORIEL, C_Ico_20),
      MC14_FIELD(MenuIconeMORIEL, C_Ico_32),
      MC14_FIELD(MenuIconeMORIEL, SECTION_ICONE),
      MC14_FIELD(MenuIconeMORIEL, ENTREE_Taille),
      MC14_FIELD(MenuIconeMORIEL, ENTREE_ETIQUETTE),
      MC14_FIELD(MenuIconeMORIEL, ENTREE_AFFICHAGE),
      MC14_FIELD(MenuIconeMORIEL, C_FondSpec),
      MC14_FIELD(MenuIconeMORIEL, C_FondIcone),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/MenuIconeMORIEL.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& MenuIconeMORIEL::members() {
  static const Members m = ClassBuilder<MenuIconeMORIEL>()
                               .def_readwrite<&MenuIconeMORIEL::C_Ico_20>("C_Ico_20")
                               .def_readwrite<&MenuIconeMORIEL::C_Ico_32>("C_Ico_32")
                               .def_readwrite<&MenuIconeMORIEL::SECTION_ICONE>("SECTION_ICONE")
                               .def_readwrite<&MenuIconeMORIEL::ENTREE_Taille>("ENTREE_Taille")
                               .def_readwrite<&MenuIconeMORIEL::ENTREE_ETIQUETTE>("ENTREE_ETIQUETTE")
                               .def_readwrite<&MenuIconeMORIEL::ENTREE_AFFICHAGE>("ENTREE_AFFICHAGE")
                               .def_readwrite<&MenuIconeMORIEL::C_FondSpec>("C_FondSpec")
                               .def_readwrite<&MenuIconeMORIEL::C_FondIcone>("C_FondIcone")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

/*
 * Publishes eight MenuIconeMORIEL constants in a table built on demand, and registers the class
 * under number 18.
 */
#include <morielcommuns14/MenuIconeMORIEL.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& MenuIconeMORIEL::members() {
  // Letter case varies within one family: ENTREE_Taille is mixed case while ENTREE_ETIQUETTE and
  // ENTREE_AFFICHAGE are all capitals. The strings repeat the field names exactly, so tidying one
  // side alone would make the published name differ from the C++ one.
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

MC14_REGISTER_CLASS(18, MenuIconeMORIEL, Global, "{792D4D08-3D33-49AC-A9D4-E05CDB9BD4B1}", "{B9D514E9-8E5A-4D71-8DDA-41FE4B6BA570}");

}  // namespace MorielCommuns14

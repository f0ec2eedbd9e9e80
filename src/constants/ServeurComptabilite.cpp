/*
 * Publishes four HLP_ constants from a table built on first use, and registers ServeurComptabilite
 * as class 24.
 */
#include <morielcommuns14/ServeurComptabilite.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& ServeurComptabilite::members() {
  // HLP_LIENOUVRE and HLP_LIENOUVRED are two different fields whose names differ only in the final
  // D, so take care not to merge or swap them.
  static const Members m = ClassBuilder<ServeurComptabilite>()
                               .def_readwrite<&ServeurComptabilite::HLP_LIENOUVRE>("HLP_LIENOUVRE")
                               .def_readwrite<&ServeurComptabilite::HLP_LIENOUVRED>("HLP_LIENOUVRED")
                               .def_readwrite<&ServeurComptabilite::HLP_LIENSHELL>("HLP_LIENSHELL")
                               .def_readwrite<&ServeurComptabilite::HLP_FIN>("HLP_FIN")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(24, ServeurComptabilite, Global, "{2D2312D0-A151-4C8C-B988-AF61C714E345}", "{B8E4D2C4-FF63-4A5C-8B88-FB38F8884D90}");

}  // namespace MorielCommuns14

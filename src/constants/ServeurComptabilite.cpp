#include <morielcommuns14/ServeurComptabilite.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& ServeurComptabilite::members() {
  static const Members m = ClassBuilder<ServeurComptabilite>()
                               .def_readwrite<&ServeurComptabilite::HLP_LIENOUVRE>("HLP_LIENOUVRE")
                               .def_readwrite<&ServeurComptabilite::HLP_LIENOUVRED>("HLP_LIENOUVRED")
                               .def_readwrite<&ServeurComptabilite::HLP_LIENSHELL>("HLP_LIENSHELL")
                               .def_readwrite<&ServeurComptabilite::HLP_FIN>("HLP_FIN")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

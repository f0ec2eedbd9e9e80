#include <morielcommuns14/Pseudo.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Pseudo::members() {
  static const Members m = ClassBuilder<Pseudo>()
                               .def_readwrite<&Pseudo::G_BT_ESC>("G_BT_ESC")
                               .def_readwrite<&Pseudo::G_BT_F2>("G_BT_F2")
                               .def_readwrite<&Pseudo::G_BTL_Valide>("G_BTL_Valide")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/Acompte.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Acompte::members() {
  static const Members m = ClassBuilder<Acompte>()
                               .def_readwrite<&Acompte::G_JustifCpt_Gauche>("G_JustifCpt_Gauche")
                               .def_readwrite<&Acompte::G_JustifCpt_Droite>("G_JustifCpt_Droite")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

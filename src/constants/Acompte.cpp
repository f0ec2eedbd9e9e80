/*
 * Binds the two fields of Acompte to their text names in a table built once, and registers the
 * class under number 0 with its two GUIDs.
 */
#include <morielcommuns14/Acompte.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& Acompte::members() {
  static const Members m = ClassBuilder<Acompte>()
                               .def_readwrite<&Acompte::G_JustifCpt_Gauche>("G_JustifCpt_Gauche")
                               .def_readwrite<&Acompte::G_JustifCpt_Droite>("G_JustifCpt_Droite")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(0, Acompte, Global, "{3FC49EDF-3B7E-4024-B914-0A687A947D46}", "{6B684032-6E8F-4CEF-81FE-172FEB4CF300}");

}  // namespace MorielCommuns14

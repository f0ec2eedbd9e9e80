/*
 * Publishes three Pseudo constants through a table built on first use, and registers the class
 * under number 21.
 */
#include <morielcommuns14/Pseudo.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& Pseudo::members() {
  // G_BTL_Valide has an extra L that the two G_BT_ names lack; it is part of the name.
  static const Members m = ClassBuilder<Pseudo>()
                               .def_readwrite<&Pseudo::G_BT_ESC>("G_BT_ESC")
                               .def_readwrite<&Pseudo::G_BT_F2>("G_BT_F2")
                               .def_readwrite<&Pseudo::G_BTL_Valide>("G_BTL_Valide")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(21, Pseudo, Global, "{F1625B44-3EE3-4E3A-A624-A0E3FD14A249}", "{148BDBCE-A7BA-42C2-B8AD-745E46EC2577}");

}  // namespace MorielCommuns14

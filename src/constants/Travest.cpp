/*
 * Publishes the fields of Travest under text names, so that they can be read and written through
 * the class's member table. There is no logic here beyond building that table and registering the
 * class.
 */
#include <morielcommuns14/Travest.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// The table is a function-local static: the first call builds it, and later calls return a
// reference to the same object, which stays valid until the program ends.
const Members& Travest::members() {
  // Each name is a text separate from its member pointer, so renaming a field in C++ leaves the
  // published name as it was.
  static const Members m = ClassBuilder<Travest>()
                               .def_readwrite<&Travest::PC_IndexBt_Insere>("PC_IndexBt_Insere")
                               .def_readwrite<&Travest::PC_IndexBt_Suppression>("PC_IndexBt_Suppression")
                               .def_readwrite<&Travest::PC_IndexBt_Note>("PC_IndexBt_Note")
                               .def_readwrite<&Travest::PC_IndexBt_Pref>("PC_IndexBt_Pref")
                               .def_readwrite<&Travest::G_BTL_DEPLAC>("G_BTL_DEPLAC")
                               .def_readwrite<&Travest::G_BTL_ESC>("G_BTL_ESC")
                               .def_readwrite<&Travest::G_BTL_F2>("G_BTL_F2")
                               .def_readwrite<&Travest::G_BTL_INS>("G_BTL_INS")
                               .def_readwrite<&Travest::G_BTL_ENT>("G_BTL_ENT")
                               .def_readwrite<&Travest::G_BTL_DEL>("G_BTL_DEL")
                               .def_readwrite<&Travest::G_BTL_IMP>("G_BTL_IMP")
                               .def_readwrite<&Travest::G_BTL_COPIE>("G_BTL_COPIE")
                               .def_readwrite<&Travest::G_BTL_MODGLOB>("G_BTL_MODGLOB")
                               .def_readwrite<&Travest::LS_Bt_Créer>("LS_Bt_Créer")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(4, Travest, Global, "{2716B4C3-43EC-4494-9D5E-37B38E38F028}", "{4E6C803F-9DFB-417D-ABC4-D1CFBA590BD2}");

}  // namespace MorielCommuns14

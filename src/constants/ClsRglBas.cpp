/*
 * Publishes the ClsRglBas fields under their own names in one table, and registers the class under
 * number 7. The table is created when members() is first called, not at load time.
 */
#include <morielcommuns14/ClsRglBas.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& ClsRglBas::members() {
  // Initialising a local static is thread-safe in C++: callers arriving during the first call wait
  // until the table is complete. If building it throws, the next call tries again.
  static const Members m = ClassBuilder<ClsRglBas>()
                               .def_readwrite<&ClsRglBas::G_CLS_MODIF>("G_CLS_MODIF")
                               .def_readwrite<&ClsRglBas::G_CLS_CREAT>("G_CLS_CREAT")
                               .def_readwrite<&ClsRglBas::G_CLS_COPIE>("G_CLS_COPIE")
                               .def_readwrite<&ClsRglBas::G_CLS_EXT>("G_CLS_EXT")
                               .def_readwrite<&ClsRglBas::G_MAJ_ANNULE>("G_MAJ_ANNULE")
                               .def_readwrite<&ClsRglBas::G_MAJ_FAIT>("G_MAJ_FAIT")
                               .def_readwrite<&ClsRglBas::G_MAJ_ECRASE>("G_MAJ_ECRASE")
                               .def_readwrite<&ClsRglBas::G_PROVFIC_ECR>("G_PROVFIC_ECR")
                               .def_readwrite<&ClsRglBas::G_PROVFIC_FAC>("G_PROVFIC_FAC")
                               .def_readwrite<&ClsRglBas::G_PROVFIC_REL>("G_PROVFIC_REL")
                               .def_readwrite<&ClsRglBas::G_PROVFIC_BL>("G_PROVFIC_BL")
                               .def_readwrite<&ClsRglBas::G_PROVFIC_CDE>("G_PROVFIC_CDE")
                               .def_readwrite<&ClsRglBas::G_PROVFIC_DEV>("G_PROVFIC_DEV")
                               .def_readwrite<&ClsRglBas::G_PROVFIC_ACOMPTE>("G_PROVFIC_ACOMPTE")
                               .def_readwrite<&ClsRglBas::G_CLS_LIRE>("G_CLS_LIRE")
                               .build();
  return m;
}

// ClsRglBas is given as the bare class name, so this line must stay inside the namespace that
// declares it.
MC14_REGISTER_CLASS(7, ClsRglBas, Global, "{50F86100-E19D-418A-885F-BDEC93FA7383}", "{F3BDB51C-8BC0-4812-9081-A24E139736DC}");

}  // namespace MorielCommuns14

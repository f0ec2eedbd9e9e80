/*
 * Exposes Nom, uNom and Valeur as read-write properties through one member table and registers the
 * class.
 */
#include <morielcommuns14/StructVariable.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Nom and uNom are bound to separate accessors; the table itself does not derive one from the
// other.
const Members& StructVariable::members() {
  using S = StructVariable;
  static const Members m = ClassBuilder<S>()
                               .def_property<getterOf(&S::Nom), setterOf(&S::Nom)>("Nom", arg("sNom"))
                               .def_property<getterOf(&S::uNom), setterOf(&S::uNom)>("uNom", arg("suNom"))
                               .def_property<getterOf(&S::Valeur), setterOf(&S::Valeur)>("Valeur", arg("vValeur"))
                               .build();
  return m;
}

MC14_REGISTER_CLASS(35, StructVariable, Data, "{8929E40E-AC34-44D5-891A-0DA97DF0559E}", "{837E82A3-024C-4316-B52E-66C37F7B7D03}");

}  // namespace MorielCommuns14

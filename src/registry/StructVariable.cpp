#include <morielcommuns14/StructVariable.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& StructVariable::members() {
  using S = StructVariable;
  static const Members m = ClassBuilder<S>()
                               .def_property<getterOf(&S::Nom), setterOf(&S::Nom)>("Nom", arg("sNom"))
                               .def_property<getterOf(&S::uNom), setterOf(&S::uNom)>("uNom", arg("suNom"))
                               .def_property<getterOf(&S::Valeur), setterOf(&S::Valeur)>("Valeur", arg("vValeur"))
                               .build();
  return m;
}

}  // namespace MorielCommuns14

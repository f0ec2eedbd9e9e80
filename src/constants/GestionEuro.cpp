/*
 * Ties seven GestionEuro constants to their published names in a table built once on demand, and
 * registers the class under number 14.
 */
#include <morielcommuns14/GestionEuro.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& GestionEuro::members() {
  // The prefixes are not uniform: Pc_LibFranc and Pc_LibEuro have a lowercase c, while PC_Franc
  // and PC_Euro do not. Keep the spelling identical in the field reference and the string.
  static const Members m = ClassBuilder<GestionEuro>()
                               .def_readwrite<&GestionEuro::C_DateDebutEuro>("C_DateDebutEuro")
                               .def_readwrite<&GestionEuro::C_DateFinFranc>("C_DateFinFranc")
                               .def_readwrite<&GestionEuro::PC_Franc>("PC_Franc")
                               .def_readwrite<&GestionEuro::PC_Euro>("PC_Euro")
                               .def_readwrite<&GestionEuro::C_FichierEuro>("C_FichierEuro")
                               .def_readwrite<&GestionEuro::Pc_LibFranc>("Pc_LibFranc")
                               .def_readwrite<&GestionEuro::Pc_LibEuro>("Pc_LibEuro")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(14, GestionEuro, Global, "{93747A8A-9949-4C96-9812-E52D3B353AC6}", "{4AA1CFDA-9885-4F55-B4C7-9E0F4ABD040A}");

}  // namespace MorielCommuns14

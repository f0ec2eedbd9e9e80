#include <morielcommuns14/GestionEuro.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& GestionEuro::members() {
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

}  // namespace MorielCommuns14

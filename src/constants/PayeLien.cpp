#include <morielcommuns14/PayeLien.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& PayeLien::members() {
  static const Members m = ClassBuilder<PayeLien>()
                               .def_readwrite<&PayeLien::PC_Paye_MaxVarSys>("PC_Paye_MaxVarSys")
                               .def_readwrite<&PayeLien::PC_TypePayeKRN>("PC_TypePayeKRN")
                               .def_readwrite<&PayeLien::PC_TypePayePME>("PC_TypePayePME")
                               .def_readwrite<&PayeLien::PC_TypePayeEnt>("PC_TypePayeEnt")
                               .def_readwrite<&PayeLien::PC_NomPayeKRN>("PC_NomPayeKRN")
                               .def_readwrite<&PayeLien::PC_NomPayePME>("PC_NomPayePME")
                               .def_readwrite<&PayeLien::PC_NomPayeENT>("PC_NomPayeENT")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

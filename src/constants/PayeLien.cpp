/*
 * Offers seven PayeLien constants by name through a table made at the first call to members(), and
 * registers the class under number 20.
 */
#include <morielcommuns14/PayeLien.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& PayeLien::members() {
  // The Type and Nom entries pair up by suffix, but the case differs: PC_TypePayeEnt goes with
  // PC_NomPayeENT. Copy each spelling as it stands when adding another pair.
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

MC14_REGISTER_CLASS(20, PayeLien, Global, "{7C1DEF41-820F-4B73-BE7D-C7842CF62F5B}", "{04AD5376-C38F-4AD0-B824-F0F0CBAA682B}");

}  // namespace MorielCommuns14

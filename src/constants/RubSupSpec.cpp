/*
 * Publishes nine RubSupSpec constants by name and registers the class under number 22. The table
 * is built when members() is first called, and later callers share it.
 */
#include <morielcommuns14/RubSupSpec.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& RubSupSpec::members() {
  // The three Letter entries use the C_ prefix and the other six use PC_, four of them PC_Ico_
  // names. A field reference with the wrong prefix fails to compile, whereas a wrong string does
  // not.
  static const Members m = ClassBuilder<RubSupSpec>()
                               .def_readwrite<&RubSupSpec::C_FirstLetter>("C_FirstLetter")
                               .def_readwrite<&RubSupSpec::C_AllLetter>("C_AllLetter")
                               .def_readwrite<&RubSupSpec::C_FreeLetter>("C_FreeLetter")
                               .def_readwrite<&RubSupSpec::PC_LISTE_RUBSUPSPEC>("PC_LISTE_RUBSUPSPEC")
                               .def_readwrite<&RubSupSpec::PC_PrefixeTableSup>("PC_PrefixeTableSup")
                               .def_readwrite<&RubSupSpec::PC_Ico_Dernier>("PC_Ico_Dernier")
                               .def_readwrite<&RubSupSpec::PC_Ico_Vide>("PC_Ico_Vide")
                               .def_readwrite<&RubSupSpec::PC_Ico_Moins>("PC_Ico_Moins")
                               .def_readwrite<&RubSupSpec::PC_Ico_Plus>("PC_Ico_Plus")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(22, RubSupSpec, Global, "{D4945148-C88E-4824-BCA8-BB183F21A70E}", "{157AB834-7F88-4AEB-9CAE-C516AEFE0833}");

}  // namespace MorielCommuns14

#include <morielcommuns14/RubSupSpec.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& RubSupSpec::members() {
  static const Members m = constantMembers({
      MC14_FIELD(RubSupSpec, C_FirstLetter),
      MC14_FIELD(RubSupSpec, C_AllLetter),
      MC14_FIELD(RubSupSpec, C_FreeLetter),
      MC14_FIELD(RubSupSpec, PC_LISTE_RUBSUPSPEC),
      MC14_FIELD(RubSupSpec, PC_PrefixeTableSup),
      MC14_FIELD(RubSupSpec, PC_Ico_Dernier),
      MC14_FIELD(RubSupSpec, PC_Ico_Vide),
      MC14_FIELD(RubSupSpec, PC_Ico_Moins),
      MC14_FIELD(RubSupSpec, PC_Ico_Plus),
  });
  return m;
}

}  // namespace MorielCommuns14

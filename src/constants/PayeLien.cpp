#include <morielcommuns14/PayeLien.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& PayeLien::members() {
  static const Members m = constantMembers({
      MC14_FIELD(PayeLien, PC_Paye_MaxVarSys),
      MC14_FIELD(PayeLien, PC_TypePayeKRN),
      MC14_FIELD(PayeLien, PC_TypePayePME),
      MC14_FIELD(PayeLien, PC_TypePayeEnt),
      MC14_FIELD(PayeLien, PC_NomPayeKRN),
      MC14_FIELD(PayeLien, PC_NomPayePME),
      MC14_FIELD(PayeLien, PC_NomPayeENT),
  });
  return m;
}

}  // namespace MorielCommuns14

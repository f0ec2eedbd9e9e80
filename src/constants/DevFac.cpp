#include <morielcommuns14/DevFac.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& DevFac::members() {
  static const Members m = constantMembers({
      MC14_FIELD(DevFac, TYPE_SSOUV),
      MC14_FIELD(DevFac, TYPE_TR),
      MC14_FIELD(DevFac, TYPE_SST),
      MC14_FIELD(DevFac, TYPE_LIB_O),
      MC14_FIELD(DevFac, TYPE_LIB_SSO),
      MC14_FIELD(DevFac, TYPE_LIB_E),
  });
  return m;
}

}  // namespace MorielCommuns14

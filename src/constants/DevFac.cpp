#include <morielcommuns14/DevFac.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& DevFac::members() {
  static const Members m = ClassBuilder<DevFac>()
                               .def_readwrite<&DevFac::TYPE_SSOUV>("TYPE_SSOUV")
                               .def_readwrite<&DevFac::TYPE_TR>("TYPE_TR")
                               .def_readwrite<&DevFac::TYPE_SST>("TYPE_SST")
                               .def_readwrite<&DevFac::TYPE_LIB_O>("TYPE_LIB_O")
                               .def_readwrite<&DevFac::TYPE_LIB_SSO>("TYPE_LIB_SSO")
                               .def_readwrite<&DevFac::TYPE_LIB_E>("TYPE_LIB_E")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/IntegrationDefautCls.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& IntegrationDefautCls::members() {
  static const Members m = ClassBuilder<IntegrationDefautCls>()
                               .def_readwrite<&IntegrationDefautCls::pas>("pas")
                               .def_readwrite<&IntegrationDefautCls::Vers1>("Vers1")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

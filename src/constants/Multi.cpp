#include <morielcommuns14/Multi.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Multi::members() {
  static const Members m = ClassBuilder<Multi>()
                               .def_readwrite<&Multi::EM_GETSEL>("EM_GETSEL")
                               .def_readwrite<&Multi::EM_GETLINECOUNT>("EM_GETLINECOUNT")
                               .def_readwrite<&Multi::EM_LINEINDEX>("EM_LINEINDEX")
                               .def_readwrite<&Multi::EM_GETLINE>("EM_GETLINE")
                               .def_readwrite<&Multi::EM_LINEFROMCHAR>("EM_LINEFROMCHAR")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

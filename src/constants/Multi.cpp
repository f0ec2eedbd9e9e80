/*
 * Publishes five EM_ constants by name from a table built on first use, and registers Multi as
 * class 19.
 */
#include <morielcommuns14/Multi.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& Multi::members() {
  // Unlike EM_SETTARGETDEVICE in Entrepreneur, none of these entries fixes an Id; the builder
  // decides them all.
  static const Members m = ClassBuilder<Multi>()
                               .def_readwrite<&Multi::EM_GETSEL>("EM_GETSEL")
                               .def_readwrite<&Multi::EM_GETLINECOUNT>("EM_GETLINECOUNT")
                               .def_readwrite<&Multi::EM_LINEINDEX>("EM_LINEINDEX")
                               .def_readwrite<&Multi::EM_GETLINE>("EM_GETLINE")
                               .def_readwrite<&Multi::EM_LINEFROMCHAR>("EM_LINEFROMCHAR")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(19, Multi, Global, "{5E03E477-0894-441F-895C-722B3BA8DE1D}", "{8626B862-7CFF-41B5-8A14-F4F6A9300670}");

}  // namespace MorielCommuns14

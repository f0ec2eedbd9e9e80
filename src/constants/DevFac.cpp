/*
 * Publishes six DevFac constants by name through a member table built on first use, and registers
 * the class under number 28.
 */
#include <morielcommuns14/DevFac.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& DevFac::members() {
  // Each entry pairs a field's address with its published name. The compiler checks the address
  // but not the string, so a rename has to change both.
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

MC14_REGISTER_CLASS(28, DevFac, Global, "{A16AB9BB-9D83-435C-B3F0-E6DFE1592725}", "{D54E43F3-2038-46AE-A1F5-DAC0AE1B5CCD}");

}  // namespace MorielCommuns14

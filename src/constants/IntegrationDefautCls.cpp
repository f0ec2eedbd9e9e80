/*
 * Publishes the two constants pas and Vers1 through a table built on first use, and registers
 * IntegrationDefautCls as class 15.
 */
#include <morielcommuns14/IntegrationDefautCls.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& IntegrationDefautCls::members() {
  // No entry passes an explicit Id, so numbering is left to the builder.
  static const Members m = ClassBuilder<IntegrationDefautCls>()
                               .def_readwrite<&IntegrationDefautCls::pas>("pas")
                               .def_readwrite<&IntegrationDefautCls::Vers1>("Vers1")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(15, IntegrationDefautCls, Global, "{6E12A653-EE97-4835-8154-6DA1D0F217EE}", "{8EE20680-5708-4DC3-B4B4-9C24311B8E53}");

}  // namespace MorielCommuns14

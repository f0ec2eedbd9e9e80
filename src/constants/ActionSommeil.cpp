/*
 * Publishes three fields of ActionSommeil by name through one shared member table, and registers
 * the class under number 1.
 */
#include <morielcommuns14/ActionSommeil.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& ActionSommeil::members() {
  // Built on the first call, and later calls return the same object, so the reference stays valid
  // between calls.
  static const Members m = ClassBuilder<ActionSommeil>()
                               .def_readwrite<&ActionSommeil::DROIT_ELEMARIMP>("DROIT_ELEMARIMP")
                               .def_readwrite<&ActionSommeil::DROIT_ELEMOUVIMP>("DROIT_ELEMOUVIMP")
                               .def_readwrite<&ActionSommeil::DROIT_ELEMENTIMP>("DROIT_ELEMENTIMP")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(1, ActionSommeil, Global, "{75A7A173-4EE2-4695-974C-4F9E97956560}", "{59E8E962-B289-4D5C-9F00-EA18931D3540}");

}  // namespace MorielCommuns14

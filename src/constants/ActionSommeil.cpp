#include <morielcommuns14/ActionSommeil.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& ActionSommeil::members() {
  static const Members m = ClassBuilder<ActionSommeil>()
                               .def_readwrite<&ActionSommeil::DROIT_ELEMARIMP>("DROIT_ELEMARIMP")
                               .def_readwrite<&ActionSommeil::DROIT_ELEMOUVIMP>("DROIT_ELEMOUVIMP")
                               .def_readwrite<&ActionSommeil::DROIT_ELEMENTIMP>("DROIT_ELEMENTIMP")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

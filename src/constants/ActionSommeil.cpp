#include <morielcommuns14/ActionSommeil.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& ActionSommeil::members() {
  static const Members m = constantMembers({
      MC14_FIELD(ActionSommeil, DROIT_ELEMARIMP),
      MC14_FIELD(ActionSommeil, DROIT_ELEMOUVIMP),
      MC14_FIELD(ActionSommeil, DROIT_ELEMENTIMP),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/Pseudo.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Pseudo::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Pseudo, G_BT_ESC),
      MC14_FIELD(Pseudo, G_BT_F2),
      MC14_FIELD(Pseudo, G_BTL_Valide),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/ServeurComptabilite.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& ServeurComptabilite::members() {
  static const Members m = constantMembers({
      MC14_FIELD(ServeurComptabilite, HLP_LIENOUVRE),
      MC14_FIELD(ServeurComptabilite, HLP_LIENOUVRED),
      MC14_FIELD(ServeurComptabilite, HLP_LIENSHELL),
      MC14_FIELD(ServeurComptabilite, HLP_FIN),
  });
  return m;
}

}  // namespace MorielCommuns14

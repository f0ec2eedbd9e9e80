#include <morielcommuns14/GestionEuro.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& GestionEuro::members() {
  static const Members m = constantMembers({
      MC14_FIELD(GestionEuro, C_DateDebutEuro),
      MC14_FIELD(GestionEuro, C_DateFinFranc),
      MC14_FIELD(GestionEuro, PC_Franc),
      MC14_FIELD(GestionEuro, PC_Euro),
      MC14_FIELD(GestionEuro, C_FichierEuro),
      MC14_FIELD(GestionEuro, Pc_LibFranc),
      MC14_FIELD(GestionEuro, Pc_LibEuro),
  });
  return m;
}

}  // namespace MorielCommuns14

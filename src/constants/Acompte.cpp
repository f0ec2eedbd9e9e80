#include <morielcommuns14/Acompte.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Acompte::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Acompte, G_JustifCpt_Gauche),
      MC14_FIELD(Acompte, G_JustifCpt_Droite),
  });
  return m;
}

}  // namespace MorielCommuns14

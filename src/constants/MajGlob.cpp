#include <morielcommuns14/MajGlob.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& MajGlob::members() {
  static const Members m = constantMembers({
      MC14_FIELD(MajGlob, PC_FMG_Activate),
      MC14_FIELD(MajGlob, PC_FMG_Load),
      MC14_FIELD(MajGlob, PC_FMG_Quitter),
      MC14_FIELD(MajGlob, PC_FMG_MajAuto),
      MC14_FIELD(MajGlob, PC_FMG_MajManuel),
      MC14_FIELD(MajGlob, PC_FMG_Prec),
      MC14_FIELD(MajGlob, PC_FMG_Suiv),
      MC14_FIELD(MajGlob, PC_FMG_Recherche),
      MC14_FIELD(MajGlob, PC_FMG_TraiteID),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/FinMoisPublics.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& FinMoisPublics::members() {
  static const Members m = constantMembers({
      MC14_FIELD(FinMoisPublics, FM_TACHE_TRANSCMP),
      MC14_FIELD(FinMoisPublics, FM_TACHE_CMP),
      MC14_FIELD(FinMoisPublics, FM_TACHE_REMBQE),
      MC14_FIELD(FinMoisPublics, FM_TACHE_RELANCE),
      MC14_FIELD(FinMoisPublics, G_FM_FOU),
      MC14_FIELD(FinMoisPublics, G_FM_CLI),
      MC14_FIELD(FinMoisPublics, G_FM_SST),
      MC14_FIELD(FinMoisPublics, G_TYPEPIECE_FAC),
      MC14_FIELD(FinMoisPublics, G_TYPEPIECE_AVOIR),
      MC14_FIELD(FinMoisPublics, G_TYPEPIECE_DEVCPT),
      MC14_FIELD(FinMoisPublics, G_TYPEPIECE_CDECPT),
      MC14_FIELD(FinMoisPublics, G_TYPEPIECE_BLCPT),
      MC14_FIELD(FinMoisPublics, G_TYPEPIECE_FACCPT),
      MC14_FIELD(FinMoisPublics, G_LISTR_JOU),
      MC14_FIELD(FinMoisPublics, G_LISTR_JOUCPT),
      MC14_FIELD(FinMoisPublics, G_ECH_NUMCPT),
      MC14_FIELD(FinMoisPublics, G_ECH_NUM1),
      MC14_FIELD(FinMoisPublics, G_ECH_NUM2),
      MC14_FIELD(FinMoisPublics, G_ECH_NUMRET),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/ClsRglBas.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& ClsRglBas::members() {
  static const Members m = constantMembers({
      MC14_FIELD(ClsRglBas, G_CLS_MODIF),
      MC14_FIELD(ClsRglBas, G_CLS_CREAT),
      MC14_FIELD(ClsRglBas, G_CLS_COPIE),
      MC14_FIELD(ClsRglBas, G_CLS_EXT),
      MC14_FIELD(ClsRglBas, G_MAJ_ANNULE),
      MC14_FIELD(ClsRglBas, G_MAJ_FAIT),
      MC14_FIELD(ClsRglBas, G_MAJ_ECRASE),
      MC14_FIELD(ClsRglBas, G_PROVFIC_ECR),
      MC14_FIELD(ClsRglBas, G_PROVFIC_FAC),
      MC14_FIELD(ClsRglBas, G_PROVFIC_REL),
      MC14_FIELD(ClsRglBas, G_PROVFIC_BL),
      MC14_FIELD(ClsRglBas, G_PROVFIC_CDE),
      MC14_FIELD(ClsRglBas, G_PROVFIC_DEV),
      MC14_FIELD(ClsRglBas, G_PROVFIC_ACOMPTE),
      MC14_FIELD(ClsRglBas, G_CLS_LIRE),
  });
  return m;
}

}  // namespace MorielCommuns14

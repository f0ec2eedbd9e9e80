#include <morielcommuns14/Travest.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Travest::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Travest, PC_IndexBt_Insere),
      MC14_FIELD(Travest, PC_IndexBt_Suppression),
      MC14_FIELD(Travest, PC_IndexBt_Note),
      MC14_FIELD(Travest, PC_IndexBt_Pref),
      MC14_FIELD(Travest, G_BTL_DEPLAC),
      MC14_FIELD(Travest, G_BTL_ESC),
      MC14_FIELD(Travest, G_BTL_F2),
      MC14_FIELD(Travest, G_BTL_INS),
      MC14_FIELD(Travest, G_BTL_ENT),
      MC14_FIELD(Travest, G_BTL_DEL),
      MC14_FIELD(Travest, G_BTL_IMP),
      MC14_FIELD(Travest, G_BTL_COPIE),
      MC14_FIELD(Travest, G_BTL_MODGLOB),
      MC14_FIELD(Travest, LS_Bt_Créer),
  });
  return m;
}

}  // namespace MorielCommuns14

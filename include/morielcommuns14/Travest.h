// Button indexes and key codes of the list windows, and the descriptor of their create button.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/Compta7_8.h>  // buttonDescriptor
#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT Travest final : public Dispatch<Travest> {
 public:
  int16_t PC_IndexBt_Insere = 150;
  int16_t PC_IndexBt_Suppression = 151;
  int16_t PC_IndexBt_Note = 152;
  int16_t PC_IndexBt_Pref = 153;
  int16_t G_BTL_DEPLAC = -1;
  int16_t G_BTL_ESC = 0;
  int16_t G_BTL_F2 = 1;
  int16_t G_BTL_INS = 1;
  int16_t G_BTL_ENT = 2;
  int16_t G_BTL_DEL = 3;
  int16_t G_BTL_IMP = 4;
  int16_t G_BTL_COPIE = 5;
  int16_t G_BTL_MODGLOB = 8;
  // Built once, with the fixed flag 1 and the Insert key (virtual-key code 45).
  String LS_Bt_Créer = buttonDescriptor(1, u"&Créer", u"Ins", 45);

  static const Members& members();
};

}  // namespace MorielCommuns14

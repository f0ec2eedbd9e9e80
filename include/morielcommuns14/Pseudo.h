// Pseudo-button indexes.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Each object carries its own writable button indexes; G_BT_ESC and G_BTL_Valide share 0, so the
// number alone is ambiguous.
class MC14_EXPORT Pseudo final : public Dispatch<Pseudo> {
 public:
  int16_t G_BT_ESC = 0;
  int16_t G_BT_F2 = 1;
  int16_t G_BTL_Valide = 0;

  static const Members& members();
};

}  // namespace MorielCommuns14

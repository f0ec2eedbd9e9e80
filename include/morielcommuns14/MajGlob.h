// Action codes of the global update window.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Numbers the actions from -2 to 6 without a gap or a duplicate. Zero is PC_FMG_Quitter, so a
// zero-initialised code reads as that action, not as "none".
class MC14_EXPORT MajGlob final : public Dispatch<MajGlob> {
 public:
  int16_t PC_FMG_Activate = -2;
  int16_t PC_FMG_Load = -1;
  int16_t PC_FMG_Quitter = 0;
  int16_t PC_FMG_MajAuto = 1;
  int16_t PC_FMG_MajManuel = 2;
  int16_t PC_FMG_Prec = 3;
  int16_t PC_FMG_Suiv = 4;
  int16_t PC_FMG_Recherche = 5;
  int16_t PC_FMG_TraiteID = 6;

  static const Members& members();
};

}  // namespace MorielCommuns14

// Extra specific fields: letter modes, list name, table prefix and icon indexes.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT RubSupSpec final : public Dispatch<RubSupSpec> {
 public:
  int16_t C_FirstLetter = 1;
  int16_t C_AllLetter = 2;
  int16_t C_FreeLetter = 3;
  String PC_LISTE_RUBSUPSPEC = u"RUBSUPSPEC";
  String PC_PrefixeTableSup = u"Sup_";
  int16_t PC_Ico_Dernier = 1;
  int16_t PC_Ico_Vide = 2;
  int16_t PC_Ico_Moins = 3;
  int16_t PC_Ico_Plus = 4;

  static const Members& members();
};

}  // namespace MorielCommuns14

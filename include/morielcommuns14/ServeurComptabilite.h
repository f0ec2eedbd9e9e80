// Link codes of the accounting server.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT ServeurComptabilite final : public Dispatch<ServeurComptabilite> {
 public:
  // All four codes are 0 in the suite.
  int16_t HLP_LIENOUVRE = 0;
  int16_t HLP_LIENOUVRED = 0;
  int16_t HLP_LIENSHELL = 0;
  int16_t HLP_FIN = 0;

  static const Members& members();
};

}  // namespace MorielCommuns14

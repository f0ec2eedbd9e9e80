// Integration step and first version number.
#pragma once
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class IntegrationDefautCls final : public Dispatch<IntegrationDefautCls> {
 public:
  int16_t pas = 5;
  int16_t Vers1 = 1000;

  static const Members& members();
};

}  // namespace MorielCommuns14

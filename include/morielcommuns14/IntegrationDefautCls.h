// Integration step and first version number.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT IntegrationDefautCls final : public Dispatch<IntegrationDefautCls> {
 public:
  int16_t pas = 5;
  int16_t Vers1 = 1000;

  static const Members& members();
};

}  // namespace MorielCommuns14

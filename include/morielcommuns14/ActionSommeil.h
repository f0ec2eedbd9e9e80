// User-right numbers.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Gives each instance its own writable copy of three fixed numbers, so assigning to one changes
// that object alone.
class MC14_EXPORT ActionSommeil final : public Dispatch<ActionSommeil> {
 public:
  int16_t DROIT_ELEMARIMP = 29;
  int16_t DROIT_ELEMOUVIMP = 34;
  int16_t DROIT_ELEMENTIMP = 69;

  static const Members& members();
};

}  // namespace MorielCommuns14

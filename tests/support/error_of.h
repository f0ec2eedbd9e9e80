// The automation error number a call raises, for tests that compare numbers in tables.
#pragma once
#include <cstdint>

#include <morielcommuns14/error.h>

namespace mc14test {

// The number of the AutomationError that f raises, or 0 when it returns normally.
template <class F>
int32_t errorOf(F&& f) {
  try {
    f();
  } catch (const MorielCommuns14::AutomationError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace mc14test

// The shared numeric service that the rate getters of StructTVA and StructTVADoc go through.
//
// A rate getter never returns its stored double directly: it hands (stored, 2) to the service's
// operation and returns what comes back. The service lives outside the descriptors so that a suite can
// plug in its own rounding rules.
//
// Threading: each thread has its own instance, created by the factory the first time that thread needs
// one and kept for the thread's life. The factory itself is process-wide. Replacing it (from any
// thread) makes every thread drop its instance and create a new one from the new factory at its next
// call, so a replacement takes effect everywhere; the calling thread's instance is dropped at once.
// Factories may be called from several threads at the same time and must allow that.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <functional>
#include <memory>

namespace MorielCommuns14 {

class MC14_EXPORT NumericService {
 public:
  virtual ~NumericService();
  // Report failures by throwing AutomationError; the caller receives that error unchanged.
  virtual double operation(double value, int16_t digits) = 0;
};

// Creates one thread's instance. It may throw AutomationError, and returning null counts as failing
// to create the service (error 429); either way the caller's getter fails and the next call tries again.
using NumericServiceFactory = std::function<std::unique_ptr<NumericService>()>;

// Replace the factory; an empty one restores the default service.
MC14_EXPORT void setNumericServiceFactory(NumericServiceFactory factory);

// The default service: rounds half away from zero to `digits` decimals, on the shortest decimal text
// that reads back as the same double (so 2.675 gives 2.68 although its binary value lies just below).
// Negative digits round to tens, hundreds and so on; NaN and infinities come back unchanged.
MC14_EXPORT std::unique_ptr<NumericService> makeDefaultNumericService();

// This thread's instance (created on first use) applied to (value, digits).
MC14_EXPORT double callNumericService(double value, int16_t digits);

}  // namespace MorielCommuns14

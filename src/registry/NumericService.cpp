#include <morielcommuns14/NumericService.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <mutex>
#include <string>

#include <morielcommuns14/error.h>

#include "platform/platform.h"

namespace MorielCommuns14 {

NumericService::~NumericService() = default;

namespace {

// Rounds on the decimal text rather than on the binary value: 2.675 is stored as 2.67499999...,
// which binary rounding would take down, but every client that typed 2.675 expects 2.68.
double roundHalfAwayOnDecimal(double value, int16_t digits) {
  if (!std::isfinite(value) || value == 0) return value;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string text(buf, res.ptr);  // "d.ddde+XX": the shortest text that reads back as the value
  size_t e = text.find('e');
  std::string mant = text.substr(0, e);
  // from_chars rather than stoi: it takes no '+' sign, but it throws nothing and instantiates no
  // libstdc++ template that an unoptimised build would export from the library.
  int exponent = 0;
  const char* first = text.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, text.data() + text.size(), exponent);
  std::string ds;
  for (char c : mant)
    if (c != '.') ds += c;
  // ds[i] has the place value 10^(exponent - i); keep the places down to 10^-digits.
  long keep = static_cast<long>(exponent) + 1 + digits;
  if (keep >= static_cast<long>(ds.size())) return value;
  bool up;
  if (keep < 0) {
    up = false;  // the first dropped digit lies below the half unit
  } else {
    up = ds[static_cast<size_t>(keep)] >= '5';
    ds.resize(static_cast<size_t>(keep));
  }
  if (keep <= 0) ds.clear();
  if (up) {
    long i = static_cast<long>(ds.size()) - 1;
    while (i >= 0 && ds[static_cast<size_t>(i)] == '9') ds[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++ds[static_cast<size_t>(i)];
    } else {
      ds.insert(ds.begin(), '1');
      ++exponent;
    }
  }
  if (ds.empty()) return std::copysign(0.0, value);
  std::string out = std::string(value < 0 ? "-" : "") + ds[0];
  if (ds.size() > 1) out += "." + ds.substr(1);
  out += "e" + std::to_string(exponent);
  double result = 0;
  std::from_chars(out.data(), out.data() + out.size(), result);
  return result;
}

class DefaultNumericService final : public NumericService {
 public:
  double operation(double value, int16_t digits) override { return roundHalfAwayOnDecimal(value, digits); }
};

// The factory is process-wide; the generation tells each thread that its instance came from an older
// factory and must be replaced.
std::mutex factoryMutex;
NumericServiceFactory currentFactory;  // empty: the default service
std::atomic<uint64_t> factoryGeneration{1};

struct ThreadInstance {
  std::unique_ptr<NumericService> service;
  uint64_t generation = 0;
};
// Made at the thread's first use and released at its end through the platform layer (a thread_local
// object's destructor is not safe on every platform).
thread_local ThreadInstance* threadInstancePointer = nullptr;

ThreadInstance& threadInstance() {
  if (threadInstancePointer == nullptr) {
    auto owned = std::make_unique<ThreadInstance>();
    platform::atThreadExit([](void* p) { delete static_cast<ThreadInstance*>(p); }, owned.get());
    threadInstancePointer = owned.release();
  }
  return *threadInstancePointer;
}

}  // namespace

std::unique_ptr<NumericService> makeDefaultNumericService() { return std::make_unique<DefaultNumericService>(); }

void setNumericServiceFactory(NumericServiceFactory factory) {
  {
    std::lock_guard lock(factoryMutex);
    currentFactory = std::move(factory);
    factoryGeneration.fetch_add(1);
  }
  ThreadInstance& instance = threadInstance();
  instance.service.reset();
  instance.generation = 0;
}

double callNumericService(double value, int16_t digits) {
  ThreadInstance& instance = threadInstance();
  uint64_t generation = factoryGeneration.load();
  if (!instance.service || instance.generation != generation) {
    instance.service.reset();
    NumericServiceFactory factory;
    {
      std::lock_guard lock(factoryMutex);
      factory = currentFactory;
      generation = factoryGeneration.load();
    }
    std::unique_ptr<NumericService> created = factory ? factory() : makeDefaultNumericService();
    if (!created) raise(err::CannotCreateObject);
    instance.service = std::move(created);
    instance.generation = generation;
  }
  return instance.service->operation(value, digits);
}

}  // namespace MorielCommuns14

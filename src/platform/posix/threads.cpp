// Calls at a thread's end through the C++ runtime's own thread_local destructors.
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace MorielCommuns14::platform {
namespace {

struct ExitCalls {
  std::vector<std::pair<void (*)(void*), void*>> calls;
  ~ExitCalls() {
    while (!calls.empty()) {
      const auto [fn, arg] = calls.back();
      calls.pop_back();
      fn(arg);
    }
  }
};
thread_local ExitCalls exitCalls;

}  // namespace

void atThreadExit(void (*fn)(void*), void* arg) { exitCalls.calls.emplace_back(fn, arg); }

}  // namespace MorielCommuns14::platform

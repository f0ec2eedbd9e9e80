// Calls at a thread's end through a fiber-local slot: the system calls its callback when the thread ends,
// before the toolchain frees the thread's thread_local storage, and for every thread when the slot is
// freed (at the module's unload or the process's end).
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/windows/wide.h"

namespace MorielCommuns14::platform {
namespace {

using ExitCalls = std::vector<std::pair<void (*)(void*), void*>>;

void WINAPI runExitCalls(void* value) {
  auto* calls = static_cast<ExitCalls*>(value);
  if (calls == nullptr) return;
  while (!calls->empty()) {
    const auto [fn, arg] = calls->back();
    calls->pop_back();
    fn(arg);
  }
  delete calls;
}

// Freed with the module, so that no thread ends later through a callback that is no longer mapped.
struct Slot {
  DWORD index = ::FlsAlloc(&runExitCalls);
  ~Slot() {
    if (index != FLS_OUT_OF_INDEXES) ::FlsFree(index);
  }
};

}  // namespace

void atThreadExit(void (*fn)(void*), void* arg) {
  static Slot slot;
  if (slot.index == FLS_OUT_OF_INDEXES) return;  // nothing runs at the end: what it would release stays
  auto* calls = static_cast<ExitCalls*>(::FlsGetValue(slot.index));
  if (calls == nullptr) {
    calls = new ExitCalls;
    if (!::FlsSetValue(slot.index, calls)) {
      delete calls;
      return;
    }
  }
  calls->emplace_back(fn, arg);
}

}  // namespace MorielCommuns14::platform

#include "services/SpellEngine.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>

#include <morielcommuns14/error.h>

namespace MorielCommuns14::detail {
namespace {

constexpr const char* kEngineFile = "libssce4232.so";

constexpr std::array<const char*, static_cast<size_t>(SpellEntry::Count)> kEntryNames = {
#define MC14_SPELL_ENTRY_NAME(name, result, params) "SSCE_" #name,
    SSCE4232_ENTRIES(MC14_SPELL_ENTRY_NAME)
#undef MC14_SPELL_ENTRY_NAME
};

std::mutex gMutex;
void* gHandle = nullptr;           // guarded by gMutex
std::string gOverride;             // guarded by gMutex; empty: the usual search
std::array<std::atomic<void*>, kEntryNames.size()> gEntries{};

bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// The directory this library was loaded from, so that an engine installed beside it wins.
std::string libraryDir() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&setSpellEngineForTesting), &info) == 0 || info.dli_fname == nullptr) return {};
  std::string_view file = info.dli_fname;
  auto slash = file.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(file.substr(0, slash));
}

void* openOrRaise(const std::string& path) {
  if (!fileExists(path)) raise(err::FileNotFound);
  void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) raise(err::DllLoadError);
  return h;
}

void* loadEngine() {
  if (!gOverride.empty()) return openOrRaise(gOverride);
  std::string dir = libraryDir();
  if (!dir.empty()) {
    std::string beside = dir + "/" + kEngineFile;
    if (fileExists(beside)) return openOrRaise(beside);
  }
  if (void* h = ::dlopen(kEngineFile, RTLD_NOW | RTLD_LOCAL)) return h;
  // The loader words a search that found nothing as "<name>: cannot open shared object file"; any
  // other failure (a damaged file, a missing dependency, which the loader names instead) means the
  // engine was found but could not be loaded.
  const char* why = ::dlerror();
  std::string notFound = std::string(kEngineFile) + ": cannot open shared object file";
  if (why != nullptr && std::strncmp(why, notFound.c_str(), notFound.size()) == 0) raise(err::FileNotFound);
  raise(err::DllLoadError);
}

}  // namespace

void* spellEntry(SpellEntry e) {
  auto i = static_cast<size_t>(e);
  if (void* p = gEntries[i].load(std::memory_order_acquire)) return p;
  std::lock_guard lock(gMutex);
  if (void* p = gEntries[i].load(std::memory_order_relaxed)) return p;
  if (gHandle == nullptr) gHandle = loadEngine();
  void* p = ::dlsym(gHandle, kEntryNames[i]);
  if (p == nullptr) raise(err::EntryPointNotFound);
  gEntries[i].store(p, std::memory_order_release);
  return p;
}

const char* spellEntryName(SpellEntry e) { return kEntryNames[static_cast<size_t>(e)]; }

void setSpellEngineForTesting(const std::string& path) {
  std::lock_guard lock(gMutex);
  // The previous engine stays mapped: a test may still hold pointers into it.
  gHandle = nullptr;
  gOverride = path;
  for (auto& entry : gEntries) entry.store(nullptr, std::memory_order_release);
}

}  // namespace MorielCommuns14::detail

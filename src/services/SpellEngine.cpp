#include "services/SpellEngine.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string_view>

#include <morielcommuns14/error.h>

#include "platform/platform.h"

namespace MorielCommuns14::detail {
namespace {

const std::string kEngineFile = platform::sharedLibraryFileName("ssce4232");

constexpr std::array<const char*, static_cast<size_t>(SpellEntry::Count)> kEntryNames = {
#define MC14_SPELL_ENTRY_NAME(name, result, params) "SSCE_" #name,
    SSCE4232_ENTRIES(MC14_SPELL_ENTRY_NAME)
#undef MC14_SPELL_ENTRY_NAME
};

std::mutex gMutex;
void* gHandle = nullptr;           // guarded by gMutex
std::string gOverride;             // guarded by gMutex; empty: the usual search
std::array<std::atomic<void*>, kEntryNames.size()> gEntries{};

bool fileExists(const std::string& path) { return platform::fileFacts(path).exists; }

// The directory this library was loaded from, so that an engine installed beside it wins.
std::string libraryDir() {
  const std::string file = platform::modulePath(reinterpret_cast<const void*>(&setSpellEngineForTesting));
  const auto slash = file.find_last_of(platform::pathSeparators());
  return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

void* openOrRaise(const std::string& path) {
  if (!fileExists(path)) raise(err::FileNotFound);
  platform::LibraryError why;
  void* h = platform::openLibrary(path, why);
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
  platform::LibraryError why;
  if (void* h = platform::openLibrary(kEngineFile, why)) return h;
  // A search that found nothing is a missing file; any other failure (a damaged file, a missing
  // dependency) means the engine was found but could not be loaded.
  raise(why.notFound ? err::FileNotFound : err::DllLoadError);
}

}  // namespace

void* spellEntry(SpellEntry e) {
  auto i = static_cast<size_t>(e);
  if (void* p = gEntries[i].load(std::memory_order_acquire)) return p;
  std::lock_guard lock(gMutex);
  if (void* p = gEntries[i].load(std::memory_order_relaxed)) return p;
  if (gHandle == nullptr) gHandle = loadEngine();
  void* p = platform::findSymbol(gHandle, kEntryNames[i]);
  if (p == nullptr) raise(err::EntryPointNotFound);
  gEntries[i].store(p, std::memory_order_release);
  return p;
}

void setSpellEngineForTesting(const std::string& path) {
  std::lock_guard lock(gMutex);
  // The previous engine stays mapped: a test may still hold pointers into it.
  gHandle = nullptr;
  gOverride = path;
  for (auto& entry : gEntries) entry.store(nullptr, std::memory_order_release);
}

}  // namespace MorielCommuns14::detail

// Exported entry points: class factories, unloading and registration into a registry store file.
#include <morielcommuns14/entry.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <morielcommuns14/error.h>

#include "frame/registration.h"
#include "platform/platform.h"

namespace MorielCommuns14 {

namespace {

std::atomic<int64_t> gFactories{0};
std::atomic<int64_t> gLocks{0};
// The store's path, and the lock that keeps one registration's read-modify-write from meeting another's
// or a change of the path.
std::mutex gStoreMutex;
std::string gStorePath;

// The one registration list (the Windows server's and its installer's) as the store's lines,
// "HKCR\key<TAB>value", a named value as the last part of its key's path; a key that only holds others
// is implied by them.
std::vector<std::pair<std::string, std::string>> storeEntries() {
  std::string server = platform::modulePath(reinterpret_cast<const void*>(&DllRegisterServer));
  server = server.empty() ? platform::sharedLibraryFileName("MorielCommuns14") : platform::canonicalPath(server);
  const RegistrationTarget target{server, std::string(platform::typeLibraryPlatform()), true};
  std::vector<std::pair<std::string, std::string>> out;
  for (const RegistryEntry& e : registrationEntries(target)) {
    if (e.keyOnly) continue;
    out.emplace_back("HKCR\\" + e.key + (e.name.empty() ? "" : "\\" + e.name), e.value);
  }
  return out;
}

bool readStore(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return true;  // a store that does not exist yet is empty
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return !in.bad();
}

// Written whole beside the store and moved over it: a failure at any step leaves the old store and no
// temporary file.
bool writeStore(const std::string& path, const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& l : lines) data += l + '\n';
  return platform::replaceFile(path, path + ".tmp", {data});
}

std::string keyOf(const std::string& line) { return line.substr(0, line.find('\t')); }

}  // namespace

std::vector<std::string> registryStoreLines() {
  std::vector<std::string> lines;
  for (const auto& [k, v] : storeEntries()) lines.push_back(k + '\t' + v);
  return lines;
}

ClassFactory::ClassFactory(const ClassInfo& info) : info_(info) { ++gFactories; }
ClassFactory::~ClassFactory() { --gFactories; }
uint32_t ClassFactory::AddRef() { return ++refs_; }
uint32_t ClassFactory::Release() {
  const uint32_t n = --refs_;
  if (n == 0) delete this;
  return n;
}
ObjectRef ClassFactory::CreateInstance() const { return info_.create(); }
// The lock belongs to the server, not to the factory that took it: it outlives the factory.
void ClassFactory::LockServer(bool lock) {
  if (lock) {
    ++gLocks;
  } else {
    int64_t n = gLocks.load();
    while (n > 0 && !gLocks.compare_exchange_weak(n, n - 1)) {
    }
  }
}

}  // namespace MorielCommuns14

using namespace MorielCommuns14;

extern "C" int32_t DllGetClassObject(const Guid* clsid, const Guid* iid, void** ppv) {
  if (ppv == nullptr || clsid == nullptr || iid == nullptr) return hr::Pointer;
  *ppv = nullptr;
  const ClassInfo* info = findClass(*clsid);
  if (info == nullptr) return hr::ClassNotAvailable;
  if (!(*iid == kIID_IClassFactory || *iid == kIID_IUnknown)) return hr::NoInterface;
  *ppv = new ClassFactory(*info);
  return hr::Ok;
}

extern "C" int32_t DllCanUnloadNow(void) {
  return (Object::liveCount() == 0 && gFactories == 0 && gLocks == 0) ? hr::Ok : hr::False;
}

extern "C" void DllSetRegistryStore(const char* path) {
  const std::lock_guard<std::mutex> lock(gStoreMutex);
  gStorePath = path != nullptr ? path : "";
}

extern "C" int32_t DllRegisterServer(void) {
  const std::lock_guard<std::mutex> lock(gStoreMutex);
  if (gStorePath.empty()) return hr::RegistrationClass;
  std::vector<std::string> lines;
  if (!readStore(gStorePath, lines)) return hr::RegistrationClass;
  const auto entries = storeEntries();
  std::map<std::string, std::string> ours(entries.begin(), entries.end());
  // Replace our keys where they stand, append the others in registration order.
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (!ours.contains(keyOf(l))) out.push_back(l);
  for (const auto& [k, v] : entries) out.push_back(k + '\t' + v);
  return writeStore(gStorePath, out) ? hr::Ok : hr::RegistrationClass;
}

extern "C" int32_t DllUnregisterServer(void) {
  const std::lock_guard<std::mutex> lock(gStoreMutex);
  if (gStorePath.empty()) return hr::RegistrationClass;
  std::vector<std::string> lines;
  if (!readStore(gStorePath, lines)) return hr::RegistrationClass;
  const auto entries = storeEntries();
  std::map<std::string, std::string> ours(entries.begin(), entries.end());
  std::vector<std::string> out;
  for (const auto& l : lines) {
    const auto tab = l.find('\t');
    auto it = ours.find(keyOf(l));
    // Only the entries registration wrote, with the values it wrote.
    if (it != ours.end() && tab != std::string::npos && l.substr(tab + 1) == it->second) continue;
    out.push_back(l);
  }
  return writeStore(gStorePath, out) ? hr::Ok : hr::RegistrationClass;
}

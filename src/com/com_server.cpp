// The server's entry points with the platform's contracts: class factories for the catalogue's classes,
// unloading, and registration of the classes, their interfaces and the embedded type library.
#include "com/com_face.h"

#include <olectl.h>

#include <mutex>
#include <new>
#include <string>
#include <vector>

#include <morielcommuns14/error.h>

#include "frame/registration.h"
#include "platform/platform.h"

namespace MorielCommuns14::com {

namespace {

HMODULE gModule = nullptr;

const ClassInfo* classOf(REFCLSID clsid) {
  for (const auto& c : classes())
    if (IsEqualGUID(toGUID(c.clsid), clsid)) return &c;
  return nullptr;
}

std::wstring wide(std::string_view utf8) {
  const String s = fromUtf8(utf8);
  return std::wstring(s.begin(), s.end());
}

std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module(), path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

class Factory final : public SingleInterface<Factory, IClassFactory, IID_IClassFactory> {
 public:
  explicit Factory(const ClassInfo& info) : info_(info) {}

  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    IDispatch* d = nullptr;
    try {
      d = wrap(info_.create());
    } catch (const AutomationError& e) {
      return reportError(e.number(), e.description(), &info_, nullptr);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    const HRESULT hr = d->QueryInterface(riid, ppv);
    d->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    lockServer(lock != FALSE);
    return S_OK;
  }

 private:
  const ClassInfo& info_;
};

// ---- registration ---------------------------------------------------------------------------

struct Entry {
  std::wstring key;
  std::wstring name;  // empty: the key's default value
  std::wstring value;
  bool keyOnly;
};

std::string narrow(const std::wstring& text) { return toUtf8(String(text.begin(), text.end())); }

// The catalogue's entries for the server at `server`, parents before children. Machine-wide, the
// platform's RegisterTypeLib writes the type library's keys; for one user they are written here, as
// that call writes for the whole machine.
std::vector<Entry> registrationEntries(const std::wstring& server, bool typeLibraryKeys) {
  RegistrationTarget target;
  target.server = narrow(server);
  target.typeLibPlatform = std::string(platform::typeLibraryPlatform());
  target.typeLibraryKeys = typeLibraryKeys;
  std::vector<Entry> out;
  for (const auto& e : MorielCommuns14::registrationEntries(target))
    out.push_back({wide(e.key), wide(e.name), wide(e.value), e.keyOnly});
  return out;
}

bool setValue(HKEY root, const Entry& e) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, e.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  LONG r = ERROR_SUCCESS;
  if (!e.keyOnly) {
    const auto bytes = static_cast<DWORD>((e.value.size() + 1) * sizeof(wchar_t));
    r = RegSetValueExW(key, e.name.empty() ? nullptr : e.name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(e.value.c_str()), bytes);
  }
  RegCloseKey(key);
  return r == ERROR_SUCCESS;
}

// Deletes a key only when nothing but what we wrote is left in it; a parent we only created goes only
// when it is empty.
void removeKey(HKEY root, const Entry& e) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(root, e.key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return;
  DWORD subkeys = 0, values = 0;
  const LONG r = RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                                  nullptr, nullptr);
  RegCloseKey(k);
  if (r == ERROR_SUCCESS && subkeys == 0 && (!e.keyOnly || values == 0)) RegDeleteKeyW(root, e.key.c_str());
}

void unregisterEntries(HKEY root, const std::vector<Entry>& entries) {
  // Named values first, then keys children before parents.
  for (const auto& e : entries) {
    if (e.name.empty()) continue;
    HKEY k = nullptr;
    if (RegOpenKeyExW(root, e.key.c_str(), 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS) {
      RegDeleteValueW(k, e.name.c_str());
      RegCloseKey(k);
    }
  }
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->name.empty()) continue;
    removeKey(root, *it);
  }
}

HRESULT registerEntries(HKEY root, const std::vector<Entry>& entries) {
  for (const auto& e : entries)
    if (!setValue(root, e)) return SELFREG_E_CLASS;
  return S_OK;
}

// One user's classes root: what that user registers overrides the machine's and needs no
// administrator.
class UserClasses {
 public:
  // Removal only opens it: nothing to remove where it does not exist.
  explicit UserClasses(bool create) {
    const LONG r = create ? RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS,
                                            nullptr, &key_, nullptr)
                          : RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, KEY_ALL_ACCESS, &key_);
    if (r != ERROR_SUCCESS) key_ = nullptr;
  }
  ~UserClasses() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  UserClasses(const UserClasses&) = delete;
  UserClasses& operator=(const UserClasses&) = delete;
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

bool isUserScope(const wchar_t* command) {
  return command != nullptr && CompareStringOrdinal(command, -1, L"user", -1, TRUE) == CSTR_EQUAL;
}
bool isMachineScope(const wchar_t* command) {
  return command == nullptr || *command == L'\0' || CompareStringOrdinal(command, -1, L"machine", -1, TRUE) == CSTR_EQUAL;
}

SYSKIND sysKind() { return sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32; }

}  // namespace

GUID toGUID(const Guid& g) {
  GUID out;
  out.Data1 = (uint32_t{g.bytes[0]} << 24) | (uint32_t{g.bytes[1]} << 16) | (uint32_t{g.bytes[2]} << 8) | g.bytes[3];
  out.Data2 = static_cast<uint16_t>((g.bytes[4] << 8) | g.bytes[5]);
  out.Data3 = static_cast<uint16_t>((g.bytes[6] << 8) | g.bytes[7]);
  for (size_t i = 0; i < 8; ++i) out.Data4[i] = g.bytes[8 + i];
  return out;
}

Guid fromGUID(const GUID& g) {
  Guid out;
  const uint32_t d1 = g.Data1;
  out.bytes = {static_cast<uint8_t>(d1 >> 24), static_cast<uint8_t>(d1 >> 16), static_cast<uint8_t>(d1 >> 8),
               static_cast<uint8_t>(d1), static_cast<uint8_t>(g.Data2 >> 8), static_cast<uint8_t>(g.Data2),
               static_cast<uint8_t>(g.Data3 >> 8), static_cast<uint8_t>(g.Data3)};
  for (size_t i = 0; i < 8; ++i) out.bytes[8 + i] = g.Data4[i];
  return out;
}

HMODULE module() {
  if (gModule == nullptr)
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&module), &gModule);
  return gModule;
}

ITypeLib* typeLibrary() {
  static ITypeLib* lib = [] {
    ITypeLib* l = nullptr;
    const std::wstring path = modulePath();
    if (path.empty() || FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &l))) return static_cast<ITypeLib*>(nullptr);
    return l;
  }();
  return lib;
}

}  // namespace MorielCommuns14::com

using namespace MorielCommuns14;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  const ClassInfo* info = com::classOf(clsid);
  if (info == nullptr) return CLASS_E_CLASSNOTAVAILABLE;
  auto* f = new (std::nothrow) com::Factory(*info);
  if (f == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = f->QueryInterface(riid, ppv);
  f->Release();
  return hr;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow(void) {
  return (Object::liveCount() == 0 && com::liveComObjects() == 0 && com::serverLocks() == 0) ? S_OK : S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer(void) {
  const std::wstring path = com::modulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  try {
    const HRESULT hr = com::registerEntries(HKEY_CLASSES_ROOT, com::registrationEntries(path, false));
    if (FAILED(hr)) return hr;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  ITypeLib* lib = nullptr;
  if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib))) return SELFREG_E_TYPELIB;
  const HRESULT hr = RegisterTypeLib(lib, const_cast<OLECHAR*>(path.c_str()), nullptr);
  lib->Release();
  return SUCCEEDED(hr) ? S_OK : SELFREG_E_TYPELIB;
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer(void) {
  const GUID libId = com::toGUID(typeLibrary().guid);
  // The type library's keys (and the interface keys it wrote) go first; then our own.
  UnRegisterTypeLib(libId, 1, 0, 0, com::sysKind());
  try {
    com::unregisterEntries(HKEY_CLASSES_ROOT, com::registrationEntries(com::modulePath(), false));
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// regsvr32 /n /i:user registers for the current user alone (HKCU\Software\Classes), with no administrator
// rights and nothing written for the machine; /u /n /i:user removes it. "machine" or nothing is the
// machine-wide registration.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR command) {
  if (com::isMachineScope(command)) return install ? DllRegisterServer() : DllUnregisterServer();
  if (!com::isUserScope(command)) return E_INVALIDARG;
  const std::wstring path = com::modulePath();
  if (path.empty()) return SELFREG_E_CLASS;
  const com::UserClasses root(install != FALSE);
  if (root.get() == nullptr) return install ? SELFREG_E_CLASS : S_OK;
  try {
    const auto entries = com::registrationEntries(path, true);
    if (!install) {
      com::unregisterEntries(root.get(), entries);
      return S_OK;
    }
    const HRESULT hr = com::registerEntries(root.get(), entries);
    // Half a registration is worse than none.
    if (FAILED(hr)) com::unregisterEntries(root.get(), entries);
    return hr;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

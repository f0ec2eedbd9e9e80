// The benchmark's peer server: the members of peer.idl written as plain C++ on their vtable, and an
// IDispatch that does nothing itself but hand names and calls to the embedded type library, the way
// servers built on the platform's tools usually do. Its late-bound calls cost what the platform's
// ITypeInfo::Invoke costs, which is what the server's own IDispatch is measured against.
#include <windows.h>
#include <oaidl.h>
#include <ocidl.h>
#include <oleauto.h>
#include <olectl.h>

#include <atomic>
#include <new>
#include <string>

#include "peer.h"

namespace {

// Set by DllMain on process attach. With a null handle GetModuleFileNameW would give the path of
// the host executable, so both the type library load and the registration depend on it.
HMODULE gModule = nullptr;
// Live Peer objects. Together with gLocks it decides whether DllCanUnloadNow lets COM unload the
// DLL.
std::atomic<long> gObjects{0};
std::atomic<long> gLocks{0};
const wchar_t kProgId[] = L"MC14BenchPeer.Peer";

// Loads the type library embedded in this DLL, or gives null on failure. REGKIND_NONE keeps the
// load from writing to the registry; DllRegisterServer does that separately. The caller releases
// the result.
ITypeLib* loadOwnLibrary() {
  wchar_t path[MAX_PATH];
  if (GetModuleFileNameW(gModule, path, MAX_PATH) == 0) return nullptr;
  ITypeLib* lib = nullptr;
  return SUCCEEDED(LoadTypeLibEx(path, REGKIND_NONE, &lib)) ? lib : nullptr;
}

// Both kinds of client end in the same member functions: an early-bound one calls the vtable slot
// directly, a late-bound one goes through Invoke, where the type information unpacks the arguments
// and calls that slot. The object owns its strings and one reference on info_.
class Peer final : public IPeer {
 public:
  Peer() { ++gObjects; }
  ~Peer() {
    SysFreeString(valdrin_);
    for (BSTR& s : delivery_) SysFreeString(s);
    // Null when init failed, as the object is then destroyed without type information.
    if (info_) info_->Release();
    --gObjects;
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Must succeed before the object is handed out: the IDispatch methods use info_ without a null
  // test.
  HRESULT init() {
    ITypeLib* lib = loadOwnLibrary();
    if (lib == nullptr) return TYPE_E_CANTLOADLIBRARY;
    const HRESULT hr = lib->GetTypeInfoOfGuid(IID_IPeer, &info_);
    lib->Release();
    return hr;
  }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IPeer) {
      *ppv = static_cast<IPeer*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is kept in a local because the object may be gone by the time it is returned.
    const ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

  STDMETHODIMP GetTypeInfoCount(UINT* n) override {
    if (n == nullptr) return E_POINTER;
    *n = 1;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
    if (out == nullptr) return E_POINTER;
    if (index != 0) return DISP_E_BADINDEX;
    // The caller gets a reference of its own; info_ keeps the one that the destructor releases.
    info_->AddRef();
    *out = info_;
    return S_OK;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return info_->GetIDsOfNames(names, count, ids);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                      UINT* argErr) override {
    // The type information calls through the vtable of the pointer it is given, so this must be
    // the IPeer pointer that info_ describes.
    return info_->Invoke(static_cast<IPeer*>(this), id, flags, params, result, excep, argErr);
  }

  // The members, doing what the server's do for the arguments the benchmark passes.
  STDMETHODIMP get_MIM_BACKGROUND(LONG* out) override {
    if (out == nullptr) return E_POINTER;
    *out = 2;
    return S_OK;
  }
  // The caller owns the copy and frees it with SysFreeString. Copying by length keeps any embedded
  // NUL.
  STDMETHODIMP get_C_VALDRIN(BSTR* out) override {
    if (out == nullptr) return E_POINTER;
    *out = SysAllocStringLen(valdrin_, SysStringLen(valdrin_));
    return *out || valdrin_ == nullptr ? S_OK : E_OUTOFMEMORY;
  }
  STDMETHODIMP put_C_VALDRIN(BSTR value) override {
    // Copied before the old text is freed, so a failed allocation leaves the stored value as it
    // was.
    BSTR copy = SysAllocStringLen(value, SysStringLen(value));
    if (copy == nullptr && value != nullptr) return E_OUTOFMEMORY;
    SysFreeString(valdrin_);
    valdrin_ = copy;
    return S_OK;
  }
  STDMETHODIMP GetSpecificPrice(BSTR data, BSTR retailer, DOUBLE* out) override {
    if (out == nullptr) return E_POINTER;
    // No price without both texts; the benchmark passes empty ones.
    *out = SysStringLen(data) == 0 || SysStringLen(retailer) == 0 ? -1.0 : 0.0;
    return S_OK;
  }
  // Keeps copies in parameter order. The benchmark's late-bound call lists its arguments last
  // first, so PARIS, at index 0 there, arrives as city and is stored in delivery_[3], and 75002 in
  // delivery_[2].
  STDMETHODIMP SetDelivery(BSTR address, BSTR complement, BSTR zip, BSTR city, BSTR country) override {
    BSTR in[5] = {address, complement, zip, city, country};
    for (int i = 0; i < 5; ++i) {
      BSTR copy = SysAllocStringLen(in[i], SysStringLen(in[i]));
      SysFreeString(delivery_[i]);
      delivery_[i] = copy;
    }
    return S_OK;
  }
  // Block -1, which the benchmark passes, gives -2 in out. The four Longs must have valid
  // addresses but are left unwritten.
  STDMETHODIMP SSCEVB_GetBlockInfo(SHORT, SHORT block, LONG* length, LONG* size, LONG* position, LONG* words,
                                   SHORT* out) override {
    if (out == nullptr || length == nullptr || size == nullptr || position == nullptr || words == nullptr)
      return E_POINTER;
    // The benchmark asks about a block that does not exist: the engine's answer for one.
    *out = block < 0 ? -2 : 0;
    return S_OK;
  }
  STDMETHODIMP get_Rows(IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    // Balanced by the Release that the benchmark makes on each object it gets.
    AddRef();  // the peer stands in for its own rows
    *out = static_cast<IPeer*>(this);
    return S_OK;
  }

 private:
  // Starts at one, the creator's reference, which CreateInstance gives up at its end.
  std::atomic<ULONG> refs_{1};
  ITypeInfo* info_ = nullptr;
  BSTR valdrin_ = nullptr;
  BSTR delivery_[5] = {};
};

class Factory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // One static factory: its count does not keep the server.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // Peer has no inner IUnknown to delegate from, so it cannot be part of an aggregate.
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* p = new (std::nothrow) Peer();
    if (p == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = p->init();
    if (SUCCEEDED(hr)) hr = p->QueryInterface(riid, ppv);
    // Drops the creator's reference. On success the count goes 1, 2 with QueryInterface, then back
    // to 1 for the client; if init or QueryInterface failed it goes from 1 to 0 and the object
    // deletes itself.
    p->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    lock ? ++gLocks : --gLocks;
    return S_OK;
  }
};
Factory gFactory;

// A GUID in braces takes 38 characters plus the NUL, which fits the 40 here.
std::wstring guidText(REFGUID g) {
  wchar_t text[40];
  StringFromGUID2(g, text, 40);
  return text;
}

// Creates the key, with any missing parents, or opens the existing one, so registering again
// overwrites. A null name sets the key's default value. The size is in bytes and counts the NUL:
// "Apartment" takes (9 + 1) * 2 = 20.
bool setKey(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  HKEY k = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr) != ERROR_SUCCESS)
    return false;
  const LONG r = RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(k);
  return r == ERROR_SUCCESS;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) gModule = instance;
  return TRUE;
}

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (clsid != CLSID_Peer) return CLASS_E_CLASSNOTAVAILABLE;
  return gFactory.QueryInterface(riid, ppv);
}

// S_OK only when no object lives and no lock is held; unloading earlier would leave clients with
// pointers into unmapped code.
extern "C" HRESULT WINAPI DllCanUnloadNow() { return gObjects == 0 && gLocks == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT WINAPI DllRegisterServer() {
  wchar_t path[MAX_PATH];
  if (GetModuleFileNameW(gModule, path, MAX_PATH) == 0) return SELFREG_E_CLASS;
  ITypeLib* lib = loadOwnLibrary();
  if (lib == nullptr) return SELFREG_E_TYPELIB;
  const HRESULT hr = RegisterTypeLib(lib, path, nullptr);
  lib->Release();
  if (FAILED(hr)) return SELFREG_E_TYPELIB;
  const std::wstring clsid = L"CLSID\\" + guidText(CLSID_Peer);
  // The chain stops at the first failed write. The Apartment model suits the benchmark's
  // CoInitialize thread: the object is created in that thread's apartment and called without a
  // proxy.
  const bool ok = setKey(clsid, nullptr, L"MC14BenchPeer Peer") && setKey(clsid + L"\\InprocServer32", nullptr, path) &&
                  setKey(clsid + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
                  setKey(clsid + L"\\ProgID", nullptr, kProgId) &&
                  setKey(std::wstring(kProgId) + L"\\CLSID", nullptr, guidText(CLSID_Peer));
  return ok ? S_OK : SELFREG_E_CLASS;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
  // Takes the subkeys too, so InprocServer32 and ProgID need no calls of their own. The results
  // are not looked at, so keys already absent do not make this fail.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + guidText(CLSID_Peer)).c_str());
  RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
  // The library is registered per platform, so the kind follows the pointer size of this build: 8
  // bytes means SYS_WIN64.
  UnRegisterTypeLib(LIBID_MC14BenchPeer, 1, 0, LOCALE_NEUTRAL, sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32);
  return S_OK;
}

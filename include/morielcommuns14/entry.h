// The library's exported entry points, with the platform's contracts over our own runtime.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <string>
#include <vector>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Result codes of the entry points.
namespace hr {
inline constexpr int32_t Ok = 0;
inline constexpr int32_t False = 1;
inline constexpr int32_t NoInterface = static_cast<int32_t>(0x80004002u);
inline constexpr int32_t Pointer = static_cast<int32_t>(0x80004003u);
inline constexpr int32_t Fail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t ClassNotAvailable = static_cast<int32_t>(0x80040111u);
inline constexpr int32_t RegistrationClass = static_cast<int32_t>(0x80040201u);  // SELFREG_E_CLASS
}  // namespace hr

inline const Guid kIID_IUnknown = guid("{00000000-0000-0000-C000-000000000046}");
inline const Guid kIID_IClassFactory = guid("{00000001-0000-0000-C000-000000000046}");

// What DllGetClassObject hands out: one class's factory, reference-counted by hand like its platform
// counterpart. Locking the server keeps the library loaded.
class MC14_EXPORT ClassFactory {
 public:
  explicit ClassFactory(const ClassInfo& info);
  ~ClassFactory();
  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  uint32_t AddRef();
  uint32_t Release();  // deletes the factory at zero
  ObjectRef CreateInstance() const;
  void LockServer(bool lock);
  const ClassInfo& info() const { return info_; }

 private:
  const ClassInfo& info_;
  uint32_t refs_ = 1;
};

// The lines DllRegisterServer writes into the registry store ("key<TAB>value"), in the order it writes them.
MC14_EXPORT std::vector<std::string> registryStoreLines();

}  // namespace MorielCommuns14

extern "C" {
// clsid and iid point at 16-byte identifiers (MorielCommuns14::Guid); *ppv receives a ClassFactory*.
MC14_EXPORT int32_t DllGetClassObject(const MorielCommuns14::Guid* clsid, const MorielCommuns14::Guid* iid, void** ppv);
// Ok when no object (a predeclared instance included) and no factory is alive and no lock is held.
MC14_EXPORT int32_t DllCanUnloadNow(void);
// Registration writes into, and unregistration removes from, the registry store file named here
// beforehand (a text file of "key<TAB>value" lines; other lines are kept as they are).
MC14_EXPORT void DllSetRegistryStore(const char* path);
MC14_EXPORT int32_t DllRegisterServer(void);
MC14_EXPORT int32_t DllUnregisterServer(void);
}

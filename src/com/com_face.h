// The COM face of the runtime: every runtime object reaches COM clients through one generic wrapper,
// and COM types are converted here and nowhere else.
#pragma once
#include <windows.h>
#include <oaidl.h>
#include <ocidl.h>

#include <atomic>
#include <cstdint>
#include <optional>

#include <morielcommuns14/locale.h>
#include <morielcommuns14/object.h>

#include "com/com_values.h"
#include "frame/vtable_entry.h"

namespace MorielCommuns14::com {

// The wrapper of a runtime object as an AddRef'd IDispatch (null for a null object). An object keeps one
// wrapper, hence one COM identity, while any client holds it.
IDispatch* wrap(const ObjectRef& object);
// The runtime object behind one of our wrappers; null for any other COM object.
ObjectRef unwrap(IUnknown* p);

// A VARIANT type the platform allows: a base type alone, or under VT_BYREF and/or VT_ARRAY.
bool legalVarType(VARTYPE vt);
// An argument's type checked before anything reads its union: a legal type, and at most one level of
// VT_BYREF | VT_VARIANT. DISP_E_BADVARTYPE otherwise.
HRESULT checkArgument(const VARIANT& v);
// Thrown by fromVariant for a type checkArgument refuses, answered DISP_E_BADVARTYPE.
struct BadVarType {};

// VARIANT -> runtime value (by-reference variants read through). A client's own object is held as a
// ForeignObject; a typed array keeps its element type. A multi-dimensional or unreadable array, or a
// subtype the runtime lacks raise error 13; out of range raises 6.
Variant fromVariant(const VARIANT& v);

// A COM object of the client's (not one of ours) that a Variant holds: the interface pointer it gave,
// AddRef'd for as long as the runtime holds it and given back as it came, IDispatch or IUnknown. The
// pointer belongs to the client's apartment: it is handed out only on the thread that gave it.
class ForeignObject final : public Object {
 public:
  ForeignObject(IUnknown* p, bool dispatch);
  ~ForeignObject() override;
  ForeignObject(const ForeignObject&) = delete;
  ForeignObject& operator=(const ForeignObject&) = delete;
  // No members of ours: late binding through the runtime finds none.
  const ClassInfo& classInfo() const override;
  // The pointer, AddRef'd, as VT_DISPATCH or VT_UNKNOWN into an initialised VARIANT; error 5 on
  // another thread than the one it came from.
  void give(VARIANT* out) const;

 private:
  IUnknown* p_;
  bool dispatch_;
  DWORD thread_;
};

// An object argument (through one VT_BYREF) for a parameter of a scalar type: the value of its default
// member (DISPID_VALUE), read in the caller's locale, as the platform's dispatch reads a form control's
// Value; nothing when the argument is no object. Error 13 for an object without a default member,
// BadVarType for a null one.
std::optional<Variant> defaultValueOf(const VARIANT& arg, LCID lcid);

// The conventions of the locale a caller names in IDispatch::Invoke (LOCALE_USER_DEFAULT and the other
// defaults as the platform resolves them), through which every value of the call is converted, in and
// out, as the platform's own dispatch converts them. Each LCID is read from the system once a process:
// callers pass the same few call after call.
UserLocale callerLocale(LCID lcid);
// Runtime value -> VARIANT of the type vt (a base type, not VT_VARIANT), converted by the runtime's
// coercion in the locale given (the target is initialised, not cleared first). Errors 6 and 13 as coerce.
void toVariantAs(const Variant& v, VARTYPE vt, VARIANT& out, const UserLocale& locale);
// Writes a runtime value back through a VT_BYREF argument, coerced in the caller's locale to the type it
// points at; a typed array by reference takes an array of its element type, a variant by reference as
// toVariant gives.
void writeBack(const Variant& value, VARIANT& target, const UserLocale& locale, bool variantArrays = false);

// A runtime error as the automation error HRESULT (0x800A0000 + number) and as the thread's IErrorInfo.
HRESULT reportError(int32_t number, const char* description, const ClassInfo* cls, EXCEPINFO* excep);

// A class's dual interface as early-bound clients see it: a vtable with IDispatch's seven slots, then one
// function per member in slot order: the member's typed entry (frame/vtable_entry.h), or a generic stub
// that decodes its arguments from the member's description where the member has none.
using DualFace = vtable::Face;
const void* const* dualVtable(const ClassInfo& info);

// The server's own module, its path and the type library embedded in it (null when missing; not AddRef'd).
HMODULE module();
ITypeLib* typeLibrary();

// Server-wide counts for DllCanUnloadNow besides the runtime's live objects.
void lockServer(bool lock);
int64_t serverLocks();
int64_t liveComObjects();  // wrappers, enumerators and factories
void comObjectCreated();
void comObjectDestroyed();

// IUnknown for the server's small objects that offer one interface (enumerators, class factories): a
// thread-safe count, and a place in the server's live count while they exist.
template <class Derived, class Interface, const IID& kIid>
class SingleInterface : public Interface {
 public:
  SingleInterface() { comObjectCreated(); }
  ~SingleInterface() { comObjectDestroyed(); }
  SingleInterface(const SingleInterface&) = delete;
  SingleInterface& operator=(const SingleInterface&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == kIid) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG n = --refs_;
    if (n == 0) delete static_cast<Derived*>(this);
    return n;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

inline constexpr int32_t kErrorBase = static_cast<int32_t>(0x800A0000u);

}  // namespace MorielCommuns14::com

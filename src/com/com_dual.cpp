// Early binding: the dual interfaces' vtables. A member's slot holds its typed entry, made by the binding
// from the member's own signature (frame/vtable_entry.h), which takes its native arguments and calls the
// member directly; this file gives those entries the services that need the platform. A member without
// one is served by a stub of dual_thunks.S, which hands its slot number and the caller's arguments, laid
// out in memory, to the dispatcher below: it reads them as the member's description says, calls the
// member through late binding, and stores the result through the retval pointer.
#include "com/com_face.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <morielcommuns14/error.h>

extern "C" const unsigned char mc14_dual_thunks[];

namespace MorielCommuns14::com {

namespace {

constexpr size_t kStubSize = 16;
constexpr size_t kMaxSlots = 1024;
constexpr bool kWin64 = sizeof(void*) == 8;

IDispatch* owner(void* p) { return static_cast<IDispatch*>(static_cast<DualFace*>(p)->owner); }

HRESULT STDMETHODCALLTYPE dualQueryInterface(void* self, REFIID riid, void** ppv) {
  return owner(self)->QueryInterface(riid, ppv);
}
ULONG STDMETHODCALLTYPE dualAddRef(void* self) { return owner(self)->AddRef(); }
ULONG STDMETHODCALLTYPE dualRelease(void* self) { return owner(self)->Release(); }
HRESULT STDMETHODCALLTYPE dualGetTypeInfoCount(void* self, UINT* n) { return owner(self)->GetTypeInfoCount(n); }
HRESULT STDMETHODCALLTYPE dualGetTypeInfo(void* self, UINT i, LCID lcid, ITypeInfo** out) {
  return owner(self)->GetTypeInfo(i, lcid, out);
}
HRESULT STDMETHODCALLTYPE dualGetIDsOfNames(void* self, REFIID riid, LPOLESTR* names, UINT n, LCID lcid, DISPID* ids) {
  return owner(self)->GetIDsOfNames(riid, names, n, lcid, ids);
}
HRESULT STDMETHODCALLTYPE dualInvoke(void* self, DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* excep, UINT* argErr) {
  return owner(self)->Invoke(id, riid, lcid, flags, params, result, excep, argErr);
}

// The VARTYPE of a declared type as it crosses a vtable.
VARTYPE vtOf(const TypeRef& t) {
  switch (t.vt) {
    case VarType::Integer: return VT_I2;
    case VarType::Long: return VT_I4;  // enumerations included
    case VarType::Single: return VT_R4;
    case VarType::Double: return VT_R8;
    case VarType::Currency: return VT_CY;
    case VarType::Date: return VT_DATE;
    case VarType::String: return VT_BSTR;
    case VarType::Boolean: return VT_BOOL;
    case VarType::Byte: return VT_UI1;
    case VarType::Object: return VT_DISPATCH;
    case VarType::Array: return static_cast<VARTYPE>(VT_ARRAY | vtOf(TypeRef{t.element, ""}));
    case VarType::Empty: return VT_EMPTY;
    default: return VT_VARIANT;
  }
}

// Reads the arguments of one call in order, as the platform's calling convention placed them.
class Arguments {
 public:
  Arguments(const unsigned char* base, const double* floats) : p_(base), floats_(floats) { next(sizeof(void*)); }

  // The next argument as a VARIANT that borrows its value (by-reference ones point at the caller's).
  VARIANT read(const ParamDesc& param) {
    VARIANT v;
    VariantInit(&v);
    const VARTYPE vt = vtOf(param.type);
    if (param.byref) {
      V_VT(&v) = static_cast<VARTYPE>(VT_BYREF | vt);
      V_BYREF(&v) = pointer();
      if (V_BYREF(&v) == nullptr) raise(err::InvalidProcedureCall);
      return v;
    }
    V_VT(&v) = vt;
    switch (vt) {
      case VT_I2: V_I2(&v) = static_cast<SHORT>(integer<int32_t>()); break;
      case VT_BOOL: V_BOOL(&v) = static_cast<VARIANT_BOOL>(integer<int32_t>()); break;
      case VT_UI1: V_UI1(&v) = static_cast<BYTE>(integer<int32_t>()); break;
      case VT_I4: V_I4(&v) = integer<int32_t>(); break;
      case VT_R4: V_R4(&v) = floating<float>(); break;
      case VT_R8: V_R8(&v) = floating<double>(); break;
      case VT_DATE: V_DATE(&v) = floating<double>(); break;
      case VT_CY: V_CY(&v).int64 = integer<int64_t>(); break;
      case VT_BSTR: V_BSTR(&v) = static_cast<BSTR>(pointer()); break;
      case VT_DISPATCH: V_DISPATCH(&v) = static_cast<IDispatch*>(pointer()); break;
      case VT_VARIANT:
        // By value: a pointer to the caller's copy on x64, the 16 bytes themselves on x86.
        if constexpr (kWin64) {
          const auto* src = static_cast<const VARIANT*>(pointer());
          if (src == nullptr) raise(err::InvalidProcedureCall);
          std::memcpy(&v, src, sizeof v);
        } else {
          std::memcpy(&v, p_, sizeof v);
          next(sizeof v);
        }
        break;
      default:
        if (vt & VT_ARRAY) {
          V_ARRAY(&v) = static_cast<SAFEARRAY*>(pointer());
          break;
        }
        raise(err::TypeMismatch);
    }
    return v;
  }

  void* pointer() {
    void* p;
    std::memcpy(&p, p_, sizeof p);
    next(sizeof p);
    return p;
  }

  // Bytes taken by the arguments so far, this pointer included (what an x86 callee pops).
  uint32_t bytes() const { return bytes_; }

 private:
  template <class T>
  T integer() {
    T x;
    std::memcpy(&x, p_, sizeof x);
    next(sizeof x);
    return x;
  }
  template <class T>
  T floating() {
    T x;
    // The second to fourth arguments of an x64 call come in xmm1-3 when they are floating point.
    if (kWin64 && index_ >= 1 && index_ <= 3) std::memcpy(&x, &floats_[index_ - 1], sizeof x);
    else std::memcpy(&x, p_, sizeof x);
    next(sizeof x);
    return x;
  }
  void next(size_t size) {
    const size_t step = kWin64 ? 8 : (size + 3) / 4 * 4;
    p_ += step;
    bytes_ += static_cast<uint32_t>(step);
    ++index_;
  }

  const unsigned char* p_;
  const double* floats_;
  size_t index_ = 0;  // the position of the next argument; this is position 0
  uint32_t bytes_ = 0;
};

// An array of VARIANT as the declared element type, for early-bound callers of typed arrays, its
// elements converted by the runtime's coercion in the locale given.
SAFEARRAY* typedArray(SAFEARRAY* from, VARTYPE element, const UserLocale& locale) {
  VARTYPE have = VT_VARIANT;
  if (FAILED(SafeArrayGetVartype(from, &have))) have = VT_VARIANT;
  if (element == VT_VARIANT || have == element) return from;
  if (have != VT_VARIANT) raise(err::TypeMismatch);  // the elements below are read as VARIANTs
  const UINT dims = SafeArrayGetDim(from);
  std::vector<SAFEARRAYBOUND> bounds(dims);
  for (UINT d = 0; d < dims; ++d) {
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(from, d + 1, &lo);
    SafeArrayGetUBound(from, d + 1, &hi);
    bounds[d] = {static_cast<ULONG>(hi - lo + 1), lo};
  }
  SAFEARRAY* to = SafeArrayCreate(element, dims, bounds.data());
  if (to == nullptr) throw std::bad_alloc();
  if (dims == 1) {
    for (LONG i = bounds[0].lLbound; i < bounds[0].lLbound + static_cast<LONG>(bounds[0].cElements); ++i) {
      VARIANT v, c;
      VariantInit(&v);
      VariantInit(&c);
      HRESULT hr = SafeArrayGetElement(from, &i, &v);
      try {
        if (SUCCEEDED(hr)) toVariantAs(fromVariant(v), element, c, locale);
      } catch (...) {
        VariantClear(&v);
        SafeArrayDestroy(to);
        throw;
      }
      if (SUCCEEDED(hr))
        hr = SafeArrayPutElement(to, &i, element == VT_BSTR || element == VT_DISPATCH ? V_BYREF(&c) : &V_NONE(&c));
      VariantClear(&v);
      VariantClear(&c);
      if (FAILED(hr)) {
        SafeArrayDestroy(to);
        raise(err::TypeMismatch);
      }
    }
  }
  SafeArrayDestroy(from);
  return to;
}

// The class a declared object type names, by the name as the type library spells it (found once), or
// else without regard to case.
const ClassInfo* declaredClass(std::string_view name) {
  static const auto byName = [] {
    std::unordered_map<std::string_view, const ClassInfo*> m;
    for (const auto& c : classes()) m.emplace(c.name, &c);
    return m;
  }();
  if (const auto it = byName.find(name); it != byName.end()) return it->second;
  return findClass(fromUtf8(name));
}

// Stores a member's result through the caller's retval pointer as the declared type, converted in the
// locale given where the member gave another.
void storeResult(VARIANT& result, const TypeRef& type, void* out, const UserLocale& locale) {
  const VARTYPE vt = vtOf(type);
  if (vt == VT_VARIANT) {
    std::memcpy(out, &result, sizeof result);
    V_VT(&result) = VT_EMPTY;
    return;
  }
  if (vt & VT_ARRAY) {
    if (!(V_VT(&result) & VT_ARRAY)) raise(err::TypeMismatch);
    *static_cast<SAFEARRAY**>(out) = typedArray(V_ARRAY(&result), static_cast<VARTYPE>(vt & ~VT_ARRAY), locale);
    V_VT(&result) = VT_EMPTY;
    return;
  }
  if (vt == VT_DISPATCH) {
    IDispatch* d = V_VT(&result) == VT_DISPATCH ? V_DISPATCH(&result) : nullptr;
    void* iface = nullptr;
    // A class of ours goes out as its dual interface, anything else as IDispatch.
    const ClassInfo* cls = declaredClass(type.name);
    if (d != nullptr && FAILED(d->QueryInterface(cls ? toGUID(cls->iid) : IID_IDispatch, &iface)))
      raise(err::TypeMismatch);
    *static_cast<void**>(out) = iface;
    return;
  }
  if (V_VT(&result) != vt) {
    VARIANT typed;
    toVariantAs(fromVariant(result), vt, typed, locale);
    VariantClear(&result);
    result = typed;
  }
  switch (vt) {
    case VT_I2: *static_cast<SHORT*>(out) = V_I2(&result); break;
    case VT_BOOL: *static_cast<VARIANT_BOOL*>(out) = V_BOOL(&result); break;
    case VT_UI1: *static_cast<BYTE*>(out) = V_UI1(&result); break;
    case VT_I4: *static_cast<LONG*>(out) = V_I4(&result); break;
    case VT_R4: *static_cast<FLOAT*>(out) = V_R4(&result); break;
    case VT_R8: *static_cast<DOUBLE*>(out) = V_R8(&result); break;
    case VT_DATE: *static_cast<DATE*>(out) = V_DATE(&result); break;
    case VT_CY: *static_cast<CY*>(out) = V_CY(&result); break;
    case VT_BSTR:
      *static_cast<BSTR*>(out) = V_BSTR(&result);
      V_VT(&result) = VT_EMPTY;
      break;
    default: raise(err::TypeMismatch);
  }
}

struct Outcome {
  HRESULT hr;
  uint32_t bytes;
};

Outcome dispatch(DualFace* self, uint32_t slot, const unsigned char* args, const double* floats) {
  const Members& members = *self->info->members;
  // Every slot reaches here with its own number, so its size is known before anything can fail.
  const FuncDesc& f = members[slot];
  Arguments in(args, floats);
  // DISPPARAMS hold the arguments last first; most calls keep them on the stack.
  const size_t n = f.params.size();
  std::array<VARIANT, 8> small;
  std::vector<VARIANT> large;
  VARIANT* reversed = small.data();
  if (n > small.size()) {
    large.resize(n);
    reversed = large.data();
  }
  HRESULT hr = S_OK;
  // Every argument is read even after one fails: an x86 callee pops all of them.
  for (size_t i = 0; i < n; ++i) {
    VARIANT& v = reversed[n - 1 - i];
    try {
      v = in.read(f.params[i]);
    } catch (const AutomationError& e) {
      VariantInit(&v);
      if (SUCCEEDED(hr)) hr = reportError(e.number(), e.description(), self->info, nullptr);
    }
  }
  const bool returns = f.kind != InvokeKind::Let && f.type.vt != VarType::Empty;
  void* out = returns ? in.pointer() : nullptr;
  const uint32_t bytes = in.bytes();
  if (FAILED(hr)) return {hr, bytes};
  if (returns && out == nullptr) return {E_POINTER, bytes};

  // Late binding does the rest.
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS dp{reversed, nullptr, static_cast<UINT>(n), 0};
  WORD flags = DISPATCH_METHOD;
  if (f.kind == InvokeKind::Get) flags = DISPATCH_PROPERTYGET;
  if (f.kind == InvokeKind::Let) {
    flags = DISPATCH_PROPERTYPUT;
    dp.rgdispidNamedArgs = &put;
    dp.cNamedArgs = 1;
  }
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO excep{};
  // A vtable call names no locale: the platform takes the user's default, for the arguments and the result.
  hr = static_cast<IDispatch*>(self->owner)->Invoke(f.dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &dp, returns ? &result : nullptr, &excep, nullptr);
  if (hr == DISP_E_EXCEPTION) {
    hr = excep.scode;
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
  }
  if (SUCCEEDED(hr) && returns) {
    try {
      storeResult(result, f.type, out, callerLocale(LOCALE_USER_DEFAULT));
    } catch (const AutomationError& e) {
      hr = reportError(e.number(), e.description(), self->info, nullptr);
    } catch (...) {
      hr = E_OUTOFMEMORY;
    }
  }
  VariantClear(&result);
  return {hr, bytes};
}


// ---- what the typed entries ask of the platform -----------------------------------------------------

vtable::HResult failCall(const DualFace& self) {
  try {
    throw;
  } catch (const BadVarType&) {
    // No error info of its own, as late binding answers it: none left from an earlier call either.
    SetErrorInfo(0, nullptr);
    return DISP_E_BADVARTYPE;
  } catch (const AutomationError& e) {
    return reportError(e.number(), e.description(), self.info, nullptr);
  } catch (const std::bad_variant_access&) {
    // The declared type and the code disagree: what a wrong argument type gives.
    const AutomationError e(err::TypeMismatch);
    return reportError(e.number(), e.description(), self.info, nullptr);
  } catch (const std::bad_alloc&) {
    return reportError(7, "Out of memory", self.info, nullptr);
  } catch (const std::exception& e) {
    return reportError(5, e.what(), self.info, nullptr);
  } catch (...) {
    SetErrorInfo(0, nullptr);
    return E_UNEXPECTED;
  }
}

char16_t* newText(std::u16string_view text) {
  BSTR b = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  if (b == nullptr) throw std::bad_alloc();
  return reinterpret_cast<char16_t*>(b);
}

void freeText(char16_t* text) { SysFreeString(reinterpret_cast<BSTR>(text)); }

Variant readNative(const void* native, const TypeRef& declared, bool byref) {
  VARIANT v;
  VariantInit(&v);
  const VARTYPE vt = vtOf(declared);
  if (byref) {
    V_VT(&v) = static_cast<VARTYPE>(VT_BYREF | vt);
    V_BYREF(&v) = const_cast<void*>(native);
  } else if (vt == VT_VARIANT) {
    std::memcpy(&v, native, sizeof v);
  } else {  // an object or an array: one pointer
    V_VT(&v) = vt;
    std::memcpy(&V_BYREF(&v), native, sizeof(void*));
  }
  if (FAILED(checkArgument(v))) throw BadVarType{};
  Variant value = fromVariant(v);
  if (declared.vt != VarType::Variant && value.vt() != declared.vt) value = coerce(value, declared.vt);
  return value;
}

void writeNative(const Variant& value, void* native, const TypeRef& declared, bool result) {
  // A vtable call names no locale: the user's default, as the platform takes it.
  const UserLocale locale = callerLocale(LOCALE_USER_DEFAULT);
  const bool variantArrays = declared.vt == VarType::Array;
  if (!result) {
    VARIANT target;
    VariantInit(&target);
    V_VT(&target) = static_cast<VARTYPE>(VT_BYREF | vtOf(declared));
    V_BYREF(&target) = native;
    writeBack(value, target, locale, variantArrays);
    return;
  }
  VARIANT r;
  VariantInit(&r);
  toVariant(value, &r, variantArrays);
  try {
    storeResult(r, declared, native, locale);
  } catch (...) {
    VariantClear(&r);
    throw;
  }
  VariantClear(&r);
}

}  // namespace

const void* const* dualVtable(const ClassInfo& info) {
  static std::mutex mutex;
  static std::map<const ClassInfo*, std::vector<const void*>> tables;
  const std::lock_guard<std::mutex> lock(mutex);
  auto& table = tables[&info];
  if (table.empty()) {
    table = {reinterpret_cast<const void*>(&dualQueryInterface), reinterpret_cast<const void*>(&dualAddRef),
             reinterpret_cast<const void*>(&dualRelease),        reinterpret_cast<const void*>(&dualGetTypeInfoCount),
             reinterpret_cast<const void*>(&dualGetTypeInfo),    reinterpret_cast<const void*>(&dualGetIDsOfNames),
             reinterpret_cast<const void*>(&dualInvoke)};
    if (vtable::services.fail == nullptr)
      vtable::services = {&failCall, &newText, &freeText, &readNative, &writeNative};
    const Members& members = *info.members;
    for (size_t k = 0; k < members.size(); ++k) {
      const void* typed = members[k].vtableEntry;
      if (typed == nullptr && k >= kMaxSlots) break;
      table.push_back(typed != nullptr ? typed : mc14_dual_thunks + k * kStubSize);
    }
  }
  return table.data();
}

}  // namespace MorielCommuns14::com

using MorielCommuns14::com::DualFace;

// Called by the x64 stubs: args points at this and the arguments, 8 bytes each; floats at xmm1-3.
extern "C" HRESULT mc14_dual_dispatch(DualFace* self, uint32_t slot, const unsigned char* args, const double* floats) {
  return MorielCommuns14::com::dispatch(self, slot, args, floats).hr;
}

// Called by the x86 stubs: args points at this and the arguments; the bytes to pop go back in edx.
extern "C" uint64_t mc14_dual_dispatch32(uint32_t slot, const unsigned char* args) {
  DualFace* self = nullptr;
  std::memcpy(&self, args, sizeof self);
  const auto r = MorielCommuns14::com::dispatch(self, slot, args, nullptr);
  return (uint64_t{r.bytes} << 32) | static_cast<uint32_t>(r.hr);
}

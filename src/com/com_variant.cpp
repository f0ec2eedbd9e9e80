// VARIANT <-> runtime Variant, type for type.
#include "com/com_face.h"

#include <string>
#include <utility>
#include <vector>

#include <morielcommuns14/error.h>

namespace MorielCommuns14::com {

namespace {

std::u16string_view fromBstr(BSTR b) {
  // SysStringLen, not wcslen: a BSTR may hold NULs, and the runtime keeps them.
  if (b == nullptr) return {};
  return std::u16string_view(reinterpret_cast<const char16_t*>(b), SysStringLen(b));
}

BSTR toBstr(std::u16string_view s) {
  BSTR b = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.data()), static_cast<UINT>(s.size()));
  if (b == nullptr && !s.empty()) throw std::bad_alloc();
  return b;
}

// Keeps a VARIANT cleared on every path.
struct Holder {
  VARIANT v;
  Holder() { VariantInit(&v); }
  ~Holder() { VariantClear(&v); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
};

ObjectRef objectFrom(IUnknown* p) {
  if (p == nullptr) return {};
  ObjectRef o = unwrap(p);
  if (!o) raise(err::TypeMismatch);  // a foreign object where one of ours is expected
  return o;
}

Variant arrayFrom(SAFEARRAY* sa) {
  if (sa == nullptr) raise(err::TypeMismatch);
  if (SafeArrayGetDim(sa) != 1) raise(err::TypeMismatch);
  VARTYPE elementVt = VT_EMPTY;
  if (FAILED(SafeArrayGetVartype(sa, &elementVt))) raise(err::TypeMismatch);
  LONG lo = 0, hi = -1;
  if (FAILED(SafeArrayGetLBound(sa, 1, &lo)) || FAILED(SafeArrayGetUBound(sa, 1, &hi))) raise(err::TypeMismatch);
  std::vector<Variant> elements;
  elements.reserve(static_cast<size_t>(hi >= lo ? int64_t{hi} - lo + 1 : 0));
  for (LONG i = lo; i <= hi; ++i) {
    Holder h;
    if (elementVt == VT_VARIANT) {
      if (FAILED(SafeArrayGetElement(sa, &i, &h.v))) raise(err::TypeMismatch);
    } else {
      // A typed element is read into a VARIANT of that type; interfaces and strings are copied.
      if (elementVt == VT_RECORD || (elementVt & (VT_ARRAY | VT_BYREF))) raise(err::TypeMismatch);
      V_VT(&h.v) = elementVt;
      if (FAILED(SafeArrayGetElement(sa, &i, &V_NONE(&h.v)))) {
        V_VT(&h.v) = VT_EMPTY;
        raise(err::TypeMismatch);
      }
    }
    elements.push_back(fromVariant(h.v));
  }
  return Variant(Array::of(VarType::Variant, lo, std::move(elements)));
}

// Subtypes the runtime lacks (I1, UI2, UI4, I8, INT, DECIMAL...) arrive as the nearest one it has.
Variant changed(const VARIANT& v, VARTYPE to) {
  Holder h;
  const HRESULT hr = VariantChangeType(&h.v, const_cast<VARIANT*>(&v), 0, to);
  if (hr == DISP_E_OVERFLOW) raise(err::Overflow);
  if (FAILED(hr)) raise(err::TypeMismatch);
  return fromVariant(h.v);
}

}  // namespace

Variant fromVariant(const VARIANT& v) {
  const VARTYPE vt = V_VT(&v);
  if (vt & VT_BYREF) {
    if (V_BYREF(&v) == nullptr) raise(err::TypeMismatch);
    if (vt == (VT_BYREF | VT_VARIANT)) return fromVariant(*V_VARIANTREF(&v));
    if (vt & VT_ARRAY) return arrayFrom(*V_ARRAYREF(&v));
    Holder h;
    if (FAILED(VariantCopyInd(&h.v, const_cast<VARIANT*>(&v)))) raise(err::TypeMismatch);
    return fromVariant(h.v);
  }
  if (vt & VT_ARRAY) return arrayFrom(V_ARRAY(&v));
  switch (vt) {
    case VT_EMPTY: return {};
    case VT_NULL: return Variant::null();
    case VT_I2: return Variant(static_cast<int16_t>(V_I2(&v)));
    case VT_I4: return Variant(static_cast<int32_t>(V_I4(&v)));
    case VT_R4: return Variant(V_R4(&v));
    case VT_R8: return Variant(V_R8(&v));
    case VT_CY: return Variant(Currency{V_CY(&v).int64});
    case VT_DATE: return Variant(Date{V_DATE(&v)});
    case VT_BSTR: return Variant(fromBstr(V_BSTR(&v)));
    case VT_DISPATCH: return Variant(objectFrom(V_DISPATCH(&v)));
    case VT_UNKNOWN: return Variant(objectFrom(V_UNKNOWN(&v)));
    case VT_ERROR: return Variant(ErrorValue{static_cast<int32_t>(V_ERROR(&v))});
    case VT_BOOL: return Variant(V_BOOL(&v) != VARIANT_FALSE);
    case VT_UI1: return Variant(static_cast<uint8_t>(V_UI1(&v)));
    case VT_I1:
    case VT_UI2:
    case VT_INT: return changed(v, VT_I4);
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
    case VT_DECIMAL: return changed(v, VT_R8);
    default: raise(err::TypeMismatch);
  }
}

void toVariant(const Variant& value, VARIANT* out) {
  VariantInit(out);
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, NullValue>) {
          V_VT(out) = VT_NULL;
        } else if constexpr (std::is_same_v<T, int16_t>) {
          V_VT(out) = VT_I2, V_I2(out) = x;
        } else if constexpr (std::is_same_v<T, int32_t>) {
          V_VT(out) = VT_I4, V_I4(out) = x;
        } else if constexpr (std::is_same_v<T, float>) {
          V_VT(out) = VT_R4, V_R4(out) = x;
        } else if constexpr (std::is_same_v<T, double>) {
          V_VT(out) = VT_R8, V_R8(out) = x;
        } else if constexpr (std::is_same_v<T, Currency>) {
          V_VT(out) = VT_CY, V_CY(out).int64 = x.scaled;
        } else if constexpr (std::is_same_v<T, Date>) {
          V_VT(out) = VT_DATE, V_DATE(out) = x.value;
        } else if constexpr (std::is_same_v<T, VString>) {
          V_BSTR(out) = toBstr(x.view());
          V_VT(out) = VT_BSTR;
        } else if constexpr (std::is_same_v<T, ObjectRef>) {
          V_DISPATCH(out) = wrap(x);
          V_VT(out) = VT_DISPATCH;
        } else if constexpr (std::is_same_v<T, ErrorValue>) {
          V_VT(out) = VT_ERROR, V_ERROR(out) = x.scode;
        } else if constexpr (std::is_same_v<T, bool>) {
          V_VT(out) = VT_BOOL, V_BOOL(out) = x ? VARIANT_TRUE : VARIANT_FALSE;
        } else if constexpr (std::is_same_v<T, uint8_t>) {
          V_VT(out) = VT_UI1, V_UI1(out) = x;
        } else {
          // Arrays go out as arrays of VARIANT, which every late-bound client reads, with their bounds.
          const Array& a = x.get();
          std::vector<SAFEARRAYBOUND> bounds;
          for (const Bound& b : a.bounds()) bounds.push_back({static_cast<ULONG>(b.count), b.lbound});
          SAFEARRAY* sa = SafeArrayCreate(VT_VARIANT, static_cast<UINT>(bounds.size()), bounds.data());
          if (sa == nullptr) throw std::bad_alloc();
          std::vector<LONG> index(bounds.size());
          for (size_t n = 0; n < a.size(); ++n) {
            size_t rest = n;
            for (size_t d = 0; d < bounds.size(); ++d) {
              index[d] = bounds[d].lLbound + static_cast<LONG>(rest % bounds[d].cElements);
              rest /= bounds[d].cElements;
            }
            Holder h;
            toVariant(a.elements()[n], &h.v);
            if (FAILED(SafeArrayPutElement(sa, index.data(), &h.v))) {
              SafeArrayDestroy(sa);
              throw std::bad_alloc();
            }
          }
          V_VT(out) = VT_ARRAY | VT_VARIANT;
          V_ARRAY(out) = sa;
        }
      },
      value.storage());
}

void writeBack(const Variant& value, VARIANT& target) {
  if (!(V_VT(&target) & VT_BYREF) || V_BYREF(&target) == nullptr) return;
  const VARTYPE vt = V_VT(&target) & ~VT_BYREF;
  if (vt == VT_VARIANT) {
    Holder fresh;
    toVariant(value, &fresh.v);
    VariantClear(V_VARIANTREF(&target));
    *V_VARIANTREF(&target) = fresh.v;
    V_VT(&fresh.v) = VT_EMPTY;  // moved
    return;
  }
  // A typed reference (ByRef x As String in the caller) takes the value converted to its type.
  Holder fresh, typed;
  toVariant(value, &fresh.v);
  const HRESULT hr = VariantChangeType(&typed.v, &fresh.v, 0, vt);
  if (hr == DISP_E_OVERFLOW) raise(err::Overflow);
  if (FAILED(hr)) raise(err::TypeMismatch);
  switch (vt) {
    case VT_I2: *V_I2REF(&target) = V_I2(&typed.v); break;
    case VT_I4: *V_I4REF(&target) = V_I4(&typed.v); break;
    case VT_R4: *V_R4REF(&target) = V_R4(&typed.v); break;
    case VT_R8: *V_R8REF(&target) = V_R8(&typed.v); break;
    case VT_CY: *V_CYREF(&target) = V_CY(&typed.v); break;
    case VT_DATE: *V_DATEREF(&target) = V_DATE(&typed.v); break;
    case VT_BOOL: *V_BOOLREF(&target) = V_BOOL(&typed.v); break;
    case VT_UI1: *V_UI1REF(&target) = V_UI1(&typed.v); break;
    case VT_BSTR:
      SysFreeString(*V_BSTRREF(&target));
      *V_BSTRREF(&target) = V_BSTR(&typed.v);
      V_VT(&typed.v) = VT_EMPTY;
      break;
    case VT_DISPATCH:
      if (*V_DISPATCHREF(&target)) (*V_DISPATCHREF(&target))->Release();
      *V_DISPATCHREF(&target) = V_DISPATCH(&typed.v);
      V_VT(&typed.v) = VT_EMPTY;
      break;
    default: raise(err::TypeMismatch);
  }
}

}  // namespace MorielCommuns14::com

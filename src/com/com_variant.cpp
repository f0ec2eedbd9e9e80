// VARIANT <-> runtime Variant, type for type.
#include "com/com_face.h"

#include <array>
#include <atomic>
#include <limits>
#include <mutex>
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

// One of our objects as itself; any other COM object held as the client gave it.
ObjectRef objectFrom(IUnknown* p, bool dispatch) {
  if (p == nullptr) return {};
  if (ObjectRef o = unwrap(p)) return o;
  return std::make_shared<ForeignObject>(p, dispatch);
}

// A base type the platform allows, alone (plain) or under VT_BYREF / VT_ARRAY.
bool legalBase(VARTYPE base, bool plain) {
  switch (base) {
    case VT_EMPTY:
    case VT_NULL: return plain;
    case VT_VARIANT: return !plain;
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BSTR: case VT_DISPATCH:
    case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_DECIMAL: case VT_I1: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT: case VT_RECORD: return true;
    default: return false;
  }
}

// The bytes one element of a typed array takes; 0 for a type no array of ours holds.
size_t elementSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_R8: case VT_CY: case VT_DATE: case VT_I8: case VT_UI8: return 8;
    case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: return sizeof(void*);
    case VT_DECIMAL: return sizeof(DECIMAL);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

// The element type of a caller's array, checked against the size its descriptor gives each element, so
// that reading or writing one never goes past it. `declared` is what the VARIANT says, for an array that
// does not record its type.
VARTYPE elementTypeOf(SAFEARRAY* sa, VARTYPE declared) {
  VARTYPE vt = VT_EMPTY;
  if (FAILED(SafeArrayGetVartype(sa, &vt))) vt = declared;
  const size_t size = elementSize(vt);
  if (size == 0 || sa->cbElements != size) raise(err::TypeMismatch);
  return vt;
}

// The index range of a one-dimensional array, in 64 bits: bounds near the ends of LONG cannot wrap.
std::pair<int64_t, int64_t> rangeOf(SAFEARRAY* sa) {
  const int64_t lo = sa->rgsabound[0].lLbound;
  const int64_t hi = lo + int64_t{sa->rgsabound[0].cElements} - 1;
  if (hi > std::numeric_limits<LONG>::max()) raise(err::TypeMismatch);
  if (hi >= lo && sa->pvData == nullptr) raise(err::TypeMismatch);
  return {lo, hi};
}

// One element of a typed array read into a VARIANT of that type (strings and interfaces copied).
void readElement(SAFEARRAY* sa, VARTYPE vt, LONG i, VARIANT& out) {
  HRESULT hr;
  if (vt == VT_VARIANT) {
    hr = SafeArrayGetElement(sa, &i, &out);
  } else if (vt == VT_DECIMAL) {
    hr = SafeArrayGetElement(sa, &i, &V_DECIMAL(&out));  // a DECIMAL covers the type field too
    V_VT(&out) = SUCCEEDED(hr) ? VT_DECIMAL : VT_EMPTY;
  } else {
    V_VT(&out) = vt;
    hr = SafeArrayGetElement(sa, &i, &V_NONE(&out));
    if (FAILED(hr)) V_VT(&out) = VT_EMPTY;
  }
  if (FAILED(hr)) raise(err::TypeMismatch);
}

Variant convert(const VARIANT& v, bool throughReference);

// The runtime's element type of a SAFEARRAY's VARTYPE; the subtypes share the platform's numbers. An array
// of IUnknown has no runtime type of its own and is held as an array of variants.
VarType runtimeElementType(VARTYPE vt) { return vt == VT_UNKNOWN ? VarType::Variant : static_cast<VarType>(vt); }

Variant arrayFrom(SAFEARRAY* sa, VARTYPE declared) {
  if (sa == nullptr) raise(err::TypeMismatch);
  if (SafeArrayGetDim(sa) != 1) raise(err::TypeMismatch);
  const VARTYPE elementVt = elementTypeOf(sa, declared);
  const auto [lo, hi] = rangeOf(sa);
  std::vector<Variant> elements;
  elements.reserve(static_cast<size_t>(hi >= lo ? hi - lo + 1 : 0));
  for (int64_t i = lo; i <= hi; ++i) {
    Holder h;
    readElement(sa, elementVt, static_cast<LONG>(i), h.v);
    elements.push_back(convert(h.v, false));
  }
  return Variant(Array::of(runtimeElementType(elementVt), static_cast<int32_t>(lo), std::move(elements)));
}

// A client's DECIMAL, refused when its scale or sign is not one the platform makes.
Decimal decimalFrom(const DECIMAL& d) {
  if (d.scale > 28 || (d.sign != 0 && d.sign != DECIMAL_NEG)) raise(err::TypeMismatch);
  return Decimal{static_cast<uint64_t>(d.Lo64), static_cast<uint32_t>(d.Hi32), d.scale, d.sign == DECIMAL_NEG};
}

Variant convert(const VARIANT& v, bool throughReference) {
  const VARTYPE vt = V_VT(&v);
  if (!legalVarType(vt)) throw BadVarType{};
  // Records carry the caller's IRecordInfo, which nothing here uses: refused before it is touched.
  if ((vt & VT_TYPEMASK) == VT_RECORD) raise(err::TypeMismatch);
  if (vt & VT_BYREF) {
    if (V_BYREF(&v) == nullptr) raise(err::TypeMismatch);
    if (vt == (VT_BYREF | VT_VARIANT)) {
      // One level of indirection, as the platform follows; a reference to a reference is refused, so a
      // variant that points at itself ends here.
      if (throughReference) throw BadVarType{};
      return convert(*V_VARIANTREF(&v), true);
    }
    if (vt & VT_ARRAY) return arrayFrom(*V_ARRAYREF(&v), vt & VT_TYPEMASK);
    Holder h;
    if (FAILED(VariantCopyInd(&h.v, const_cast<VARIANT*>(&v)))) raise(err::TypeMismatch);
    return convert(h.v, throughReference);
  }
  if (vt & VT_ARRAY) return arrayFrom(V_ARRAY(&v), vt & VT_TYPEMASK);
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
    case VT_DISPATCH: return Variant(objectFrom(V_DISPATCH(&v), true));
    case VT_UNKNOWN: return Variant(objectFrom(V_UNKNOWN(&v), false));
    case VT_ERROR: return Variant(ErrorValue{static_cast<int32_t>(V_ERROR(&v))});
    case VT_BOOL: return Variant(BoolValue{V_BOOL(&v)});  // any bits, kept as given
    case VT_UI1: return Variant(static_cast<uint8_t>(V_UI1(&v)));
    case VT_I1: return Variant(static_cast<int8_t>(V_I1(&v)));
    case VT_UI2: return Variant(static_cast<uint16_t>(V_UI2(&v)));
    case VT_UI4: return Variant(static_cast<uint32_t>(V_UI4(&v)));
    case VT_I8: return Variant(static_cast<int64_t>(V_I8(&v)));
    case VT_UI8: return Variant(static_cast<uint64_t>(V_UI8(&v)));
    case VT_INT: return Variant(IntValue{static_cast<int32_t>(V_INT(&v))});
    case VT_UINT: return Variant(UIntValue{static_cast<uint32_t>(V_UINT(&v))});
    case VT_DECIMAL: return Variant(decimalFrom(V_DECIMAL(&v)));
    default: raise(err::TypeMismatch);
  }
}

// A runtime value as one element of a typed array: the VARIANT holds it converted to that type.
void elementOf(const Variant& value, VARTYPE vt, VARIANT& out, const UserLocale& locale) {
  if (vt != VT_VARIANT) return toVariantAs(value, vt, out, locale);
  Holder fresh;
  toVariant(value, &fresh.v);
  out = fresh.v;
  V_VT(&fresh.v) = VT_EMPTY;  // moved
}

void putElement(SAFEARRAY* sa, VARTYPE vt, LONG* index, VARIANT& v) {
  void* from = &V_NONE(&v);
  if (vt == VT_VARIANT) from = &v;
  else if (vt == VT_DECIMAL) from = &V_DECIMAL(&v);
  else if (vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN) from = V_BYREF(&v);  // the pointer itself
  const HRESULT hr = SafeArrayPutElement(sa, index, from);
  if (hr == E_OUTOFMEMORY) throw std::bad_alloc();
  if (FAILED(hr)) raise(err::TypeMismatch);
}

// The SAFEARRAY subscript of element n of a runtime array (the first dimension running fastest).
void indexOf(const Array& a, size_t n, std::vector<LONG>& index) {
  const auto& bounds = a.bounds();
  index.resize(bounds.size());
  for (size_t d = 0; d < bounds.size(); ++d) {
    const auto count = static_cast<size_t>(bounds[d].count);
    index[d] = bounds[d].lbound + static_cast<LONG>(count ? n % count : 0);
    n = count ? n / count : 0;
  }
}

bool sameShape(SAFEARRAY* sa, const Array& a) {
  const auto& bounds = a.bounds();
  if (SafeArrayGetDim(sa) != bounds.size()) return false;
  // The descriptor keeps its bounds last dimension first.
  for (size_t d = 0; d < bounds.size(); ++d) {
    const SAFEARRAYBOUND& b = sa->rgsabound[bounds.size() - 1 - d];
    if (b.lLbound != bounds[d].lbound || b.cElements != static_cast<ULONG>(bounds[d].count)) return false;
  }
  return true;
}

// A by-reference typed array (VT_BYREF | VT_ARRAY | element) takes the member's array. Elements are
// converted first, so a failure leaves the caller's array as it was. An array of the same shape is
// written in place: a fixed-size array (VB's `Dim s(9) As String`) cannot be replaced, and its descriptor
// stays the caller's; otherwise the caller's array is replaced by one of its element type.
void writeArray(const Variant& value, VARIANT& target, const UserLocale& locale) {
  if (!value.isArray()) raise(err::TypeMismatch);
  const Array& array = value.array();
  SAFEARRAY** slot = V_ARRAYREF(&target);
  SAFEARRAY* have = *slot;
  VARTYPE vt = static_cast<VARTYPE>(V_VT(&target) & VT_TYPEMASK);
  const bool inPlace = have != nullptr && sameShape(have, array);
  if (inPlace) vt = elementTypeOf(have, vt);
  if (elementSize(vt) == 0) raise(err::TypeMismatch);

  std::vector<VARIANT> converted(array.size());
  for (VARIANT& v : converted) VariantInit(&v);
  struct Clear {
    std::vector<VARIANT>& all;
    ~Clear() {
      for (VARIANT& v : all) VariantClear(&v);
    }
  } clear{converted};
  for (size_t n = 0; n < array.size(); ++n) elementOf(array.elements()[n], vt, converted[n], locale);

  std::vector<LONG> index;
  if (inPlace) {
    for (size_t n = 0; n < array.size(); ++n) {
      indexOf(array, n, index);
      putElement(have, vt, index.data(), converted[n]);
    }
    return;
  }
  if (have != nullptr && (have->cLocks != 0 || (have->fFeatures & (FADF_FIXEDSIZE | FADF_STATIC | FADF_AUTO | FADF_EMBEDDED))))
    raise(10);  // this array is fixed or temporarily locked
  std::vector<SAFEARRAYBOUND> bounds;
  for (const Bound& b : array.bounds()) bounds.push_back({static_cast<ULONG>(b.count), b.lbound});
  SAFEARRAY* made = SafeArrayCreate(vt, static_cast<UINT>(bounds.size()), bounds.data());
  if (made == nullptr) throw std::bad_alloc();
  try {
    for (size_t n = 0; n < array.size(); ++n) {
      indexOf(array, n, index);
      putElement(made, vt, index.data(), converted[n]);
    }
  } catch (...) {
    SafeArrayDestroy(made);
    throw;
  }
  if (have != nullptr && FAILED(SafeArrayDestroy(have))) {
    SafeArrayDestroy(made);
    raise(10);
  }
  *slot = made;
}

}  // namespace

bool legalVarType(VARTYPE vt) {
  if (vt & (VT_VECTOR | VT_RESERVED)) return false;
  return legalBase(vt & VT_TYPEMASK, (vt & (VT_BYREF | VT_ARRAY)) == 0);
}

HRESULT checkArgument(const VARIANT& v) {
  const VARTYPE vt = V_VT(&v);
  if (!legalVarType(vt)) return DISP_E_BADVARTYPE;
  if (vt == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(&v) != nullptr) {
    const VARTYPE inner = V_VT(V_VARIANTREF(&v));
    if (inner == (VT_BYREF | VT_VARIANT) || !legalVarType(inner)) return DISP_E_BADVARTYPE;
  }
  return S_OK;
}

Variant fromVariant(const VARIANT& v) { return convert(v, false); }

void toVariant(const Variant& value, VARIANT* out, bool variantArrays) {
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
          if (const auto* foreign = dynamic_cast<const ForeignObject*>(x.get())) return foreign->give(out);
          V_DISPATCH(out) = wrap(x);
          V_VT(out) = VT_DISPATCH;
        } else if constexpr (std::is_same_v<T, ErrorValue>) {
          V_VT(out) = VT_ERROR, V_ERROR(out) = x.scode;
        } else if constexpr (std::is_same_v<T, BoolValue>) {
          V_VT(out) = VT_BOOL, V_BOOL(out) = x.bits;
        } else if constexpr (std::is_same_v<T, uint8_t>) {
          V_VT(out) = VT_UI1, V_UI1(out) = x;
        } else if constexpr (std::is_same_v<T, int8_t>) {
          V_VT(out) = VT_I1, V_I1(out) = static_cast<CHAR>(x);
        } else if constexpr (std::is_same_v<T, uint16_t>) {
          V_VT(out) = VT_UI2, V_UI2(out) = x;
        } else if constexpr (std::is_same_v<T, uint32_t>) {
          V_VT(out) = VT_UI4, V_UI4(out) = x;
        } else if constexpr (std::is_same_v<T, int64_t>) {
          V_VT(out) = VT_I8, V_I8(out) = x;
        } else if constexpr (std::is_same_v<T, uint64_t>) {
          V_VT(out) = VT_UI8, V_UI8(out) = x;
        } else if constexpr (std::is_same_v<T, IntValue>) {
          V_VT(out) = VT_INT, V_INT(out) = x.value;
        } else if constexpr (std::is_same_v<T, UIntValue>) {
          V_VT(out) = VT_UINT, V_UINT(out) = x.value;
        } else if constexpr (std::is_same_v<T, Decimal>) {
          DECIMAL& d = V_DECIMAL(out);  // covers the type field: set it after
          d.scale = x.scale;
          d.sign = x.negative ? DECIMAL_NEG : 0;
          d.Hi32 = x.hi;
          d.Lo64 = x.lo;
          V_VT(out) = VT_DECIMAL;
        } else {
          // An array goes out as an array of its element type, as a client gave it, or of VARIANT where
          // asked or where the element type has no SAFEARRAY of its own; with its bounds.
          const Array& a = x.get();
          VARTYPE vt = static_cast<VARTYPE>(a.elementType());
          if (variantArrays || elementSize(vt) == 0) vt = VT_VARIANT;
          std::vector<SAFEARRAYBOUND> bounds;
          for (const Bound& b : a.bounds()) bounds.push_back({static_cast<ULONG>(b.count), b.lbound});
          SAFEARRAY* sa = SafeArrayCreate(vt, static_cast<UINT>(bounds.size()), bounds.data());
          if (sa == nullptr) throw std::bad_alloc();
          try {
            std::vector<LONG> index;
            for (size_t n = 0; n < a.size(); ++n) {
              indexOf(a, n, index);
              Holder h;
              // An element of another type than its array's is converted in the locale in force: the
              // caller's, inside a call.
              const Variant& element = a.elements()[n];
              if (vt == VT_VARIANT || static_cast<VARTYPE>(element.vt()) == vt) toVariant(element, &h.v);
              else elementOf(element, vt, h.v, userLocale());
              putElement(sa, vt, index.data(), h.v);
            }
          } catch (...) {
            SafeArrayDestroy(sa);
            throw;
          }
          V_VT(out) = static_cast<VARTYPE>(VT_ARRAY | vt);
          V_ARRAY(out) = sa;
        }
      },
      value.storage());
}

void toVariantAs(const Variant& value, VARTYPE vt, VARIANT& out, const UserLocale& locale) {
  VariantInit(&out);
  if (vt != VT_DISPATCH && vt != VT_UNKNOWN) return toVariant(coerce(value, static_cast<VarType>(vt), locale), &out);
  // An object as the interface asked for; Empty is no object.
  Holder object;
  toVariant(coerce(value, VarType::Object, locale), &object.v);
  IUnknown* p = V_UNKNOWN(&object.v);  // VT_DISPATCH or VT_UNKNOWN: the same pointer field
  void* asked = nullptr;
  if (p != nullptr && FAILED(p->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &asked)))
    raise(err::TypeMismatch);
  V_VT(&out) = vt;
  V_UNKNOWN(&out) = static_cast<IUnknown*>(asked);
}

void writeBack(const Variant& value, VARIANT& target, const UserLocale& locale, bool variantArrays) {
  if (!(V_VT(&target) & VT_BYREF) || V_BYREF(&target) == nullptr) return;
  const VARTYPE vt = V_VT(&target) & ~VT_BYREF;
  if (vt & VT_ARRAY) return writeArray(value, target, locale);
  if (vt == VT_VARIANT) {
    Holder fresh;
    toVariant(value, &fresh.v, variantArrays);
    VariantClear(V_VARIANTREF(&target));
    *V_VARIANTREF(&target) = fresh.v;
    V_VT(&fresh.v) = VT_EMPTY;  // moved
    return;
  }
  if (!legalBase(vt, false) || vt == VT_RECORD) raise(err::TypeMismatch);
  // A typed reference (ByRef x As String in the caller) takes the value converted to its type, in the
  // caller's locale: a French caller's String receives "1,5".
  Holder typed;
  toVariantAs(value, vt, typed.v, locale);
  switch (vt) {
    case VT_I2: *V_I2REF(&target) = V_I2(&typed.v); break;
    case VT_I4: *V_I4REF(&target) = V_I4(&typed.v); break;
    case VT_R4: *V_R4REF(&target) = V_R4(&typed.v); break;
    case VT_R8: *V_R8REF(&target) = V_R8(&typed.v); break;
    case VT_CY: *V_CYREF(&target) = V_CY(&typed.v); break;
    case VT_DATE: *V_DATEREF(&target) = V_DATE(&typed.v); break;
    case VT_BOOL: *V_BOOLREF(&target) = V_BOOL(&typed.v); break;
    case VT_UI1: *V_UI1REF(&target) = V_UI1(&typed.v); break;
    case VT_I1: *V_I1REF(&target) = V_I1(&typed.v); break;
    case VT_UI2: *V_UI2REF(&target) = V_UI2(&typed.v); break;
    case VT_UI4: *V_UI4REF(&target) = V_UI4(&typed.v); break;
    case VT_I8: *V_I8REF(&target) = V_I8(&typed.v); break;
    case VT_UI8: *V_UI8REF(&target) = V_UI8(&typed.v); break;
    case VT_INT: *V_INTREF(&target) = V_INT(&typed.v); break;
    case VT_UINT: *V_UINTREF(&target) = V_UINT(&typed.v); break;
    case VT_DECIMAL: *V_DECIMALREF(&target) = V_DECIMAL(&typed.v); break;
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

namespace {

char16_t localeUnit(LCID lcid, LCTYPE what, char16_t fallback) {
  wchar_t buffer[8] = {};
  return ::GetLocaleInfoW(lcid, what, buffer, 8) > 1 ? static_cast<char16_t>(buffer[0]) : fallback;
}

UserLocale readLocale(LCID lcid) {
  UserLocale l;
  l.decimal = localeUnit(lcid, LOCALE_SDECIMAL, u'.');
  l.group = localeUnit(lcid, LOCALE_STHOUSAND, 0);
  if (l.group == l.decimal) l.group = 0;
  const char16_t order = localeUnit(lcid, LOCALE_IDATE, u'0');
  l.dateOrder = order == u'1' ? DateOrder::DayMonthYear : order == u'2' ? DateOrder::YearMonthDay : DateOrder::MonthDayYear;
  l.dateSeparator = localeUnit(lcid, LOCALE_SDATE, u'/');
  l.timeSeparator = localeUnit(lcid, LOCALE_STIME, u':');
  l.clock12 = localeUnit(lcid, LOCALE_ITIME, u'0') == u'0';
  wchar_t buffer[16] = {};
  l.language = ::GetLocaleInfoW(lcid, LOCALE_SISO639LANGNAME, buffer, 16) > 1 && buffer[0] == L'f' && buffer[1] == L'r'
                   ? Language::French
                   : Language::English;
  const int n = ::GetLocaleInfoW(lcid, LOCALE_SCURRENCY, buffer, 16);
  for (int i = 0; i < 4; ++i) l.currency[i] = i < 3 && i < n - 1 ? static_cast<char16_t>(buffer[i]) : u'\0';
  return l;
}

}  // namespace

std::optional<Variant> defaultValueOf(const VARIANT& arg, LCID lcid) {
  const VARIANT* v = &arg;
  if (V_VT(v) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(v) != nullptr) v = V_VARIANTREF(v);
  IUnknown* unknown = nullptr;
  switch (V_VT(v)) {
    case VT_DISPATCH: unknown = V_DISPATCH(v); break;
    case VT_UNKNOWN: unknown = V_UNKNOWN(v); break;
    case VT_BYREF | VT_DISPATCH: unknown = V_DISPATCHREF(v) ? *V_DISPATCHREF(v) : nullptr; break;
    case VT_BYREF | VT_UNKNOWN: unknown = V_UNKNOWNREF(v) ? *V_UNKNOWNREF(v) : nullptr; break;
    default: return std::nullopt;
  }
  if (unknown == nullptr) throw BadVarType{};  // as the platform answers a null object for a value
  IDispatch* dispatch = nullptr;
  if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || dispatch == nullptr)
    raise(err::TypeMismatch);
  Holder value;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  const HRESULT hr = dispatch->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYGET, &none, &value.v, nullptr, nullptr);
  dispatch->Release();
  if (FAILED(hr)) raise(err::TypeMismatch);
  // A default member that gives an object again is not followed further.
  if (V_VT(&value.v) == VT_DISPATCH || V_VT(&value.v) == VT_UNKNOWN) raise(err::TypeMismatch);
  if (FAILED(checkArgument(value.v))) raise(err::TypeMismatch);
  return fromVariant(value.v);
}

UserLocale callerLocale(LCID lcid) {
  // Read once a process for each of the few LCIDs callers pass (a client's own, the user's and the
  // system's defaults): a call never asks the system again for one already read, and finds it without
  // thread-local storage, which costs a call of its own where it is emulated (MinGW).
  struct Known {
    LCID lcid = 0;
    UserLocale locale;
  };
  static std::array<Known, 64> known;
  static std::atomic<size_t> count{0};
  static std::mutex adding;
  const size_t seen = count.load(std::memory_order_acquire);
  for (size_t i = 0; i < seen; ++i)
    if (known[i].lcid == lcid) return known[i].locale;
  const UserLocale read = readLocale(lcid);
  const std::lock_guard<std::mutex> lock(adding);
  const size_t now = count.load(std::memory_order_relaxed);
  for (size_t i = seen; i < now; ++i)
    if (known[i].lcid == lcid) return known[i].locale;
  // A caller that names more LCIDs than the table holds has the rest read at each call.
  if (now < known.size()) {
    known[now] = Known{lcid, read};
    count.store(now + 1, std::memory_order_release);
  }
  return read;
}

}  // namespace MorielCommuns14::com

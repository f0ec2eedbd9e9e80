// A hostile client of the server: malformed IDispatch calls on every member of every class, a random
// DISPPARAMS fuzzer with a fixed seed, and the flag and named-argument rules compared with the peer server
// whose IDispatch is the platform's ITypeInfo::Invoke. The server is loaded from its file, without
// registration; the classes and members come from the type library embedded in it.
//   com_hostile SERVER.dll PEER.dll [FUZZ_MS_PER_CLASS] [LOG]
// Every case is written to LOG (com_hostile.log) before its call, and a crash or a hang prints the case
// that caused it. Prints one line per failure and a sentinel; exits non-zero on any failure.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failures = 0;
int checks = 0;
long long cases = 0;

void expect(bool ok, const std::string& what) {
  ++checks;
  if (!ok) {
    ++failures;
    if (failures <= 200) std::printf("FAIL %s\n", what.c_str());
  }
}

std::string narrow(const wchar_t* w) {
  std::string s;
  for (; w && *w; ++w) s += *w < 128 ? static_cast<char>(*w) : '?';
  return s;
}

std::string hex(HRESULT hr) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08lX", static_cast<unsigned long>(static_cast<uint32_t>(hr)));
  return b;
}
std::string hex(long long v) {
  char b[32];
  std::snprintf(b, sizeof b, "0x%llX", static_cast<unsigned long long>(v));
  return b;
}

// ---- the case log, and what a crash or a hang prints ------------------------------------------------

std::FILE* gLog = nullptr;
char gCurrent[1024] = "(none)";
std::atomic<long long> gStarted{0};
std::atomic<long long> gFinished{0};

void startCase(const std::string& what) {
  std::snprintf(gCurrent, sizeof gCurrent, "%s", what.c_str());
  if (gLog) {
    std::fputs(gCurrent, gLog);
    std::fputc('\n', gLog);
    std::fflush(gLog);
  }
  ++cases;
  ++gStarted;
}
void endCase() { ++gFinished; }

LONG WINAPI onCrash(EXCEPTION_POINTERS* e) {
  std::printf("FAIL crash (exception 0x%08lX) in case: %s\n", e->ExceptionRecord->ExceptionCode, gCurrent);
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

// A call that has not returned after this long is a hang: the case is named and the process ends.
DWORD WINAPI watchdog(void*) {
  long long seen = -1;
  int still = 0;
  for (;;) {
    Sleep(1000);
    const long long now = gFinished.load();
    if (gStarted.load() > now && now == seen) {
      if (++still >= 20) {
        std::printf("FAIL hang (no return in 20 s) in case: %s\n", gCurrent);
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 4);
      }
    } else {
      still = 0;
    }
    seen = now;
  }
}

// ---- a client's objects ---------------------------------------------------------------------------

// Says yes to every interface, handing out itself: what the server must not take for one of its own.
// Counts its references so that a call that leaks or over-releases it shows.
class Promiscuous final : public IDispatch {
 public:
  STDMETHODIMP QueryInterface(REFIID, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = this;
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
  STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // lives on the stack of the harness
  STDMETHODIMP GetTypeInfoCount(UINT* n) override {
    if (n) *n = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  ULONG refs() const { return refs_; }

 private:
  std::atomic<ULONG> refs_{1};
};

Promiscuous gPromiscuous;

// ---- the server's classes from its type library -----------------------------------------------------

struct Member {
  std::string name;
  MEMBERID id;
  INVOKEKIND kind;
  SHORT params;
  std::vector<VARTYPE> types;  // of each parameter, VT_BYREF included
};
struct Class {
  std::string name;
  CLSID clsid;
  std::vector<Member> members;
};

std::vector<Member> membersOf(ITypeInfo* iface) {
  std::vector<Member> out;
  TYPEATTR* attr = nullptr;
  if (FAILED(iface->GetTypeAttr(&attr))) return out;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* fd = nullptr;
    if (FAILED(iface->GetFuncDesc(i, &fd))) continue;
    if (fd->memid >= 0x60000000 && fd->memid < 0x60020000) {  // IDispatch's own
      iface->ReleaseFuncDesc(fd);
      continue;
    }
    Member m{{}, fd->memid, fd->invkind, 0, {}};
    for (SHORT p = 0; p < fd->cParams; ++p) {
      // A dual interface's view lists the result as a parameter: not one a caller passes.
      if (fd->lprgelemdescParam[p].paramdesc.wParamFlags & (PARAMFLAG_FRETVAL | PARAMFLAG_FLCID)) continue;
      ++m.params;
      const TYPEDESC& t = fd->lprgelemdescParam[p].tdesc;
      VARTYPE vt = t.vt;
      if (vt == VT_PTR && t.lptdesc) vt = static_cast<VARTYPE>(VT_BYREF | (t.lptdesc->vt == VT_SAFEARRAY ? VARTYPE{VT_ARRAY} : t.lptdesc->vt));
      else if (vt == VT_SAFEARRAY) vt = VT_ARRAY;
      m.types.push_back(vt);
    }
    BSTR name = nullptr;
    if (SUCCEEDED(iface->GetDocumentation(fd->memid, &name, nullptr, nullptr, nullptr))) m.name = narrow(name);
    SysFreeString(name);
    out.push_back(m);
    iface->ReleaseFuncDesc(fd);
  }
  iface->ReleaseTypeAttr(attr);
  return out;
}

std::vector<Class> classesOf(ITypeLib* lib) {
  std::vector<Class> out;
  for (UINT i = 0; i < lib->GetTypeInfoCount(); ++i) {
    TYPEKIND kind;
    if (FAILED(lib->GetTypeInfoType(i, &kind)) || kind != TKIND_COCLASS) continue;
    ITypeInfo* co = nullptr;
    if (FAILED(lib->GetTypeInfo(i, &co))) continue;
    TYPEATTR* attr = nullptr;
    co->GetTypeAttr(&attr);
    Class c{{}, attr->guid, {}};
    BSTR name = nullptr;
    lib->GetDocumentation(static_cast<INT>(i), &name, nullptr, nullptr, nullptr);
    c.name = narrow(name);
    SysFreeString(name);
    for (UINT k = 0; k < attr->cImplTypes; ++k) {
      INT flags = 0;
      HREFTYPE ref;
      ITypeInfo* iface = nullptr;
      if (SUCCEEDED(co->GetImplTypeFlags(k, &flags)) && (flags & IMPLTYPEFLAG_FDEFAULT) &&
          SUCCEEDED(co->GetRefTypeOfImplType(k, &ref)) && SUCCEEDED(co->GetRefTypeInfo(ref, &iface))) {
        c.members = membersOf(iface);
        iface->Release();
      }
    }
    co->ReleaseTypeAttr(attr);
    co->Release();
    out.push_back(std::move(c));
  }
  return out;
}

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

IDispatch* create(GetClassObject get, const CLSID& clsid) {
  IClassFactory* f = nullptr;
  if (FAILED(get(clsid, IID_IClassFactory, reinterpret_cast<void**>(&f)))) return nullptr;
  IDispatch* d = nullptr;
  f->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&d));
  f->Release();
  return d;
}

// ---- one call ---------------------------------------------------------------------------------------

HRESULT call(IDispatch* d, DISPID id, WORD flags, DISPPARAMS* dp) {
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO ex{};
  UINT argErr = 0;
  const HRESULT hr = d->Invoke(id, IID_NULL, 0, flags, dp, &result, &ex, &argErr);
  endCase();
  VariantClear(&result);
  SysFreeString(ex.bstrSource);
  SysFreeString(ex.bstrDescription);
  SysFreeString(ex.bstrHelpFile);
  return hr;
}

WORD flagsOf(INVOKEKIND k) {
  if (k == INVOKE_PROPERTYPUT) return DISPATCH_PROPERTYPUT;
  if (k == INVOKE_PROPERTYPUTREF) return DISPATCH_PROPERTYPUTREF;
  return k == INVOKE_PROPERTYGET ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
}

void garbage(VARIANT& v, VARTYPE vt) {
  std::memset(&v, 0x41, sizeof v);
  V_VT(&v) = vt;
}

// SAFEARRAYs as a hostile client makes them: no dimension, three, bounds at the ends of LONG.
struct Arrays {
  SAFEARRAY* threeDims;
  SAFEARRAY* atTop;      // indices LONG_MAX - 1 and LONG_MAX
  SAFEARRAY* atBottom;   // index LONG_MIN
  SAFEARRAY* empty;      // no element
  SAFEARRAY noDims;      // a descriptor with cDims 0
  Arrays() {
    SAFEARRAYBOUND three[3] = {{2, 0}, {2, 0}, {2, 0}};
    threeDims = SafeArrayCreate(VT_VARIANT, 3, three);
    SAFEARRAYBOUND top{2, LONG_MAX - 1}, bottom{1, LONG_MIN}, none{0, 0};
    atTop = SafeArrayCreate(VT_BSTR, 1, &top);
    atBottom = SafeArrayCreate(VT_I2, 1, &bottom);
    empty = SafeArrayCreate(VT_VARIANT, 1, &none);
    std::memset(&noDims, 0, sizeof noDims);
    noDims.cbElements = sizeof(VARIANT);
    noDims.fFeatures = FADF_VARIANT;
  }
  ~Arrays() {
    SafeArrayDestroy(threeDims);
    SafeArrayDestroy(atTop);
    SafeArrayDestroy(atBottom);
    SafeArrayDestroy(empty);
  }
};

// The platform's rule for a VARIANT's type: a base type alone, or under VT_BYREF and/or VT_ARRAY
// (Empty and Null only alone, Variant only under them); no VT_VECTOR or reserved bit.
bool platformAllows(VARTYPE vt) {
  if (vt & (VT_VECTOR | VT_RESERVED)) return false;
  const VARTYPE base = vt & VT_TYPEMASK;
  const bool plain = (vt & (VT_BYREF | VT_ARRAY)) == 0;
  if (base == VT_EMPTY || base == VT_NULL) return plain;
  if (base == VT_VARIANT) return !plain;
  return (base >= VT_I2 && base <= VT_DECIMAL && base != 15) || (base >= VT_I1 && base <= VT_UINT) || base == VT_RECORD;
}

// The kinds of bad argument of the table, each made into `v` (which may point at `scratch`).
struct BadArgument {
  const char* name;
  HRESULT expected;  // S_OK: any answer will do, as long as it is one
};
const BadArgument kBad[] = {
    {"VT_ILLEGAL", DISP_E_BADVARTYPE},
    {"VT_RESERVED|VT_I4", DISP_E_BADVARTYPE},
    {"VT_VECTOR|VT_BSTR", DISP_E_BADVARTYPE},
    {"VT_BYREF|VT_EMPTY", DISP_E_BADVARTYPE},
    {"VT_ARRAY|VT_NULL", DISP_E_BADVARTYPE},
    {"VT_VARIANT by value", DISP_E_BADVARTYPE},
    {"type 15", DISP_E_BADVARTYPE},
    {"VT_BYREF|VT_ARRAY|0x7F", DISP_E_BADVARTYPE},
    {"VT_BYREF|VT_VARIANT to itself", DISP_E_BADVARTYPE},
    {"VT_BYREF|VT_VARIANT to VT_BYREF|VT_VARIANT", DISP_E_BADVARTYPE},
    {"VT_BYREF|VT_VARIANT to VT_ILLEGAL", DISP_E_BADVARTYPE},
    {"promiscuous VT_DISPATCH", S_OK},
    {"promiscuous VT_UNKNOWN", S_OK},
    {"promiscuous VT_BYREF|VT_DISPATCH", S_OK},
    {"null BSTR", S_OK},
    {"huge BSTR", S_OK},
    {"VT_BYREF|VT_I4 null", S_OK},
    {"VT_BYREF|VT_BSTR to null", S_OK},
    {"VT_RECORD", S_OK},
    {"array of no dimension", S_OK},
    {"array of three dimensions", S_OK},
    {"array at the top of LONG", S_OK},
    {"array at the bottom of LONG", S_OK},
    {"empty array", S_OK},
    {"VT_BYREF|VT_ARRAY|VT_BSTR to null", S_OK},
};

BSTR gHuge = nullptr;

void makeBad(size_t kind, VARIANT& v, VARIANT& inner, VARIANT& inner2, Arrays& arrays, BSTR& nullBstr, SAFEARRAY*& nullArray) {
  VariantInit(&v);
  switch (kind) {
    case 0: garbage(v, 0xFFFF); break;
    case 1: garbage(v, VT_RESERVED | VT_I4); break;
    case 2: garbage(v, VT_VECTOR | VT_BSTR); break;
    case 3: garbage(v, VT_BYREF | VT_EMPTY); break;
    case 4: garbage(v, VT_ARRAY | VT_NULL); break;
    case 5: garbage(v, VT_VARIANT); break;
    case 6: garbage(v, 15); break;
    case 7: garbage(v, VT_BYREF | VT_ARRAY | 0x7F); break;
    case 8: V_VT(&v) = VT_BYREF | VT_VARIANT, V_VARIANTREF(&v) = &v; break;
    case 9:
      V_VT(&v) = VT_BYREF | VT_VARIANT, V_VARIANTREF(&v) = &inner;
      V_VT(&inner) = VT_BYREF | VT_VARIANT, V_VARIANTREF(&inner) = &inner2;
      V_VT(&inner2) = VT_I4, V_I4(&inner2) = 1;
      break;
    case 10:
      V_VT(&v) = VT_BYREF | VT_VARIANT, V_VARIANTREF(&v) = &inner;
      garbage(inner, 0xFFFF);
      break;
    case 11: V_VT(&v) = VT_DISPATCH, V_DISPATCH(&v) = &gPromiscuous; break;
    case 12: V_VT(&v) = VT_UNKNOWN, V_UNKNOWN(&v) = &gPromiscuous; break;
    case 13:
      V_VT(&inner) = VT_DISPATCH, V_DISPATCH(&inner) = &gPromiscuous;
      V_VT(&v) = VT_BYREF | VT_DISPATCH, V_DISPATCHREF(&v) = &V_DISPATCH(&inner);
      break;
    case 14: V_VT(&v) = VT_BSTR, V_BSTR(&v) = nullptr; break;
    case 15: V_VT(&v) = VT_BSTR, V_BSTR(&v) = gHuge; break;
    case 16: V_VT(&v) = VT_BYREF | VT_I4, V_BYREF(&v) = nullptr; break;
    case 17: nullBstr = nullptr, V_VT(&v) = VT_BYREF | VT_BSTR, V_BSTRREF(&v) = &nullBstr; break;
    case 18: garbage(v, VT_RECORD); break;
    case 19: V_VT(&v) = VT_ARRAY | VT_VARIANT, V_ARRAY(&v) = &arrays.noDims; break;
    case 20: V_VT(&v) = VT_ARRAY | VT_VARIANT, V_ARRAY(&v) = arrays.threeDims; break;
    case 21: V_VT(&v) = VT_ARRAY | VT_BSTR, V_ARRAY(&v) = arrays.atTop; break;
    case 22: V_VT(&v) = VT_ARRAY | VT_I2, V_ARRAY(&v) = arrays.atBottom; break;
    case 23: V_VT(&v) = VT_ARRAY | VT_VARIANT, V_ARRAY(&v) = arrays.empty; break;
    case 24: nullArray = nullptr, V_VT(&v) = VT_BYREF | VT_ARRAY | VT_BSTR, V_ARRAYREF(&v) = &nullArray; break;
  }
}

// A valid argument for the other positions: an Integer 1 that every simple type takes.
void valid(VARIANT& v) {
  VariantInit(&v);
  V_VT(&v) = VT_I2;
  V_I2(&v) = 1;
}

// ---- the table ----------------------------------------------------------------------------------------

void table(IDispatch* d, const Class& c, const Member& m, Arrays& arrays) {
  const std::string where = c.name + "." + m.name + " (" + hex(m.id) + ")";
  const WORD flags = flagsOf(m.kind);
  const bool put = flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
  DISPID named = DISPID_PROPERTYPUT;
  const UINT n = m.params > 0 ? static_cast<UINT>(m.params) : 1;
  std::vector<VARIANT> args(n + 1);

  // Every bad kind at every position (the rest valid), with the full count.
  for (size_t kind = 0; kind < sizeof kBad / sizeof kBad[0]; ++kind) {
    for (UINT at = 0; at < n; ++at) {
      if (kind == 15 && at > 0) break;  // copied per call: once a member is enough
      VARIANT inner, inner2;
      VariantInit(&inner);
      VariantInit(&inner2);
      BSTR nullBstr = nullptr;
      SAFEARRAY* nullArray = nullptr;
      for (UINT i = 0; i < n; ++i) valid(args[i]);
      makeBad(kind, args[at], inner, inner2, arrays, nullBstr, nullArray);
      DISPPARAMS dp{args.data(), put ? &named : nullptr, n, put ? 1u : 0u};
      const std::string what = where + " arg " + std::to_string(at) + " of " + std::to_string(n) + ": " + kBad[kind].name;
      const ULONG refs = gPromiscuous.refs();
      // A Variant or Object parameter takes a client's own object and may keep it, as the platform's do:
      // what it keeps is given back when the server's object goes (checked after the table).
      const VARTYPE declared = at < m.types.size() ? static_cast<VARTYPE>(m.types[m.types.size() - 1 - at] & ~VT_BYREF) : VARTYPE{VT_EMPTY};
      const bool takesObjects = declared == VT_VARIANT || declared == VT_DISPATCH;
      startCase(what);
      const HRESULT hr = call(d, m.id, flags, &dp);
      if (m.params > 0 && kBad[kind].expected != S_OK)
        expect(hr == kBad[kind].expected, what + " answered " + hex(hr));
      else if ((kind == 20 || (kind >= 11 && kind <= 13 && !takesObjects)) && m.params > 0)
        expect(FAILED(hr), what + " succeeded");  // three dimensions, or a client's object for a value or one of ours
      if ((kind == 11 || kind == 12) && !takesObjects) expect(gPromiscuous.refs() == refs, what + ": its count changed");
      SysFreeString(nullBstr);
      if (nullArray) SafeArrayDestroy(nullArray);
      if (kind == 13 && V_DISPATCH(&inner) != &gPromiscuous && V_DISPATCH(&inner)) V_DISPATCH(&inner)->Release();
    }
  }

  // Counts and named arguments no call accepts, and flags of no kind.
  for (UINT i = 0; i <= n; ++i) valid(args[i]);
  struct Shape {
    const char* name;
    UINT count;
    bool nullArgs;
    UINT namedCount;
    DISPID namedId;
    WORD flags;
  };
  const Shape shapes[] = {
      {"one argument too many", static_cast<UINT>(m.params) + 1, false, put ? 1u : 0u, DISPID_PROPERTYPUT, flags},
      {"a count of 0x7FFFFFFF", 0x7FFFFFFF, false, 0, 0, flags},
      {"arguments without an array", 2, true, 0, 0, flags},
      {"more named arguments than arguments", 1, false, 2, DISPID_PROPERTYPUT, flags},
      {"a named argument of an unknown identifier", n, false, 1, 0x1234, flags},
      {"flags 0", static_cast<UINT>(m.params), false, 0, 0, 0},
      {"flags 0x8000", static_cast<UINT>(m.params), false, 0, 0, 0x8000},
      {"a put without its named value", n, false, 0, 0, DISPATCH_PROPERTYPUT},
  };
  for (const Shape& s : shapes) {
    if (s.count > n + 1 && s.count != 0x7FFFFFFF) continue;
    DISPID ids[2] = {s.namedId, s.namedId};
    DISPPARAMS dp{s.nullArgs ? nullptr : args.data(), s.namedCount ? ids : nullptr, s.count, s.namedCount};
    const std::string what = where + ": " + s.name;
    startCase(what);
    const HRESULT hr = call(d, m.id, s.flags, &dp);
    expect(FAILED(hr), what + " succeeded");
    if (s.flags == 0 || s.flags == 0x8000) expect(hr == DISP_E_MEMBERNOTFOUND, what + " answered " + hex(hr));
  }
}

// ---- the fuzzer ---------------------------------------------------------------------------------------

struct Random {
  uint64_t s;
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  uint32_t below(uint32_t n) { return n ? static_cast<uint32_t>(next() % n) : 0; }
};

// A random argument: valid values of every simple type, by reference to the harness's own storage,
// arrays, and the bad kinds of the table (non-zero unions for invalid types, self-references).
struct FuzzSlot {
  VARIANT v, inner, inner2;
  BSTR bstr;
  SAFEARRAY* array;
  short i2;
  bool ownInner;  // inner holds a value of the harness's, not a bad kind's
};

std::string makeRandom(Random& r, FuzzSlot& s, Arrays& arrays) {
  VariantInit(&s.v);
  VariantInit(&s.inner);
  VariantInit(&s.inner2);
  s.bstr = nullptr;
  s.array = nullptr;
  s.ownInner = false;
  const uint32_t pick = r.below(40);
  if (pick < static_cast<uint32_t>(sizeof kBad / sizeof kBad[0]) && pick != 15) {
    makeBad(pick, s.v, s.inner, s.inner2, arrays, s.bstr, s.array);
    return kBad[pick].name;
  }
  switch (r.below(12)) {
    case 0: V_VT(&s.v) = VT_I2, V_I2(&s.v) = static_cast<SHORT>(r.next()); return "I2";
    case 1: V_VT(&s.v) = VT_I4, V_I4(&s.v) = static_cast<LONG>(r.below(5)) - 1; return "I4 small";
    case 2: V_VT(&s.v) = VT_R8, V_R8(&s.v) = static_cast<double>(static_cast<int64_t>(r.next())) / 7.0; return "R8";
    case 3: V_VT(&s.v) = VT_BSTR, V_BSTR(&s.v) = SysAllocString(r.below(2) ? L"" : L"<a>\xe9 z"); return "BSTR";
    case 4: V_VT(&s.v) = VT_BOOL, V_BOOL(&s.v) = r.below(2) ? VARIANT_TRUE : VARIANT_FALSE; return "BOOL";
    case 5: V_VT(&s.v) = VT_ERROR, V_ERROR(&s.v) = DISP_E_PARAMNOTFOUND; return "missing";
    case 6: V_VT(&s.v) = r.below(2) ? VT_EMPTY : VT_NULL; return "EMPTY/NULL";
    case 7:
      s.i2 = static_cast<short>(r.below(20));
      V_VT(&s.v) = VT_BYREF | VT_I2, V_I2REF(&s.v) = &s.i2;
      return "BYREF I2";
    case 8:
      s.bstr = SysAllocString(L"mond");
      V_VT(&s.v) = VT_BYREF | VT_BSTR, V_BSTRREF(&s.v) = &s.bstr;
      return "BYREF BSTR";
    case 9: {
      const VARTYPE types[] = {VT_BSTR, VT_I2, VT_VARIANT, VT_R8};
      const VARTYPE t = types[r.below(4)];
      SAFEARRAYBOUND b{r.below(4), static_cast<LONG>(r.below(3)) - 1};
      s.array = SafeArrayCreate(t, 1, &b);
      V_VT(&s.v) = static_cast<VARTYPE>(VT_BYREF | VT_ARRAY | t), V_ARRAYREF(&s.v) = &s.array;
      return "BYREF ARRAY " + std::to_string(t);
    }
    case 10:
      V_VT(&s.inner) = VT_I4, V_I4(&s.inner) = static_cast<LONG>(r.below(3));
      s.ownInner = true;
      V_VT(&s.v) = VT_BYREF | VT_VARIANT, V_VARIANTREF(&s.v) = &s.inner;
      return "BYREF VARIANT";
    default: {
      // Any type: a non-zero union only where the type is illegal. A legal type with a wild pointer is
      // the caller's own fault, which no server can catch.
      const auto vt = static_cast<VARTYPE>(r.next());
      if (platformAllows(vt)) VariantInit(&s.v), V_VT(&s.v) = vt;
      else garbage(s.v, vt);
      return "vt " + hex(static_cast<long long>(vt));
    }
  }
}

void freeRandom(FuzzSlot& s) {
  // Only what the harness allocated: a bad kind's union is not freed.
  if (V_VT(&s.v) == VT_BSTR && V_BSTR(&s.v) != gHuge) SysFreeString(V_BSTR(&s.v));
  SysFreeString(s.bstr);
  if (s.array) SafeArrayDestroy(s.array);
  if (s.ownInner) VariantClear(&s.inner);
  // A by-reference object the server replaced: the promiscuous one is the harness's own.
  if (V_VT(&s.inner) == VT_DISPATCH && V_DISPATCH(&s.inner) && V_DISPATCH(&s.inner) != &gPromiscuous)
    V_DISPATCH(&s.inner)->Release();
}

void fuzz(IDispatch* d, const Class& c, Arrays& arrays, uint64_t seed, DWORD millis) {
  if (c.members.empty()) return;
  Random r{seed};
  const WORD flagChoices[] = {DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                              DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF, 0};
  const DWORD start = GetTickCount();
  long long made = 0;
  while (GetTickCount() - start < millis) {
    const Member& m = c.members[r.below(static_cast<uint32_t>(c.members.size()))];
    const WORD flags = r.below(8) == 0 ? static_cast<WORD>(r.next()) : flagChoices[r.below(6)];
    const UINT n = r.below(static_cast<uint32_t>(m.params) + 3);
    const UINT named = r.below(4) == 0 ? r.below(3) : ((flags & DISPATCH_PROPERTYPUT) ? 1 : 0);
    DISPID ids[3] = {r.below(3) ? DISPID_PROPERTYPUT : static_cast<DISPID>(r.next()), 0, 1};
    std::vector<FuzzSlot> slots(n + 1);
    std::vector<VARIANT> args(n + 1);
    std::string what = "fuzz " + c.name + " #" + std::to_string(made) + " seed " + hex(static_cast<long long>(seed)) + ": " +
                       m.name + " flags " + hex(static_cast<long long>(flags)) + " named " + std::to_string(named);
    for (UINT i = 0; i < n; ++i) {
      what += (i ? ", " : " args ") + makeRandom(r, slots[i], arrays);
      args[i] = slots[i].v;
      // A self-reference points at the slot; it must point at the argument the server reads.
      if (V_VT(&args[i]) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(&args[i]) == &slots[i].v) V_VARIANTREF(&args[i]) = &args[i];
    }
    DISPPARAMS dp{n ? args.data() : nullptr, named ? ids : nullptr, n, named};
    startCase(what);
    call(d, m.id, flags, &dp);
    for (UINT i = 0; i < n; ++i) {
      // The server may have written back through a by-reference argument: those are the slots' own.
      slots[i].v = args[i];
      freeRandom(slots[i]);
    }
    ++made;
  }
  std::printf("fuzz %s: %lld calls\n", c.name.c_str(), made);
}

// ---- the platform's dispatch as the reference --------------------------------------------------------

// The answer's kind, as a client sees it: the automation error numbers the server gives in an exception
// are the ones the platform's codes stand for.
const char* kindOf(HRESULT hr, const EXCEPINFO& ex) {
  if (SUCCEEDED(hr)) return "success";
  HRESULT code = hr;
  if (hr == DISP_E_EXCEPTION) code = ex.scode;
  switch (code) {
    case DISP_E_MEMBERNOTFOUND:
    case static_cast<HRESULT>(0x800A01B6): return "member not found";
    case DISP_E_BADPARAMCOUNT:
    case static_cast<HRESULT>(0x800A01C2): return "bad count";
    case DISP_E_PARAMNOTFOUND:
    case static_cast<HRESULT>(0x800A01C1): return "parameter not found";
    case DISP_E_TYPEMISMATCH:
    case static_cast<HRESULT>(0x800A000D): return "type mismatch";
    case DISP_E_BADVARTYPE: return "bad variant type";
    case DISP_E_NONAMEDARGS: return "no named arguments";
    default: return "other failure";
  }
}

struct Target {
  IDispatch* d;
  DISPID id;
};

DISPID idOf(IDispatch* d, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  d->GetIDsOfNames(IID_NULL, &n, 1, 0, &id);
  return id;
}

void compareWithThePlatform(GetClassObject server, const std::vector<Class>& classes, const wchar_t* peerPath) {
  HMODULE peerDll = LoadLibraryW(peerPath);
  expect(peerDll != nullptr, "load the peer server");
  if (!peerDll) return;
  auto peerGet = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(peerDll, "DllGetClassObject")));
  ITypeLib* lib = nullptr;
  expect(peerGet && SUCCEEDED(LoadTypeLibEx(peerPath, REGKIND_NONE, &lib)), "the peer's type library");
  if (!peerGet || !lib) return;
  const std::vector<Class> peerClasses = classesOf(lib);
  lib->Release();
  IDispatch* peer = peerClasses.empty() ? nullptr : create(peerGet, peerClasses[0].clsid);
  expect(peer != nullptr, "create the peer");
  auto ours = [&](const char* cls) -> IDispatch* {
    for (const Class& c : classes)
      if (c.name == cls) return create(server, c.clsid);
    return nullptr;
  };
  IDispatch* moriel = ours("MORIEL");
  IDispatch* tools = ours("eTarifTools");
  IDispatch* order = ours("clsETarifOrder");
  expect(moriel && tools && order, "create MORIEL, eTarifTools and clsETarifOrder");
  if (!peer || !moriel || !tools || !order) return;
  // The same member on both sides: a read-only property, a read-write one, a method of two arguments and
  // one with an optional last argument.
  struct Pair {
    const char* name;
    Target server, peer;
    bool samePut;  // the server's MIM_BACKGROUND is read-write, the peer's read-only
  };
  const Pair pairs[] = {
      {"MIM_BACKGROUND", {moriel, idOf(moriel, L"MIM_BACKGROUND")}, {peer, idOf(peer, L"MIM_BACKGROUND")}, false},
      {"C_VALDRIN", {tools, idOf(tools, L"C_VALDRIN")}, {peer, idOf(peer, L"C_VALDRIN")}, true},
      {"GetSpecificPrice", {tools, idOf(tools, L"GetSpecificPrice")}, {peer, idOf(peer, L"GetSpecificPrice")}, true},
      {"SetDelivery", {order, idOf(order, L"SetDelivery")}, {peer, idOf(peer, L"SetDelivery")}, true},
  };
  struct Call {
    const char* name;
    WORD flags;
    UINT count;
    UINT named;
    DISPID namedId;
    int bad;  // -1: every argument a string; otherwise the kind of bad argument at position 0
  };
  const Call calls[] = {
      {"flags 0", 0, 0, 0, 0, -1},
      {"flags 0 with arguments", 0, 2, 0, 0, -1},
      {"flags 0x100", 0x100, 0, 0, 0, -1},
      {"get", DISPATCH_PROPERTYGET, 0, 0, 0, -1},
      {"get and method", DISPATCH_PROPERTYGET | DISPATCH_METHOD, 0, 0, 0, -1},
      {"put without its named value", DISPATCH_PROPERTYPUT, 1, 0, 0, -1},
      {"put naming another identifier", DISPATCH_PROPERTYPUT, 1, 1, 0, -1},
      {"put with the named value", DISPATCH_PROPERTYPUT, 1, 1, DISPID_PROPERTYPUT, -1},
      {"put with nothing", DISPATCH_PROPERTYPUT, 0, 0, 0, -1},
      {"method with two strings", DISPATCH_METHOD, 2, 0, 0, -1},
      {"method with VT_ILLEGAL", DISPATCH_METHOD, 2, 0, 0, 0},
      {"method with a reserved bit", DISPATCH_METHOD, 2, 0, 0, 1},
  };
  Arrays arrays;
  for (const Pair& p : pairs) {
    expect(p.server.id != DISPID_UNKNOWN && p.peer.id != DISPID_UNKNOWN, std::string("both have ") + p.name);
    for (const Call& c : calls) {
      if (!p.samePut && (c.flags & DISPATCH_PROPERTYPUT)) continue;
      std::string answers[2];
      HRESULT codes[2];
      int side = 0;
      for (const Target& t : {p.server, p.peer}) {
        VARIANT args[2], inner, inner2, result;
        BSTR nb = nullptr;
        SAFEARRAY* na = nullptr;
        VariantInit(&inner);
        VariantInit(&inner2);
        VariantInit(&result);
        for (VARIANT& a : args) V_VT(&a) = VT_BSTR, V_BSTR(&a) = SysAllocString(L"");
        if (c.bad >= 0) {
          VariantClear(&args[0]);
          makeBad(static_cast<size_t>(c.bad), args[0], inner, inner2, arrays, nb, na);
        }
        DISPPARAMS dp{args, c.named ? const_cast<DISPID*>(&c.namedId) : nullptr, c.count, c.named};
        EXCEPINFO ex{};
        UINT argErr = 0;
        startCase(std::string("platform table ") + p.name + ": " + c.name + (side ? " (peer)" : " (server)"));
        const HRESULT hr = t.d->Invoke(t.id, IID_NULL, 0, c.flags, &dp, &result, &ex, &argErr);
        endCase();
        codes[side] = hr;
        answers[side++] = kindOf(hr, ex);
        SysFreeString(ex.bstrSource);
        SysFreeString(ex.bstrDescription);
        SysFreeString(ex.bstrHelpFile);
        VariantClear(&result);
        for (int i = 0; i < 2; ++i)
          if (V_VT(&args[i]) == VT_BSTR) SysFreeString(V_BSTR(&args[i]));
      }
      expect(answers[0] == answers[1], std::string(p.name) + ", " + c.name + ": server " + answers[0] + " (" +
                                           hex(codes[0]) + "), platform " + answers[1] + " (" + hex(codes[1]) + ")");
    }
  }
  peer->Release();
  moriel->Release();
  tools->Release();
  order->Release();
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc < 3) {
    std::puts("usage: com_hostile SERVER.dll PEER.dll [FUZZ_MS_PER_CLASS] [LOG]");
    return 2;
  }
  const DWORD fuzzMillis = argc > 3 ? static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)) : 100;
  gLog = std::fopen(argc > 4 ? argv[4] : "com_hostile.log", "w");
  SetUnhandledExceptionFilter(onCrash);
  CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr);
  if (FAILED(CoInitialize(nullptr))) return 2;

  std::wstring serverPath, peerPath;
  for (const char* p = argv[1]; *p; ++p) serverPath += static_cast<wchar_t>(*p);
  for (const char* p = argv[2]; *p; ++p) peerPath += static_cast<wchar_t>(*p);
  HMODULE dll = LoadLibraryW(serverPath.c_str());
  expect(dll != nullptr, "load the server");
  if (!dll) return 1;
  auto get = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
  ITypeLib* lib = nullptr;
  expect(get && SUCCEEDED(LoadTypeLibEx(serverPath.c_str(), REGKIND_NONE, &lib)), "the server's type library");
  if (!get || !lib) return 1;
  const std::vector<Class> classes = classesOf(lib);
  lib->Release();
  expect(!classes.empty(), "the type library lists classes");
  // Past every 16-bit length and position: 65,537 characters, copied per call, so that the table stays
  // a few seconds.
  const UINT hugeLength = (1u << 16) + 1;
  gHuge = SysAllocStringLen(nullptr, hugeLength);
  for (UINT i = 0; i < hugeLength; ++i) gHuge[i] = L'a' + static_cast<wchar_t>(i % 26);

  const DWORD start = GetTickCount();
  Arrays arrays;
  size_t members = 0;
  for (const Class& c : classes) {
    IDispatch* d = create(get, c.clsid);
    expect(d != nullptr, "create " + c.name);
    if (!d) continue;
    for (const Member& m : c.members) table(d, c, m, arrays);
    members += c.members.size();
    d->Release();
  }
  const DWORD tableMs = GetTickCount() - start;
  expect(gPromiscuous.refs() == 1, "the promiscuous object's count is back to 1 (" + std::to_string(gPromiscuous.refs()) + ")");
  std::printf("table: %zu classes, %zu members, %lld calls, %lu ms\n", classes.size(), members, cases,
              static_cast<unsigned long>(tableMs));

  const long long before = cases;
  uint64_t seed = 0x23A5F00Dull;
  for (const Class& c : classes) {
    IDispatch* d = create(get, c.clsid);
    if (!d) continue;
    fuzz(d, c, arrays, seed++, fuzzMillis);
    d->Release();
  }
  std::printf("fuzzer: %lld calls, %lu ms\n", cases - before, static_cast<unsigned long>(GetTickCount() - start - tableMs));

  compareWithThePlatform(get, classes, peerPath.c_str());
  SysFreeString(gHuge);
  CoUninitialize();
  std::printf("checks: %d, failures: %d, cases: %lld\nEND OF HOSTILE CLIENT TESTS\n", checks, failures, cases);
  if (gLog) std::fclose(gLog);
  return failures == 0 ? 0 : 1;
}

// An early-bound client of the registered server: vtable calls as a compiled client makes them, the type
// library's slot offsets against what the server implements, records through IRecordInfo, and the
// entry points' contracts. Prints one line per failure and a sentinel; exits non-zero on any failure.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/dual_slot.h"

// Hand-declared dual interfaces, slot by slot, as a header generated from the IDL declares them. Outside
// the anonymous namespace: with internal linkage and no implementation in this file, GCC would prove that
// no class implements them and turn every call through them into a pure virtual call.
struct ITimeTools : IDispatch {
  // IDispatch takes slots 0 to 6, three from IUnknown and four of its own, so this method is slot
  // 7, at byte 28 on x86 and 56 on x64. The order of declarations here is the calling contract:
  // swapping two methods would still compile but would call the wrong function of the server.
  virtual HRESULT STDMETHODCALLTYPE GetTimeStampUnix(DATE date, LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTimeFromGMT(BSTR param, DATE* result) = 0;
};
struct IDocFich : IDispatch {
  // The BSTR parameters taken by value stay the caller's to free. The dest parameter is a pointer
  // to a BSTR, which is what lets vtableCalls pass null for it.
  virtual HRESULT STDMETHODCALLTYPE FusionneDocExt(BSTR orig, BSTR* dest, BSTR type, BSTR code, BSTR prov) = 0;
  virtual HRESULT STDMETHODCALLTYPE IsChaineDocVide(BSTR text, VARIANT_BOOL* result) = 0;
};
struct IETarifTools : IDispatch {
  // The Get comes before the Put, in slots 7 and 8. The Get hands out a BSTR that the caller must
  // free.
  virtual HRESULT STDMETHODCALLTYPE get_C_VALDRIN(BSTR* v) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_C_VALDRIN(BSTR v) = 0;
};

namespace {

// The folder of this program, where the runner installed the server and its dictionary beside it (a
// folder of any name: "C:\\Dév mc14 x\\"), with its final backslash.
std::wstring installFolder() {
  wchar_t path[MAX_PATH];
  // The count returned excludes the terminating null, so the string is built from exactly the
  // characters written.
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring p(path, n);
  // The backslash is kept, so callers append a file name directly: "C:\\a\\b.exe" gives "C:\\a\\".
  // With no backslash at all, npos + 1 wraps to 0 and the result is empty.
  return p.substr(0, p.find_last_of(L'\\') + 1);
}

// What the Linux library describes, written beside the client by the test runner.
struct RecordExpectation {
  // One line of the expectations file fills one of these: the first word is the name, the second
  // the identifier, and the rest are field names in declaration order. records() relies on that
  // order.
  std::wstring name;
  std::wstring guid;
  std::vector<std::wstring> fields;
};
// Set from the first line that isn't blank. Both main, to load the registered type library, and
// records(), to find each record, use it, so readExpectations must run before either.
std::wstring gLibraryId;
std::vector<RecordExpectation> gRecords;

// Splits each line into words at spaces and line ends. Returns false when the file can't be opened
// or holds no library identifier, and main then stops before touching COM.
bool readExpectations(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return false;
  // A line must fit in 4095 characters, because fgets would hand over the remainder as if it were
  // another line.
  char line[4096];
  bool first = true;
  while (std::fgets(line, sizeof line, f)) {
    std::vector<std::wstring> words;
    std::wstring w;
    // The terminating null counts as a separator too, so the last word is stored before the loop
    // ends even when the file has no final newline. Runs of spaces yield no empty words.
    for (const char* p = line;; ++p) {
      if (*p == ' ' || *p == '\r' || *p == '\n' || *p == 0) {
        if (!w.empty()) words.push_back(w);
        w.clear();
        if (*p == 0) break;
      } else {
        // Going through unsigned char keeps a byte above 127 from being sign-extended. Each byte
        // becomes one wide character with no UTF-8 decoding, so names in this file are expected to
        // be ASCII.
        w += static_cast<wchar_t>(static_cast<unsigned char>(*p));
      }
    }
    if (words.empty()) continue;
    if (first) {
      gLibraryId = words[0];
      first = false;
    } else if (words.size() >= 2) {
      // The size check makes begin() + 2 valid. A line of exactly two words gives a record with no
      // fields, and a later line of one word is ignored.
      gRecords.push_back({words[0], words[1], std::vector<std::wstring>(words.begin() + 2, words.end())});
    }
  }
  std::fclose(f);
  return !gLibraryId.empty();
}

// Decides the exit code: main returns 1 as soon as this is not zero.
int failures = 0;
int checks = 0;

// Records a check and carries on after a failure, so a caller must itself return or skip when
// later steps depend on the result. The message is built on every call, passing or not, so the
// expressions in it must be valid in both cases.
void expect(bool ok, const std::string& what) {
  ++checks;
  if (!ok) {
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
  }
}

// Anything outside ASCII prints as '?', so the output doesn't depend on the console's code page.
std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

// Accepts null and gives an empty string, which matters for BSTRs that a failed GetDocumentation
// left unset. It stops at the first NUL, unlike the overload above, which goes by length.
std::string narrow(const wchar_t* w) {
  std::string s;
  for (; w && *w; ++w) s += *w < 128 ? static_cast<char>(*w) : '?';
  return s;
}

// Expects the registry form with braces. The const_cast is needed because CLSIDFromString takes a
// non-const pointer though it only reads the text.
GUID guidOf(const std::wstring& text) {
  GUID g{};
  CLSIDFromString(const_cast<LPOLESTR>(text.c_str()), &g);
  return g;
}

// T must be the interface that iid names. The pointer comes back untyped, so a mismatch compiles
// and then calls through the wrong slots. Without iid the object is asked for IDispatch. The
// result is null on any failure, otherwise it carries one reference that the caller releases. COM
// must already be initialised on the thread.
template <class T>
T* create(const wchar_t* progid, const wchar_t* iid = nullptr) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(progid, &clsid))) return nullptr;
  T* out = nullptr;
  const IID want = iid ? guidOf(std::wstring(iid)) : IID_IDispatch;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, want, reinterpret_cast<void**>(&out)))) return nullptr;
  return out;
}

// Needs a server with no live object and no lock, because the first question to DllCanUnloadNow
// expects S_OK. That is why main runs it before the other tests.
void entryPoints(HMODULE dll) {
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  using CanUnload = HRESULT(STDAPICALLTYPE*)();
  // The lookup uses the plain name. On x86 a stdcall export would otherwise carry a leading
  // underscore and an "@" suffix, and this would return null. The step through void* avoids
  // compiler warnings about casting between unrelated function types.
  auto getClassObject = reinterpret_cast<GetClassObject>(reinterpret_cast<void*>(GetProcAddress(dll, "DllGetClassObject")));
  auto canUnload = reinterpret_cast<CanUnload>(reinterpret_cast<void*>(GetProcAddress(dll, "DllCanUnloadNow")));
  expect(getClassObject && canUnload, "entry points exported undecorated");
  if (!getClassObject || !canUnload) return;
  // Starts as a non-null value so that finding nullptr afterwards proves the server cleared it, as
  // COM asks of a failed request.
  void* p = reinterpret_cast<void*>(1);
  const GUID unknown = guidOf(L"{0BADC0DE-0000-4000-8000-000000000001}");
  expect(getClassObject(unknown, IID_IClassFactory, &p) == CLASS_E_CLASSNOTAVAILABLE && p == nullptr,
         "an unknown class is not available");
  // The same identifier again, this time through COM's own lookup instead of the DLL's export.
  IUnknown* u = nullptr;
  expect(FAILED(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&u))) &&
             u == nullptr,
         "CoCreateInstance of an unknown class fails cleanly");

  expect(canUnload() == S_OK, "DllCanUnloadNow agrees with nothing alive");
  // The answer has to go from S_OK to S_FALSE while this object lives and back to S_OK once it is
  // released, which shows that both creation and destruction are counted.
  IDispatch* d = create<IDispatch>(L"MorielCommuns14.MORIEL");
  expect(d != nullptr, "create MORIEL");
  expect(canUnload() == S_FALSE, "DllCanUnloadNow refuses while an object lives");
  if (d) d->Release();
  expect(canUnload() == S_OK, "DllCanUnloadNow agrees after the release");
  IClassFactory* f = nullptr;
  CLSID clsid;
  CLSIDFromProgID(L"MorielCommuns14.MORIEL", &clsid);
  if (SUCCEEDED(getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&f)))) {
    f->LockServer(TRUE);
    // The factory is released before the question is asked, so the S_FALSE expected next can come
    // only from the lock and not from a living factory.
    f->Release();
    expect(canUnload() == S_FALSE, "DllCanUnloadNow refuses while the server is locked");
    // The unlock goes through a newly requested factory, so the lock has to be counted for the
    // whole server and not within one factory object.
    getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&f));
    f->LockServer(FALSE);
    f->Release();
    expect(canUnload() == S_OK, "DllCanUnloadNow agrees after the unlock");
  }
}

// For every function of every interface: the slot the library gives (oVft) is the slot the server
// implements. Every argument-less Get is called through the vtable at that offset and compared with
// the same member through IDispatch::Invoke.
void slotsMatchTheLibrary(ITypeLib* lib) {
  // Counts the Gets really compared. Without the threshold at the end, a library that offered
  // nothing to call would pass unnoticed.
  int called = 0;
  for (UINT t = 0; t < lib->GetTypeInfoCount(); ++t) {
    TYPEKIND kind;
    lib->GetTypeInfoType(t, &kind);
    // Interfaces are reached through the classes that implement them, since a live object is
    // needed to call the slots.
    if (kind != TKIND_COCLASS) continue;
    ITypeInfo* cls = nullptr;
    lib->GetTypeInfo(t, &cls);
    TYPEATTR* ca = nullptr;
    cls->GetTypeAttr(&ca);
    BSTR name = nullptr;
    cls->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    const std::string className = narrow(name);
    HREFTYPE h;
    ITypeInfo* iface = nullptr;
    // Index 0 is the first interface the class lists. Its reference is resolved to a type
    // description that is released at the end of the loop.
    cls->GetRefTypeOfImplType(0, &h);
    cls->GetRefTypeInfo(h, &iface);
    TYPEATTR* ia = nullptr;
    iface->GetTypeAttr(&ia);
    // A dual interface is listed as its dispatch view; its vtable view is the reference -1.
    if (ia->typekind == TKIND_DISPATCH && (ia->wTypeFlags & TYPEFLAG_FDUAL)) {
      ITypeInfo* vtable = nullptr;
      if (SUCCEEDED(iface->GetRefTypeOfImplType(static_cast<UINT>(-1), &h)) && SUCCEEDED(iface->GetRefTypeInfo(h, &vtable))) {
        // The attributes must go back to the type description that supplied them, so this happens
        // before iface is replaced. From here on, ia and iface describe the vtable view.
        iface->ReleaseTypeAttr(ia);
        iface->Release();
        iface = vtable;
        iface->GetTypeAttr(&ia);
      }
    }
    // If the vtable view couldn't be fetched, the kind is still TKIND_DISPATCH and this check
    // reports it.
    expect(ia->typekind == TKIND_INTERFACE && (ia->wTypeFlags & TYPEFLAG_FDUAL) && (ia->wTypeFlags & TYPEFLAG_FHIDDEN) &&
               (ia->wTypeFlags & TYPEFLAG_FNONEXTENSIBLE) && (ia->wTypeFlags & TYPEFLAG_FOLEAUTOMATION),
           className + ": a hidden, non-extensible, automation-compatible dual interface");
    IUnknown* unk = nullptr;
    IDispatch* disp = nullptr;
    IUnknown* dual = nullptr;
    if (SUCCEEDED(CoCreateInstance(ca->guid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&disp)))) {
      expect(SUCCEEDED(disp->QueryInterface(ia->guid, reinterpret_cast<void**>(&dual))), className + ": dual interface");
      // COM identity: asking any interface of an object for IUnknown must give the same pointer.
      // One is obtained from the dual interface, the other from IDispatch, and the two are
      // compared.
      if (dual) dual->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk));
      IUnknown* unk2 = nullptr;
      disp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk2));
      expect(unk && unk == unk2, className + ": one identity through every interface");
      if (unk) unk->Release();
      if (unk2) unk2->Release();
    } else {
      // Both disp and dual stay null here. The loop below still checks the offsets and
      // descriptions, and skips the calls because it tests dual first.
      expect(false, className + ": create");
    }
    for (UINT i = 0; i < ia->cFuncs; ++i) {
      FUNCDESC* fd = nullptr;
      // An unreadable function is reported with its HRESULT in hexadecimal, and the loop goes on
      // to the next so that one bad entry doesn't hide the others.
      const HRESULT got = iface->GetFuncDesc(i, &fd);
      if (FAILED(got) || fd == nullptr) {
        char code[16];
        std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(got));
        expect(false, className + ": function " + std::to_string(i) + " of " + std::to_string(ia->cFuncs) + " unreadable (" + code + ")");
        continue;
      }
      BSTR fname = nullptr;
      iface->GetDocumentation(fd->memid, &fname, nullptr, nullptr, nullptr);
      const std::string what = className + "." + narrow(fname);
      // The first function of the interface itself follows the seven slots of IDispatch. For i = 0
      // the offset is 28 with 4-byte pointers and 56 with 8-byte ones; for i = 1 it is 32 and 64.
      expect(fd->oVft == static_cast<SHORT>((7 + i) * sizeof(void*)), what + ": slot offset in declaration order");
      expect(fd->callconv == CC_STDCALL && fd->funckind == FUNC_PUREVIRTUAL, what + ": a dual function");
      // An argument-less Get: its retval is its only parameter.
      if (dual && fd->invkind == INVOKE_PROPERTYGET && fd->cParams == 1 &&
          fd->lprgelemdescParam[0].tdesc.vt == VT_PTR) {
        // The parameter is a pointer to the place for the result, so the type of the value is the
        // one pointed to.
        const TYPEDESC* target = fd->lprgelemdescParam[0].tdesc.lptdesc;
        VARTYPE vt = target->vt;
        if (vt == VT_USERDEFINED || vt == VT_PTR) vt = VT_EMPTY;  // enumerations and objects: checked by IDispatch
        // Arrays are left out along with the types set to VT_EMPTY above, because the comparison
        // below is written for scalars, strings and Variants.
        if (vt != VT_EMPTY && vt != VT_SAFEARRAY) {
          // The server writes its result straight to this address, with a size that depends on vt.
          // The union has room for the largest case, a whole VARIANT.
          union {
            SHORT i2;
            LONG i4;
            FLOAT r4;
            DOUBLE r8;
            CY cy;
            BSTR bstr;
            VARIANT_BOOL b;
            BYTE ui1;
            VARIANT var;
          } out{};
          VARIANT ptr, result, late;
          VariantInit(&ptr);
          VariantInit(&result);
          VariantInit(&late);
          // DispCallFunc has to pass a plain address. Any by-reference type does that, so VT_UI1
          // says nothing about what the server writes there.
          V_VT(&ptr) = VT_BYREF | VT_UI1;
          V_BYREF(&ptr) = &out;
          VARIANTARG* args[] = {&ptr};
          VARTYPE types[] = {static_cast<VARTYPE>(VT_BYREF | VT_UI1)};
          // Two results come out of this call: hr tells whether the call could be made at all,
          // while the member's own HRESULT arrives in result, because the return type is given as
          // VT_ERROR.
          HRESULT hr = DispCallFunc(dual, fd->oVft, CC_STDCALL, VT_ERROR, 1, types, args, &result);
          const HRESULT early = V_ERROR(&result);
          DISPPARAMS none{nullptr, nullptr, 0, 0};
          // The same member by its identifier, with no arguments. Its value arrives already
          // wrapped in a VARIANT, whereas the vtable's is raw and has to be wrapped before the two
          // can be compared.
          const HRESULT lateHr = disp->Invoke(fd->memid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &late, nullptr, nullptr);
          if (SUCCEEDED(hr) && SUCCEEDED(early) && SUCCEEDED(lateHr)) {
            VARIANT got;
            VariantInit(&got);
            V_VT(&got) = vt;
            // A Variant result is copied whole. For other types, the 8 bytes of a VARIANT's value
            // field are enough for the widest scalars here, a Double or a Currency.
            if (vt == VT_VARIANT) VariantCopy(&got, &out.var);
            else std::memcpy(&V_NONE(&got), &out, sizeof(out) < 8 ? sizeof(out) : 8);
            // From here got owns the string the server returned, and clearing got frees it.
            if (vt == VT_BSTR) V_BSTR(&got) = out.bstr;
            VARIANT lateTyped;
            VariantInit(&lateTyped);
            // Late binding may deliver another type for the same value, so it is converted to the
            // type the slot gave before comparing. For a Variant member that is the type found
            // inside the Variant.
            VariantChangeType(&lateTyped, &late, 0, V_VT(&got));
            expect(VarCmp(&got, &lateTyped, 0, 0) == VARCMP_EQ ||
                       (V_VT(&got) == VT_EMPTY && V_VT(&late) == VT_EMPTY),
                   what + ": the vtable answers what late binding answers");
            VariantClear(&got);
            VariantClear(&lateTyped);
            // Here got holds a copy, so the server's own Variant still has to be cleared.
            if (vt == VT_VARIANT) VariantClear(&out.var);
            ++called;
          } else {
            // When either route fails, both must. The codes themselves aren't compared.
            expect(FAILED(early) == FAILED(lateHr), what + ": the vtable fails where late binding fails");
          }
          VariantClear(&late);
        }
      }
      SysFreeString(fname);
      iface->ReleaseFuncDesc(fd);
    }
    if (dual) dual->Release();
    if (disp) disp->Release();
    iface->ReleaseTypeAttr(ia);
    iface->Release();
    cls->ReleaseTypeAttr(ca);
    cls->Release();
    SysFreeString(name);
  }
  std::printf("vtable gets compared: %d\n", called);
  // Guards against a run where the filters above, or failing calls, quietly skip nearly
  // everything.
  expect(called > 500, "most argument-less Gets were called through the vtable");
}

// Looks up each expected record by library and record identifier, then compares its name,
// alignment and fields with what readExpectations stored. It creates no object of the server.
void records() {
  const GUID libId = guidOf(gLibraryId);
  // Catches an expectations file that is cut short, which would otherwise just mean fewer records
  // to check.
  expect(gRecords.size() == 31, "31 records described");
  for (const auto& r : gRecords) {
    IRecordInfo* ri = nullptr;
    const std::string name = narrow(r.name);
    // Asks for version 1.0 of the library with the neutral locale, the same version that main
    // loads.
    if (FAILED(GetRecordInfoFromGuids(libId, 1, 0, 0, guidOf(r.guid), &ri))) {
      expect(false, name + ": record found by its identifier");
      continue;
    }
    BSTR got = nullptr;
    ri->GetName(&got);
    expect(got && std::wstring(got) == r.name, name + ": name");
    SysFreeString(got);
    // Field names and order through the record's type description. (Wine's type library writer lays
    // out no record size, so IRecordInfo's size and field list stay empty under Wine.)
    ITypeInfo* ti = nullptr;
    TYPEATTR* attr = nullptr;
    // The second call runs only if the first succeeded, so ti may be null in the failure branch
    // and is tested before its release.
    if (FAILED(ri->GetTypeInfo(&ti)) || FAILED(ti->GetTypeAttr(&attr))) {
      expect(false, name + ": type description");
      if (ti) ti->Release();
      ri->Release();
      continue;
    }
    expect(attr->typekind == TKIND_RECORD && attr->cbAlignment == 4, name + ": a record aligned on 4 bytes");
    expect(attr->cVars == r.fields.size(), name + ": field count " + std::to_string(attr->cVars));
    // Bounded by the shorter of the two lists. A difference in count has already been reported
    // above, and this keeps the loop inside both.
    for (UINT i = 0; i < attr->cVars && i < r.fields.size(); ++i) {
      VARDESC* vd = nullptr;
      BSTR field = nullptr;
      // If the description can't be read, field stays null and the check below fails with the
      // expected name. The name is a BSTR of its own, so the description can be released before it
      // is used.
      if (SUCCEEDED(ti->GetVarDesc(i, &vd))) {
        ti->GetDocumentation(vd->memid, &field, nullptr, nullptr, nullptr);
        ti->ReleaseVarDesc(vd);
      }
      expect(field && std::wstring(field) == r.fields[i], name + ": field " + narrow(r.fields[i]));
      SysFreeString(field);
    }
    ti->ReleaseTypeAttr(attr);
    ti->Release();
    ri->Release();
  }
}

// Calls three dual interfaces as compiled code would, through the structs declared at the top.
// Each identifier given as text must belong to the struct given as T.
void vtableCalls() {
  if (auto* t = create<ITimeTools>(L"MorielCommuns14.TimeTools", L"{0B33E72C-4BDE-46EB-BDF0-3BAF5A9657C1}")) {
    LONG stamp = 0;
    // 1 January 2020 00:00 local time: a Date argument arrives in a floating-point register.
    const HRESULT hr = t->GetTimeStampUnix(43831.0, &stamp);
    // Dates count days from 30 December 1899, and 1 January 1970 is day 25569. So 43831 - 25569 =
    // 18262 days, times 86400 gives 1577836800 seconds. The argument is local time, hence a margin
    // of 15 hours each way, wider than any time zone's offset from UTC.
    expect(SUCCEEDED(hr) && stamp > 1577836800 - 15 * 3600 && stamp < 1577836800 + 15 * 3600,
           "TimeTools.GetTimeStampUnix through the vtable (" + std::to_string(stamp) + ")");
    expect(t->GetTimeStampUnix(43831.0, nullptr) == E_POINTER, "a null result pointer is refused");
    t->Release();
  } else {
    expect(false, "TimeTools dual interface");
  }
  if (auto* d = create<IDocFich>(L"MorielCommuns14.DocFich", L"{53B3D6EC-9538-4B6A-BDA6-B74E051D41C6}")) {
    // A null by-reference argument fails the call; the arguments after it are still taken off the stack
    // (on x86 the callee pops them all), so the caller goes on unharmed.
    BSTR orig = SysAllocString(L"<documents/>"), type = SysAllocString(L"1"), code = SysAllocString(L"D1");
    // The code carries error 5 in its low word. Passing type twice is fine: strings given by value
    // stay the caller's, so each is freed once below.
    expect(d->FusionneDocExt(orig, nullptr, type, code, type) == static_cast<HRESULT>(0x800A0005),
           "a null by-reference argument is an invalid procedure call");
    VARIANT_BOOL empty = VARIANT_FALSE;
    // Had the refused call left the x86 stack unbalanced, this ordinary call on the same object is
    // where it would be likely to show.
    expect(SUCCEEDED(d->IsChaineDocVide(orig, &empty)), "the next call after a refused argument");
    SysFreeString(orig);
    SysFreeString(type);
    SysFreeString(code);
    d->Release();
  } else {
    expect(false, "DocFich dual interface");
  }
  if (auto* e = create<IETarifTools>(L"MorielCommuns14.eTarifTools", L"{7E2FD76B-0523-4201-9356-8EBAF4A3FB61}")) {
    // The accented letter makes the round trip cover text outside ASCII.
    BSTR before = nullptr, after = nullptr, text = SysAllocString(L"Caf\u00e9 VALDRIN");
    // The initial value must be read before the Put below changes it.
    expect(SUCCEEDED(e->get_C_VALDRIN(&before)) && before && std::wstring(before) == L"VALDRIN",
           "eTarifTools.C_VALDRIN read through the vtable");
    expect(SUCCEEDED(e->put_C_VALDRIN(text)) && SUCCEEDED(e->get_C_VALDRIN(&after)) && after &&
               std::wstring(after) == text,
           "eTarifTools.C_VALDRIN written and read back through the vtable");
    SysFreeString(before);
    SysFreeString(after);
    SysFreeString(text);
    IErrorInfo* info = nullptr;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // The method takes a required argument and gets none. No EXCEPINFO is passed either, so two
    // answers are accepted: the generic DISP_E_EXCEPTION, or the error itself, number 450 (0x1C2).
    const HRESULT hr = e->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    expect(hr == DISP_E_EXCEPTION || hr == static_cast<HRESULT>(0x800A01C2), "a call missing its argument fails");
    // GetErrorInfo hands over the thread's error object and clears it, so it can be read once per
    // failure. The source is checked only when an object was left.
    if (GetErrorInfo(0, &info) == S_OK) {
      BSTR source = nullptr;
      info->GetSource(&source);
      expect(source && std::wstring(source) == L"MorielCommuns14.eTarifTools", "IErrorInfo names the class");
      SysFreeString(source);
      info->Release();
    }
    e->Release();
  } else {
    expect(false, "eTarifTools dual interface");
  }
}

// A VARIANT by value through a slot: its 16 bytes on the stack on x86, a pointer to the caller's copy on x64.
// The Let keeps the exact subtype given, and the Get gives it back.
void variantByValueThroughTheVtable() {
  // Puts a string and then an Integer into a Variant property through its slot and reads each
  // back. The slots are found by member name with dualSlot, so no interface has to be declared for
  // this class.
  IDispatch* doc = create<IDispatch>(L"MorielCommuns14.StructDoc");
  if (!doc) return expect(false, "create StructDoc");
  using PutVariant = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, VARIANT);
  using GetVariant = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, VARIANT*);
  const mc14test::DualSlot put = mc14test::dualSlot(doc, L"ValeurTypeAvoir", INVOKE_PROPERTYPUT);
  const mc14test::DualSlot get = mc14test::dualSlot(doc, L"ValeurTypeAvoir", INVOKE_PROPERTYGET);
  if (!put.function || !get.function) {
    doc->Release();
    return expect(false, "StructDoc.ValeurTypeAvoir slots");
  }
  // One value that owns memory and one that doesn't, so both the copying and the plain bits are
  // covered.
  VARIANT values[2];
  V_VT(&values[0]) = VT_BSTR;
  V_BSTR(&values[0]) = SysAllocString(L"Avoir \u00e9");
  V_VT(&values[1]) = VT_I2;
  V_I2(&values[1]) = 7;
  for (VARIANT& v : values) {
    VARIANT got;
    VariantInit(&got);
    // The order is guaranteed by &&: the Get runs only after a successful Put. Passing v by value
    // doesn't give its string away, so the loop still clears v itself.
    const bool ok = SUCCEEDED(put.as<PutVariant>()(put.dual, v)) && SUCCEEDED(get.as<GetVariant>()(get.dual, &got));
    // The type is compared separately because VarCmp can call values of different types equal,
    // such as 7 as an Integer and 7 as a Long.
    expect(ok && V_VT(&got) == V_VT(&v) && VarCmp(&got, &v, 0, 0) == VARCMP_EQ,
           "a VARIANT of type " + std::to_string(V_VT(&v)) + " by value through the vtable, and back");
    VariantClear(&got);
    VariantClear(&v);
  }
  put.dual->Release();
  get.dual->Release();
  doc->Release();
}

// Arguments as IDispatch callers pass them: a variable by reference to a by-value parameter, an optional
// argument marked missing rather than left out.
void argumentPassing() {
  // Invokes two methods by fixed dispatch identifier. DISPPARAMS lists arguments from last to
  // first, so arg[1] is the first parameter and arg[0] the second in both calls.
  IDispatch* d = create<IDispatch>(L"MorielCommuns14.eTarifTools");
  if (!d) return expect(false, "create eTarifTools");
  // GetSpecificPrice(sDatas, sCodeRetailor) reads text: a number given by reference is converted for the
  // call only, and the caller's variable keeps its own type and value.
  VARIANT number, arg[2], result;
  V_VT(&number) = VT_I2;
  V_I2(&number) = 12;
  V_VT(&arg[1]) = VT_BYREF | VT_VARIANT;
  // Points at the local variable without copying it. If the server converted in place, number
  // itself would change, which the check after the call would catch.
  V_VARIANTREF(&arg[1]) = &number;
  V_VT(&arg[0]) = VT_BSTR;
  V_BSTR(&arg[0]) = SysAllocString(L"");
  VariantInit(&result);
  DISPPARAMS two{arg, nullptr, 2, 0};
  HRESULT hr = d->Invoke(0x60030004, IID_NULL, 0, DISPATCH_METHOD, &two, &result, nullptr, nullptr);
  expect(SUCCEEDED(hr) && V_VT(&result) == VT_R8 && V_R8(&result) == -1.0, "GetSpecificPrice with a number by reference");
  expect(V_VT(&number) == VT_I2 && V_I2(&number) == 12, "a by-value parameter leaves the caller's variable alone");
  VariantClear(&arg[0]);
  VariantClear(&result);
  // GetDataArray(p_sData, [p_sDelim = CR LF]) with the delimiter marked missing takes the default.
  V_VT(&arg[1]) = VT_BSTR;
  V_BSTR(&arg[1]) = SysAllocString(L"un\r\ndeux|trois");
  V_VT(&arg[0]) = VT_ERROR;
  // VT_ERROR with this code is Automation's convention for an optional argument that was left out
  // while its position is still filled.
  V_ERROR(&arg[0]) = DISP_E_PARAMNOTFOUND;
  hr = d->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, &two, &result, nullptr, nullptr);
  // Starting values that describe an empty array: if the call fails, hi - lo is -1 and the check
  // fails with "0 items".
  LONG lo = 0, hi = -1;
  if (SUCCEEDED(hr) && (V_VT(&result) & VT_ARRAY)) {
    SafeArrayGetLBound(V_ARRAY(&result), 1, &lo);
    SafeArrayGetUBound(V_ARRAY(&result), 1, &hi);
  }
  // Splitting at CR LF gives "un" and "deux|trois", two items, so the bounds differ by 1.
  expect(hi - lo == 1, "an argument marked missing takes the declared default (" + std::to_string(hi - lo + 1) + " items)");
  // Only this argument owns memory; the other holds nothing but an error code.
  VariantClear(&arg[1]);
  VariantClear(&result);
  d->Release();
}

// A client's object whose default member (DISPID_VALUE) is a String, as a form control's Value is.
class ValueObject final : public IDispatch {
 public:
  // Keeps the pointer and doesn't copy the text, so the string must outlive the object. The
  // callers pass literals.
  explicit ValueObject(const wchar_t* value) : value_(value) {}
  // Both identifiers answer with the same pointer, which keeps the object's identity constant. Any
  // other interface is refused with a null result, so callers are left with IDispatch to reach the
  // value.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  // Plain increments, not interlocked ones, so the object is meant for use on a single thread.
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  // Reaching zero deletes nothing. The count exists so that a test can see in refs_ whether the
  // server kept or dropped a reference.
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs_); }  // on the stack
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // No name is known here, so the value can be reached only by asking for DISPID_VALUE directly.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    // Tests the flag as a bit, so a caller that combines DISPATCH_METHOD with DISPATCH_PROPERTYGET
    // is answered too.
    if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
    V_VT(result) = VT_BSTR;
    // A new string for each read, which the caller then owns.
    V_BSTR(result) = SysAllocString(value_);
    ++reads;
    return S_OK;
  }
  // Lets a test require that the default member was evaluated exactly once for a Put.
  int reads = 0;
  // Starts at 1 for the reference held by the test that declares the object, so 1 means that
  // nobody else holds it.
  LONG refs_ = 1;

 private:
  const wchar_t* value_;
};

// An object given where a scalar is declared stands for its default member's value, as the platform's
// dispatch reads it; one without a default member is a type mismatch.
void objectsDefaultMembers() {
  // Puts two objects into the same Long property: one whose default member can be converted, and
  // one of the server's own that has none.
  IDispatch* d = create<IDispatch>(L"MorielCommuns14.Multi");
  if (!d) return expect(false, "create Multi");
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(L"EM_GETSEL");
  if (FAILED(d->GetIDsOfNames(IID_NULL, &name, 1, 0, &id))) {
    d->Release();
    return expect(false, "Multi.EM_GETSEL by name");
  }
  ValueObject twelve(L"12");
  // A property put must pass its new value as a named argument with this identifier, hence one
  // argument and one name in the DISPPARAMS below.
  DISPID put = DISPID_PROPERTYPUT;
  VARIANT value;
  V_VT(&value) = VT_DISPATCH;
  // Borrowed without AddRef, so value must not be cleared: that would release a reference it
  // doesn't hold.
  V_DISPATCH(&value) = &twelve;
  DISPPARAMS let{&value, &put, 1, 1};
  // The locale is US English, given explicitly because converting the text "12" to a number
  // depends on one.
  HRESULT hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr);
  VARIANT got;
  VariantInit(&got);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  const HRESULT read = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr);
  expect(SUCCEEDED(hr) && twelve.reads == 1 && SUCCEEDED(read) && V_VT(&got) == VT_I4 && V_I4(&got) == 12,
         "an object whose default member is \"12\" gives 12 to a Long");
  // The server's own object has no default member.
  V_DISPATCH(&value) = d;
  // The object is offered to its own property. The expected code carries error 13, type mismatch.
  hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr);
  expect(hr == static_cast<HRESULT>(0x800A000D), "an object without a default member is a type mismatch");
  d->Release();
}

// One put and one get of a property through IDispatch; the get's value in got.
HRESULT putThenGet(IDispatch* d, DISPID id, VARIANT value, VARIANT& got) {
  // The value parameter is a bitwise copy, so ownership of its string, array or object stays with
  // the caller. The got parameter is initialised without being cleared, so the caller must first
  // clear whatever it held. If the Put fails, its HRESULT is returned and got stays empty.
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS let{&value, &put, 1, 1};
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VariantInit(&got);
  const HRESULT hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr);
  return FAILED(hr) ? hr : d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr);
}

// Gives DISPID_UNKNOWN when the name isn't found. The result isn't reported here; it shows up as a
// failure of the calls made with that identifier.
DISPID idOf(IDispatch* d, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  d->GetIDsOfNames(IID_NULL, &n, 1, 0, &id);
  return id;
}

// A Variant member gives back what the client gave, as the platform's dispatch stores it: a Boolean's own
// bits, an array of its own element type and bounds, and the client's own object as the same pointer,
// held while the member holds it. That object's default member is what a Long member reads from it.
void variantMembersKeepWhatTheyAreGiven() {
  // Two objects take part: var has the Variant member under test, and multi has a Long member that
  // later receives what var gave back.
  IDispatch* var = create<IDispatch>(L"MorielCommuns14.StructVariable");
  IDispatch* multi = create<IDispatch>(L"MorielCommuns14.Multi");
  if (!var || !multi) {
    if (var) var->Release();
    if (multi) multi->Release();
    return expect(false, "create StructVariable and Multi");
  }
  const DISPID valeur = idOf(var, L"Valeur"), longMember = idOf(multi, L"EM_GETSEL");
  VARIANT v, got;
  VariantInit(&v);
  V_VT(&v) = VT_BOOL;
  // Neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a server that normalised Booleans would be
  // caught.
  V_BOOL(&v) = 1;
  HRESULT hr = putThenGet(var, valeur, v, got);
  expect(SUCCEEDED(hr) && V_VT(&got) == VT_BOOL && V_BOOL(&got) == 1, "a Boolean of 1 comes back as 1, not True's -1");
  VariantClear(&got);

  // Arrays of String, Long and Double from 1 to 3, each back with its VARTYPE, bounds and elements.
  for (const VARTYPE vt : {VT_BSTR, VT_I4, VT_R8}) {
    // The element count comes first and the lower bound second: three elements, numbered 1 to 3. A
    // lower bound of 1 also shows a server that rebuilds arrays from 0.
    SAFEARRAYBOUND bound{3, 1};
    SAFEARRAY* sa = SafeArrayCreate(vt, 1, &bound);
    for (LONG i = 1; i <= 3; ++i) {
      VARIANT e, typed;
      VariantInit(&typed);
      V_VT(&e) = VT_R8;
      // The values 1.5, 3 and 4.5 are converted to the element type. Rounding for the Long doesn't
      // matter, because the comparison below reads the array sent and not these numbers.
      V_R8(&e) = i * 1.5;
      VariantChangeType(&typed, &e, 0, vt);
      // A BSTR is passed as the string pointer itself, while other types are passed by address.
      // The array stores its own copy of the string, so typed is cleared afterwards.
      SafeArrayPutElement(sa, &i, vt == VT_BSTR ? static_cast<void*>(V_BSTR(&typed)) : &V_NONE(&typed));
      VariantClear(&typed);
    }
    V_VT(&v) = static_cast<VARTYPE>(VT_ARRAY | vt);
    // From here v owns the array, and clearing v at the end of the loop destroys it. Until then sa
    // can still be read for the comparison.
    V_ARRAY(&v) = sa;
    hr = putThenGet(var, valeur, v, got);
    bool same = SUCCEEDED(hr) && V_VT(&got) == (VT_ARRAY | vt);
    VARTYPE element = VT_EMPTY;
    LONG lo = 0, hi = 0;
    // The array field of got means something only if its type is the expected array type, so
    // bounds and element type are read under that condition.
    if (same) {
      SafeArrayGetLBound(V_ARRAY(&got), 1, &lo);
      SafeArrayGetUBound(V_ARRAY(&got), 1, &hi);
      // Asks the array itself for its element type, in addition to the type stated in the VARIANT,
      // since both should have survived.
      same = SUCCEEDED(SafeArrayGetVartype(V_ARRAY(&got), &element)) && element == vt && lo == 1 && hi == 3;
    }
    for (LONG i = 1; same && i <= 3; ++i) {
      VARIANT a, b;
      VariantInit(&a);
      VariantInit(&b);
      V_VT(&a) = V_VT(&b) = vt;
      // SafeArrayGetElement writes a raw element, so the destination has to match the type.
      // Strings come out as copies, which the clears below free.
      if (vt == VT_BSTR) {
        SafeArrayGetElement(sa, &i, &V_BSTR(&a));
        SafeArrayGetElement(V_ARRAY(&got), &i, &V_BSTR(&b));
      } else {
        SafeArrayGetElement(sa, &i, &V_NONE(&a));
        SafeArrayGetElement(V_ARRAY(&got), &i, &V_NONE(&b));
      }
      same = VarCmp(&a, &b, 0x0409, 0) == static_cast<HRESULT>(VARCMP_EQ);
      VariantClear(&a);
      VariantClear(&b);
    }
    expect(same, "an array of VARTYPE " + std::to_string(vt) + " comes back of that type (got vt " +
                     std::to_string(V_VT(&got)) + ", elements of " + std::to_string(element) + ")");
    VariantClear(&got);
    VariantClear(&v);
  }

  // The client's own object: the same pointer back, one reference held by the member until it lets go.
  ValueObject twelve(L"12");
  V_VT(&v) = VT_DISPATCH;
  V_DISPATCH(&v) = &twelve;
  hr = putThenGet(var, valeur, v, got);
  expect(SUCCEEDED(hr) && V_VT(&got) == VT_DISPATCH && V_DISPATCH(&got) == &twelve,
         "a client's IDispatch comes back as the same pointer");
  // One reference for the test itself, one for the member and one for got make 3.
  expect(twelve.refs_ == 3, "the member holds one reference, the value got another (" + std::to_string(twelve.refs_) + ")");
  // What the member gave back, put into a Long member, reads its default member.
  VARIANT number;
  // Passes on the value returned by the other object, so the conversion works on a pointer that
  // has been through the server.
  hr = putThenGet(multi, longMember, got, number);
  expect(SUCCEEDED(hr) && V_VT(&number) == VT_I4 && V_I4(&number) == 12, "its default member \"12\" gives 12 to a Long");
  // Releases the reference held by got, which leaves the test's own and the member's.
  VariantClear(&got);
  // The same object again, now labelled IUnknown. The server has to keep that label and not turn
  // it into IDispatch.
  V_VT(&v) = VT_UNKNOWN;
  V_UNKNOWN(&v) = static_cast<IUnknown*>(&twelve);
  hr = putThenGet(var, valeur, v, got);
  expect(SUCCEEDED(hr) && V_VT(&got) == VT_UNKNOWN && V_UNKNOWN(&got) == static_cast<IUnknown*>(&twelve),
         "a client's IUnknown comes back as the same pointer, as IUnknown");
  VariantClear(&got);
  // Init and not Clear, because v only borrowed the object. Putting this empty value makes the
  // member replace what it held, and the count must then fall back to 1.
  VariantInit(&v);
  hr = putThenGet(var, valeur, v, got);
  expect(SUCCEEDED(hr) && twelve.refs_ == 1, "the member lets the client's object go (" + std::to_string(twelve.refs_) + " references)");
  // No object at all where a number is declared.
  V_VT(&v) = VT_DISPATCH;
  V_DISPATCH(&v) = nullptr;
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS let{&v, &put, 1, 1};
  hr = multi->Invoke(longMember, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr);
  // Unlike an object without a default member, which gives error 13, a null pointer is answered
  // with this dispatch code directly.
  expect(hr == DISP_E_BADVARTYPE, "a null IDispatch for a Long is DISP_E_BADVARTYPE");
  multi->Release();
  var->Release();
}

// Bad input to IDispatch: clear errors, never a crash.
void badInput() {
  // Runs a series of refused calls on one object, then an odd but valid string, so each step also
  // shows that the object still works after the ones before it.
  IDispatch* d = create<IDispatch>(L"MorielCommuns14.eTarifTools");
  if (!d) return expect(false, "create eTarifTools");
  // Starts at 0 so that finding DISPID_UNKNOWN after the failed lookup proves the server wrote it.
  DISPID id = 0;
  LPOLESTR unknown = const_cast<LPOLESTR>(L"NoSuchName");
  expect(d->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id) == DISP_E_UNKNOWNNAME && id == DISPID_UNKNOWN, "unknown name");
  LPOLESTR upper = const_cast<LPOLESTR>(L"GETDATAARRAY");
  expect(SUCCEEDED(d->GetIDsOfNames(IID_NULL, &upper, 1, 0, &id)) && id == 0x60030001, "names without regard to case");
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  expect(d->Invoke(0x7777, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr) == DISP_E_MEMBERNOTFOUND,
         "unknown dispatch identifier");
  expect(d->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr) == E_POINTER,
         "null parameters");
  // A BSTR holding NULs keeps them.
  VARIANT arg[2], result;
  VariantInit(&result);
  V_VT(&arg[1]) = VT_BSTR;
  // The length is given explicitly: "a", NUL, "b", "|" and "c" make 5 characters. Split at "|",
  // the first item has 3 characters, while a server that stopped at the NUL would give 1.
  V_BSTR(&arg[1]) = SysAllocStringLen(L"a\0b|c", 5);
  V_VT(&arg[0]) = VT_BSTR;
  V_BSTR(&arg[0]) = SysAllocString(L"|");
  DISPPARAMS two{arg, nullptr, 2, 0};
  EXCEPINFO ex{};
  HRESULT hr = d->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, &two, &result, &ex, nullptr);
  bool keeps = false;
  // The result is examined only if it is an array of Variants; otherwise keeps stays false and the
  // check fails.
  if (SUCCEEDED(hr) && V_VT(&result) == (VT_ARRAY | VT_VARIANT)) {
    LONG i = 0;
    SafeArrayGetLBound(V_ARRAY(&result), 1, &i);
    VARIANT first;
    VariantInit(&first);
    SafeArrayGetElement(V_ARRAY(&result), &i, &first);
    keeps = V_VT(&first) == VT_BSTR && SysStringLen(V_BSTR(&first)) == 3;
    VariantClear(&first);
  }
  expect(keeps, "a BSTR with an embedded NUL keeps its length");
  VariantClear(&result);
  // A two-dimensional array where text is expected.
  SAFEARRAYBOUND b[2] = {{2, 0}, {2, 0}};
  // The earlier string must be freed before the slot is reused for an array, which the
  // VariantClear near the end then destroys.
  VariantClear(&arg[1]);
  V_VT(&arg[1]) = VT_ARRAY | VT_VARIANT;
  V_ARRAY(&arg[1]) = SafeArrayCreate(VT_VARIANT, 2, b);
  // Reset before each use so that the code and strings read afterwards belong to this call. With
  // an EXCEPINFO supplied, the HRESULT is the general DISP_E_EXCEPTION and the real error is in
  // scode.
  ex = EXCEPINFO{};
  hr = d->Invoke(0x60030001, IID_NULL, 0, DISPATCH_METHOD, &two, &result, &ex, nullptr);
  expect(hr == DISP_E_EXCEPTION && ex.scode == static_cast<HRESULT>(0x800A000D), "a two-dimensional array is a type mismatch");
  // These strings passed to the caller with the exception details, and freeing a null one does
  // nothing.
  SysFreeString(ex.bstrSource);
  SysFreeString(ex.bstrDescription);
  VariantClear(&arg[0]);
  VariantClear(&arg[1]);
  VariantClear(&result);
  // A foreign object where one of ours is expected.
  IDispatch* rows = create<IDispatch>(L"MorielCommuns14.clsETarifOrderRows");
  if (rows) {
    IDispatch* foreign = nullptr;
    CLSID cls;
    // A dictionary object of the platform serves as the foreign class. Where it can't be created,
    // this check is skipped and not counted as a failure.
    if (SUCCEEDED(CLSIDFromProgID(L"Scripting.Dictionary", &cls)) &&
        SUCCEEDED(CoCreateInstance(cls, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&foreign)))) {
      VARIANT a;
      V_VT(&a) = VT_DISPATCH;
      // Borrowed from foreign, which is released by name below, so a itself isn't cleared.
      V_DISPATCH(&a) = foreign;
      DISPPARAMS one{&a, nullptr, 1, 0};
      ex = EXCEPINFO{};
      hr = rows->Invoke(0x60030003, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, &ex, nullptr);
      expect(hr == DISP_E_EXCEPTION && ex.scode == static_cast<HRESULT>(0x800A000D), "a foreign object is a type mismatch");
      SysFreeString(ex.bstrSource);
      SysFreeString(ex.bstrDescription);
      foreign->Release();
    }
    rows->Release();
  }
  d->Release();
}

// SSCEVB_Suggest's arrays by reference, as compiled clients pass them: typed (`Dim s(9) As String`, a
// fixed-size array VB cannot let a callee replace) or of Variant, through IDispatch and through the dual
// interface's slot. The suggestions and scores come back in the caller's own arrays.
using SuggestSlot = HRESULT(STDMETHODCALLTYPE*)(void*, SHORT, BSTR, SHORT, SAFEARRAY**, SAFEARRAY**, SHORT, SHORT*);

// Arguments come in DISPPARAMS order, last parameter first. The function takes over what they hold
// and clears them, so a caller must not free the strings it passes. It returns -999 if the call
// fails or doesn't answer with an Integer, a value that fails the callers' checks for an
// identifier of 0 or more.
SHORT callShort(IDispatch* d, const wchar_t* name, std::vector<VARIANT> args) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR n = const_cast<LPOLESTR>(name);
  d->GetIDsOfNames(IID_NULL, &n, 1, 0, &id);
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS dp{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  const HRESULT hr = d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &dp, &result, nullptr, nullptr);
  for (VARIANT& a : args) VariantClear(&a);
  const SHORT r = SUCCEEDED(hr) && V_VT(&result) == VT_I2 ? V_I2(&result) : SHORT{-999};
  VariantClear(&result);
  return r;
}

VARIANT shortArg(SHORT v) {
  VARIANT a;
  V_VT(&a) = VT_I2;
  V_I2(&a) = v;
  return a;
}
// Allocates the string for callShort, which frees it after the call.
VARIANT textArg(const wchar_t* v) {
  VARIANT a;
  V_VT(&a) = VT_BSTR;
  V_BSTR(&a) = SysAllocString(v);
  return a;
}

// The first element of an array as text (a string, or a Variant holding one).
std::wstring firstText(SAFEARRAY* sa) {
  // Reads index 0, so the array must start there, as those created in this file's suggestion tests
  // do. A null array, another element type or an unset element all give an empty string.
  LONG i = 0;
  std::wstring out;
  VARTYPE vt = VT_EMPTY;
  if (sa == nullptr || FAILED(SafeArrayGetVartype(sa, &vt))) return out;
  // SafeArrayGetElement writes an element in its own form, a BSTR or a VARIANT, so the type must
  // be known before a destination is chosen.
  if (vt == VT_BSTR) {
    BSTR b = nullptr;
    if (SUCCEEDED(SafeArrayGetElement(sa, &i, &b)) && b) out = b;
    SysFreeString(b);
  } else if (vt == VT_VARIANT) {
    VARIANT v;
    VariantInit(&v);
    if (SUCCEEDED(SafeArrayGetElement(sa, &i, &v)) && V_VT(&v) == VT_BSTR && V_BSTR(&v)) out = V_BSTR(&v);
    VariantClear(&v);
  }
  return out;
}
// Gives -1 for a null array or an unreadable element, so a caller testing for a value above 0
// needs no separate error check.
int firstScore(SAFEARRAY* sa) {
  LONG i = 0;
  VARTYPE vt = VT_EMPTY;
  if (sa == nullptr || FAILED(SafeArrayGetVartype(sa, &vt))) return -1;
  if (vt == VT_I2) {
    SHORT s = -1;
    return SUCCEEDED(SafeArrayGetElement(sa, &i, &s)) ? s : -1;
  }
  VARIANT v;
  VariantInit(&v);
  int r = -1;
  // Converts in place, which VariantChangeType allows, so that any numeric type stored by the
  // server reads as an Integer.
  if (SUCCEEDED(SafeArrayGetElement(sa, &i, &v)) && SUCCEEDED(VariantChangeType(&v, &v, 0, VT_I2))) r = V_I2(&v);
  VariantClear(&v);
  return r;
}

void typedArraysByReference() {
  // Opens a session and a dictionary, runs the same suggestion call in five combinations of
  // element type, route and array kind, then makes one call that must be refused. The session
  // stays open until all of them are done.
  IDispatch* d = create<IDispatch>(L"MorielCommuns14.MorielDico");
  if (!d) return expect(false, "create MorielDico");
  const SHORT sid = callShort(d, L"SSCEVB_OpenSession", {});
  // Read backwards: the session comes first, then the path of the dictionary, then 0. The session
  // must therefore be opened before this line.
  const SHORT lex = callShort(d, L"SSCEVB_OpenLex", {shortArg(0), textArg((installFolder() + L"fr_FR").c_str()), shortArg(sid)});
  expect(sid >= 0 && lex >= 0, "a session and the French dictionary (" + std::to_string(sid) + ", " + std::to_string(lex) + ")");

  // The dual interface's slot of SSCEVB_Suggest, from the type library.
  const mc14test::DualSlot suggest = mc14test::dualSlot(d, L"SSCEVB_Suggest", INVOKE_FUNC);
  void* const dual = suggest.dual;
  const SuggestSlot slot = suggest.as<SuggestSlot>();
  expect(slot != nullptr, "the dual interface's SSCEVB_Suggest slot");

  struct Case {
    const char* name;
    VARTYPE words, scores;
    bool fixed;  // a fixed-size array, written in place
    bool vtable;
  };
  const Case cases[] = {
      {"String() and Integer() through IDispatch", VT_BSTR, VT_I2, true, false},
      {"String() and Integer() replaceable through IDispatch", VT_BSTR, VT_I2, false, false},
      {"Variant() and Variant() through IDispatch", VT_VARIANT, VT_VARIANT, true, false},
      {"String() and Integer() through the vtable", VT_BSTR, VT_I2, true, true},
      {"Variant() and Variant() through the vtable", VT_VARIANT, VT_VARIANT, false, true},
  };
  for (const Case& c : cases) {
    // Ten elements from index 0, matching the 10 passed as the limit in the calls below.
    SAFEARRAY* words = SafeArrayCreateVector(c.words, 0, 10);
    SAFEARRAY* scores = SafeArrayCreateVector(c.scores, 0, 10);
    if (c.fixed) {
      // Marks an ordinary heap array the way a fixed-size one is marked, so the server must fill
      // it in place.
      words->fFeatures |= FADF_FIXEDSIZE;
      scores->fFeatures |= FADF_FIXEDSIZE;
    }
    // Both routes pass the address of the words variable, so a server could replace the array.
    // Comparing with this copy shows whether it did.
    SAFEARRAY* const wordsBefore = words;
    BSTR mond = SysAllocString(L"mond");
    // Starting values that fail the checks, so a case whose call was never made can't pass.
    SHORT n = -1;
    HRESULT hr = E_FAIL;
    if (c.vtable) {
      if (slot) hr = slot(dual, sid, mond, 3, &words, &scores, 10, &n);
    } else {
      VARIANT args[6], result;
      VariantInit(&result);
      // Arguments are stored from last to first: the session, which is the first parameter, goes
      // into args[5] and the limit of 10 into args[0].
      args[5] = shortArg(sid);
      // The Variant borrows the string, and args isn't cleared afterwards, so the string is freed
      // once at the end of the loop for both routes.
      V_VT(&args[4]) = VT_BSTR, V_BSTR(&args[4]) = mond;
      args[3] = shortArg(3);
      // Refers to the local pointer and not to the array, as a by-reference array argument
      // requires. After the call, words is whatever the server left there.
      V_VT(&args[2]) = static_cast<VARTYPE>(VT_BYREF | VT_ARRAY | c.words), V_ARRAYREF(&args[2]) = &words;
      V_VT(&args[1]) = static_cast<VARTYPE>(VT_BYREF | VT_ARRAY | c.scores), V_ARRAYREF(&args[1]) = &scores;
      args[0] = shortArg(10);
      DISPID id = DISPID_UNKNOWN;
      LPOLESTR name = const_cast<LPOLESTR>(L"SSCEVB_Suggest");
      d->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
      DISPPARAMS dp{args, nullptr, 6, 0};
      hr = d->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &dp, &result, nullptr, nullptr);
      if (V_VT(&result) == VT_I2) n = V_I2(&result);
      VariantClear(&result);
    }
    const std::wstring first = firstText(words);
    expect(SUCCEEDED(hr) && n > 0, std::string(c.name) + ": suggestions found (" + std::to_string(hr) + ", " + std::to_string(n) + ")");
    // Three first suggestions are accepted, so the check doesn't depend on the exact ranking.
    expect(first == L"monde" || first == L"mon" || first == L"monda", std::string(c.name) + ": the first suggestion written back (" +
                                                                  narrow(first) + ")");
    expect(firstScore(scores) > 0, std::string(c.name) + ": its score written back");
    if (c.fixed) expect(words == wordsBefore, std::string(c.name) + ": the fixed-size array written in place");
    if (c.fixed) {
      // The flag was added by hand, so it is removed again and the array is destroyed as the heap
      // array it really is.
      words->fFeatures &= static_cast<USHORT>(~FADF_FIXEDSIZE);
      scores->fFeatures &= static_cast<USHORT>(~FADF_FIXEDSIZE);
    }
    SafeArrayDestroy(words);
    SafeArrayDestroy(scores);
    SysFreeString(mond);
  }

  // Arrays too short for the scores asked: refused before the engine runs, the caller's arrays untouched.
  SAFEARRAY* words = SafeArrayCreateVector(VT_BSTR, 0, 3);
  SAFEARRAY* scores = SafeArrayCreateVector(VT_I2, 0, 3);
  BSTR mond = SysAllocString(L"mond");
  SHORT n = -1;
  // Asks for up to 32767 scores with room for 3. The expected code carries error 9, subscript out
  // of range.
  const HRESULT hr = slot ? slot(dual, sid, mond, 1, &words, &scores, 32767, &n) : E_FAIL;
  // The elements of a new String array are null, so an empty first text means that nothing was
  // written.
  expect(hr == static_cast<HRESULT>(0x800A0009) && firstText(words).empty(), "scores shorter than asked: error 9, arrays untouched");
  SafeArrayDestroy(words);
  SafeArrayDestroy(scores);
  SysFreeString(mond);

  callShort(d, L"SSCEVB_CloseSession", {shortArg(sid)});
  if (suggest.dual) suggest.dual->Release();
  d->Release();
}

// Slot calls that fail, as a compiled client makes them: each answers the HRESULT, and the error info
// (description and source) or none, that the server gave before its slots were typed.
void failingSlots() {
  // Runs a table of failing slot calls and checks the HRESULT and the thread's error information
  // after each. Five objects are needed because the cases concern different classes.
  IDispatch* tools = create<IDispatch>(L"MorielCommuns14.eTarifTools");
  IDispatch* dico = create<IDispatch>(L"MorielCommuns14.MorielDico");
  IDispatch* rows = create<IDispatch>(L"MorielCommuns14.clsETarifOrderRows");
  IDispatch* other = create<IDispatch>(L"MorielCommuns14.MORIEL");
  IDispatch* doc = create<IDispatch>(L"MorielCommuns14.StructDoc");
  if (!tools || !dico || !rows || !other || !doc) return expect(false, "the objects of the failure table");
  using Price = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, BSTR, BSTR, DOUBLE*);
  using GetText = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, BSTR*);
  using BlockInfo = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, SHORT, SHORT, LONG*, LONG*, LONG*, LONG*, SHORT*);
  using Item = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, SHORT, IDispatch**);
  using Add = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, IDispatch**, SHORT*);
  using Suggest = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, SHORT, BSTR, SHORT, SAFEARRAY**, SAFEARRAY**, SHORT, SHORT*);
  using PutVariant = HRESULT(STDMETHODCALLTYPE*)(IUnknown*, VARIANT);
  const mc14test::DualSlot value = mc14test::dualSlot(doc, L"ValeurTypeAvoir", INVOKE_PROPERTYPUT);
  const mc14test::DualSlot price = mc14test::dualSlot(tools, L"GetSpecificPrice", INVOKE_FUNC);
  const mc14test::DualSlot text = mc14test::dualSlot(tools, L"C_VALDRIN", INVOKE_PROPERTYGET);
  const mc14test::DualSlot block = mc14test::dualSlot(dico, L"SSCEVB_GetBlockInfo", INVOKE_FUNC);
  const mc14test::DualSlot item = mc14test::dualSlot(rows, L"Item", INVOKE_PROPERTYGET);
  const mc14test::DualSlot add = mc14test::dualSlot(rows, L"Add", INVOKE_FUNC);
  const mc14test::DualSlot suggest = mc14test::dualSlot(dico, L"SSCEVB_Suggest", INVOKE_FUNC);
  // Every slot is checked before the table runs, since the cases call through them without
  // testing.
  for (const auto* s : {&price, &text, &block, &item, &add, &suggest, &value})
    if (s->function == nullptr) return expect(false, "the slots of the failure table");

  BSTR empty = SysAllocString(L"");
  BSTR word = SysAllocString(L"mond");
  LONG l[4] = {};
  SHORT n = 0;
  // A session with the French dictionary, so that the suggestions are written into the caller's array.
  SHORT sid = callShort(dico, L"SSCEVB_OpenSession", {});
  callShort(dico, L"SSCEVB_OpenLex", {shortArg(0), textArg((installFolder() + L"fr_FR").c_str()), shortArg(sid)});
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything. What they need
    // comes through the context pointer, which each casts back to Context.
    HRESULT (*call)(const void* context);
    HRESULT hr;
    const wchar_t* description;  // null: no error info
    const wchar_t* source;
  };
  // Borrows the slots, strings and objects of this function, which therefore have to stay alive
  // until the loop over the cases is done.
  struct Context {
    const mc14test::DualSlot *price, *text, *block, *item, *add, *suggest, *value;
    BSTR empty, word;
    LONG* l;
    SHORT* n;
    IDispatch* other;
    SHORT sid;
  } context{&price, &text, &block, &item, &add, &suggest, &value, empty, word, l, &n, other, sid};
  static const Case cases[] = {
      {"a null result pointer of a method",
       [](const void* c) {
         auto* x = static_cast<const Context*>(c);
         return x->price->as<Price>()(x->price->dual, x->empty, x->empty, nullptr);
       },
       E_POINTER, nullptr, nullptr},
      {"a null result pointer of a Get",
       [](const void* c) {
         auto* x = static_cast<const Context*>(c);
         return x->text->as<GetText>()(x->text->dual, nullptr);
       },
       E_POINTER, nullptr, nullptr},
      {"a null by-reference Long",
       [](const void* c) {
         auto* x = static_cast<const Context*>(c);
         // Only the second of the four Long addresses is null, so the refusal can't come from the
         // first one checked or from the result pointer.
         return x->block->as<BlockInfo>()(x->block->dual, -1, -1, &x->l[0], nullptr, &x->l[2], &x->l[3], x->n);
       },
       static_cast<HRESULT>(0x800A0005), L"Invalid procedure call or argument", L"MorielCommuns14.MorielDico"},
      {"a member that raises",
       [](const void* c) {
         auto* x = static_cast<const Context*>(c);
         IDispatch* row = nullptr;
         // The collection was just created and nothing has been added, so index 99 is out of
         // range.
         const HRESULT hr = x->item->as<Item>()(x->item->dual, 99, &row);
         if (row) row->Release();
         return hr;
       },
       static_cast<HRESULT>(0x800A0009), L"Subscript out of range", L"MorielCommuns14.clsETarifOrderRows"},
      {"an object of another class for an object parameter",
       [](const void* c) {
         auto* x = static_cast<const Context*>(c);
         // A local copy of the pointer, because the parameter is by reference and the context is
         // const. No reference is added, so none is released here.
         IDispatch* arg = x->other;
         return x->add->as<Add>()(x->add->dual, &arg, x->n);
       },
       static_cast<HRESULT>(0x800A000D), L"Type mismatch", L"MorielCommuns14.clsETarifOrderRows"},
      {"a VARIANT of no valid type",
       [](const void* c) {
         auto* x = static_cast<const Context*>(c);
         VARIANT bad;
         VariantInit(&bad);
         // Not a type that Automation knows. The value holds nothing to free, so it isn't cleared.
         V_VT(&bad) = 0x7FFF;
         return x->value->as<PutVariant>()(x->value->dual, bad);
       },
       DISP_E_BADVARTYPE, nullptr, nullptr},
      {"a by-reference array of the wrong element type (suggestions into Doubles)",
       [](const void* c) {
         auto* x = static_cast<const Context*>(c);
         // Suggestions are text and can't be stored as Doubles, while the scores array has a
         // suitable type, so the mismatch lies in the first array alone.
         SAFEARRAY* words = SafeArrayCreateVector(VT_R8, 0, 10);
         SAFEARRAY* scores = SafeArrayCreateVector(VT_I2, 0, 10);
         const HRESULT hr = x->suggest->as<Suggest>()(x->suggest->dual, x->sid, x->word, 3, &words, &scores, 10, x->n);
         SafeArrayDestroy(words);
         SafeArrayDestroy(scores);
         return hr;
       },
       static_cast<HRESULT>(0x800A000D), L"Type mismatch", L"MorielCommuns14.MorielDico"},
  };
  for (const Case& c : cases) {
    // An error info left by an earlier call, which a failure of the server's must replace or clear (a
    // null out pointer is refused before the server does anything: it starts without one).
    SetErrorInfo(0, nullptr);
    ICreateErrorInfo* stale = nullptr;
    // For the case that expects DISP_E_BADVARTYPE and no error info, the server must have removed
    // this "stale" object. For the others, the description must be the server's and not "stale".
    if (c.hr != E_POINTER && SUCCEEDED(CreateErrorInfo(&stale))) {
      IErrorInfo* info = nullptr;
      stale->SetDescription(const_cast<LPOLESTR>(L"stale"));
      if (SUCCEEDED(stale->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
        // The thread keeps a reference of its own, so both local ones are released straight away.
        SetErrorInfo(0, info);
        info->Release();
      }
      stale->Release();
    }
    const HRESULT hr = c.call(&context);
    char got[16];
    std::snprintf(got, sizeof got, "%08lx", static_cast<unsigned long>(hr));
    expect(hr == c.hr, std::string(c.name) + ": the HRESULT (" + got + ")");
    IErrorInfo* info = nullptr;
    // Read before any other Automation call is made, since that could replace the thread's error
    // object. Reading also takes it away, so nothing carries over to the next case.
    const bool hasInfo = GetErrorInfo(0, &info) == S_OK && info != nullptr;
    expect(hasInfo == (c.description != nullptr), std::string(c.name) + (hasInfo ? ": error info set" : ": no error info"));
    if (hasInfo && c.description) {
      BSTR description = nullptr, source = nullptr;
      info->GetDescription(&description);
      info->GetSource(&source);
      expect(description && std::wstring(description) == c.description,
             std::string(c.name) + ": the description (" + narrow(description ? description : L"") + ")");
      expect(source && std::wstring(source) == c.source,
             std::string(c.name) + ": the source (" + narrow(source ? source : L"") + ")");
      SysFreeString(description);
      SysFreeString(source);
    }
    if (info) info->Release();
  }
  callShort(dico, L"SSCEVB_CloseSession", {shortArg(sid)});
  SysFreeString(empty);
  SysFreeString(word);
  // Each slot came with a reference to its dual interface, which has to be released separately
  // from the objects below.
  for (const auto* s : {&price, &text, &block, &item, &add, &suggest, &value}) s->dual->Release();
  for (IDispatch* d : {tools, dico, rows, other, doc}) d->Release();
}

// The table of names that every face answers alike (tests/data/frame/member_names.tsv, UTF-8), through
// IDispatch on objects created by the versioned identifier: the dispatch identifier GetIDsOfNames gives,
// and a Get and a Put by it.
void memberNames(const char* path) {
  // Opened in binary so the bytes arrive unchanged; line ends of either kind are stripped below.
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return expect(false, std::string("read ") + path);
  char line[1024];
  int rows = 0;
  while (std::fgets(line, sizeof line, f)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    std::vector<std::string> cols;
    // Splits at tabs and keeps empty columns, so "a\t\tb" gives three. That lets the count below
    // detect a malformed row.
    for (size_t at = 0;;) {
      const size_t tab = text.find('\t', at);
      cols.push_back(text.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    if (cols.size() != 4) {
      expect(false, "a row of four columns: " + text);
      continue;
    }
    // Counts rows that have the right shape, whether or not their checks pass. Comments, blank
    // lines and malformed rows don't count.
    ++rows;
    // The columns are the class, the member, its identifier in hexadecimal or "none", and its
    // kind: "m" for a method, "rw" for a property that can be put, and otherwise a read-only one.
    const std::string what = "member name " + cols[0] + "." + cols[1] + ": ";
    // UTF-16 never needs more units than UTF-8 needs bytes, so this size is enough. The string is
    // then cut to the count returned: a two-byte "é" leaves one character.
    std::wstring name(cols[1].size(), L'\0');
    name.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, cols[1].data(), static_cast<int>(cols[1].size()),
                                                        name.data(), static_cast<int>(name.size()))));
    std::wstring progid = L"MorielCommuns14.";
    for (char c : cols[0]) progid += static_cast<wchar_t>(c);
    IDispatch* d = create<IDispatch>((progid + L".1").c_str());
    if (!d) {
      expect(false, what + "create by the versioned identifier");
      continue;
    }
    DISPID id = 0;
    LPOLESTR n = name.data();
    const HRESULT found = d->GetIDsOfNames(IID_NULL, &n, 1, 0, &id);
    const bool known = cols[2] != "none";
    if (known) {
      // Parsed as unsigned and then cast, because DISPID is signed and an identifier with its top
      // bit set would not fit a signed parse.
      expect(SUCCEEDED(found) && id == static_cast<DISPID>(std::stoul(cols[2], nullptr, 16)), what + "dispatch identifier");
    } else {
      expect(found == DISP_E_UNKNOWNNAME && id == DISPID_UNKNOWN, what + "unknown");
    }
    // Methods are left out, as reading or writing them as properties makes no sense. The first Get
    // is required of both kinds of property.
    if (known && SUCCEEDED(found) && cols[3] != "m") {
      DISPPARAMS none{nullptr, nullptr, 0, 0};
      VARIANT got;
      VariantInit(&got);
      expect(SUCCEEDED(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr)), what + "get");
      // Leaves got empty, so it can be used again for the second Get below.
      VariantClear(&got);
      VARIANT value;
      V_VT(&value) = VT_BSTR;
      // Text is put whatever the member's type, so the server has to convert it. Reading back
      // converts to text again, so a String, a Long or a Double holding 7 all compare equal to
      // "7".
      V_BSTR(&value) = SysAllocString(L"7");
      DISPID put = DISPID_PROPERTYPUT;
      DISPPARAMS one{&value, &put, 1, 1};
      const HRESULT hr = d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &one, nullptr, nullptr, nullptr);
      VariantClear(&value);
      if (cols[3] == "rw") {
        expect(SUCCEEDED(hr), what + "put");
        const bool read = SUCCEEDED(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr)) &&
                          SUCCEEDED(VariantChangeType(&got, &got, 0, VT_BSTR));
        // The value is looked at only if both the Get and the conversion succeeded, since
        // otherwise there may be no string in it.
        expect(read && std::wstring(V_BSTR(&got)) == L"7", what + "reads what was put");
        VariantClear(&got);
      } else {
        expect(hr == DISP_E_MEMBERNOTFOUND, what + "a put on a read-only property");
      }
    }
    d->Release();
  }
  std::fclose(f);
  // A table that is empty or holds only comments would otherwise pass without checking anything.
  expect(rows > 0, "the table of member names has rows");
}

}  // namespace

// Exit codes: 2 when the arguments, the expectations file or COM itself aren't usable, 1 when a
// check failed and 0 when all passed. The order matters in two places: the expectations are read
// before anything uses the library identifier, and entryPoints runs while no object of the server
// exists.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // every line out even if a check crashes the client
  if (argc != 3 || !readExpectations(argv[1])) {
    std::puts("usage: com_client EXPECTED.txt MEMBER_NAMES.tsv (the library's identifier and records, the names)");
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) return 2;
  // Loaded by full path from the folder of this program. The counts asked for in entryPoints match
  // the objects created through COM only if COM's registration leads to this same file.
  HMODULE dll = LoadLibraryW((installFolder() + L"MorielCommuns14.dll").c_str());
  expect(dll != nullptr, "load the server");
  if (dll) entryPoints(dll);
  ITypeLib* lib = nullptr;
  expect(SUCCEEDED(LoadRegTypeLib(guidOf(gLibraryId), 1, 0, 0, &lib)), "registered type library");
  if (lib) {
    slotsMatchTheLibrary(lib);
    lib->Release();
  }
  records();
  vtableCalls();
  variantByValueThroughTheVtable();
  argumentPassing();
  objectsDefaultMembers();
  variantMembersKeepWhatTheyAreGiven();
  badInput();
  typedArraysByReference();
  failingSlots();
  memberNames(argv[2]);
  // Comes after every test has released its objects, because interface pointers must not be used
  // once COM is shut down.
  CoUninitialize();
  // The last line is the sentinel: if it is missing from the output, the client stopped before
  // finishing its checks.
  std::printf("checks: %d, failures: %d\nEND OF EARLY BINDING TESTS\n", checks, failures);
  return failures == 0 ? 0 : 1;
}

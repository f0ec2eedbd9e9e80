// The registered server given every value of the platform's coercion table (tests/data/frame/
// coercion.tsv) as a late-bound client gives them: for every class, the first property of each automation
// type that can be put and got is put each value, in the French or the English locale named in Invoke,
// and got back. The answer (or the error) must be the platform's for the same value and locale. A type that
// no property takes is given as the only argument of a method that takes it, whose answer must be its
// answer for the platform's converted value (or the platform's error). A variable of each type given by
// reference to a String parameter must get back, converted in the caller's locale, what the platform's
// conversion gives. Prints one line per disagreement, then "coercion: N of M cases match the platform" and
// a sentinel; exits 1 on any disagreement.
//   coercion_client TABLE.tsv [KIND,KIND:VALUE...]   (values left out, that the server cannot hold yet)
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/coercion_table/table_variants.h"

using namespace coercion_table;

namespace {

struct Row {
  Input input;
  std::string target, locale, expected;
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) out.push_back(f);
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

// The automation types whose properties take the table's values, by the table's names.
const std::map<VARTYPE, std::string> kTargets = {{VT_I2, "Integer"}, {VT_I4, "Long"},    {VT_R4, "Single"},
                                                 {VT_R8, "Double"},  {VT_CY, "Currency"}, {VT_DATE, "Date"},
                                                 {VT_BSTR, "String"}, {VT_BOOL, "Boolean"}, {VT_UI1, "Byte"}};

struct Member {
  std::string where;  // "Class.Name"
  CLSID clsid;
  DISPID id;
  std::string target;
};

// Values of the property's own type that a property which stores what it is given gives back as they are:
// those that check, round or compute from their value are left out, as their answers are not coercion's.
bool keepsItsValues(const CLSID& clsid, DISPID id, VARTYPE vt) {
  IDispatch* d = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d)))) return false;
  std::vector<VARIANT> probes;
  const auto add = [&](auto set) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = vt;
    set(v);
    probes.push_back(v);
  };
  switch (vt) {
    case VT_I2: add([](VARIANT& v) { V_I2(&v) = -32768; }), add([](VARIANT& v) { V_I2(&v) = 12345; }); break;
    case VT_I4: add([](VARIANT& v) { V_I4(&v) = -2147483647 - 1; }), add([](VARIANT& v) { V_I4(&v) = 123456789; }); break;
    case VT_R4: add([](VARIANT& v) { V_R4(&v) = -1.25e-30f; }), add([](VARIANT& v) { V_R4(&v) = 3.0e38f; }); break;
    case VT_R8: add([](VARIANT& v) { V_R8(&v) = -12.345678901234567; }), add([](VARIANT& v) { V_R8(&v) = 1e300; }); break;
    case VT_CY: add([](VARIANT& v) { V_CY(&v).int64 = -123456789; }); break;
    case VT_DATE: add([](VARIANT& v) { V_DATE(&v) = 45657.520833333336; }); break;
    case VT_BOOL: add([](VARIANT& v) { V_BOOL(&v) = VARIANT_TRUE; }), add([](VARIANT& v) { V_BOOL(&v) = VARIANT_FALSE; }); break;
    case VT_UI1: add([](VARIANT& v) { V_UI1(&v) = 255; }), add([](VARIANT& v) { V_UI1(&v) = 0; }); break;
    case VT_BSTR:
      add([](VARIANT& v) { V_BSTR(&v) = SysAllocString(L" 1,5 x\u00E9 "); });
      add([](VARIANT& v) { V_BSTR(&v) = SysAllocString(L""); });
      break;
    default: break;
  }
  bool same = !probes.empty();
  for (VARIANT& v : probes) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS let{&v, &named, 1, 1};
    VARIANT got;
    VariantInit(&got);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    same = same && SUCCEEDED(d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr)) &&
           SUCCEEDED(d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr)) &&
           V_VT(&got) == vt && VarCmp(&got, &v, 0x0409, 0) == static_cast<HRESULT>(VARCMP_EQ);
    VariantClear(&got);
    VariantClear(&v);
  }
  d->Release();
  return same;
}

// Calls fn(clsid, class name, function descriptions) for each class of the registered server's library.
template <typename Fn>
void forEachClass(ITypeLib* lib, Fn fn) {
  for (UINT t = 0; t < lib->GetTypeInfoCount(); ++t) {
    TYPEKIND kind;
    if (FAILED(lib->GetTypeInfoType(t, &kind)) || kind != TKIND_COCLASS) continue;
    ITypeInfo* cls = nullptr;
    ITypeInfo* iface = nullptr;
    HREFTYPE h = 0;
    lib->GetTypeInfo(t, &cls);
    TYPEATTR* ca = nullptr;
    cls->GetTypeAttr(&ca);
    const CLSID clsid = ca->guid;
    cls->ReleaseTypeAttr(ca);
    BSTR className = nullptr;
    cls->GetDocumentation(MEMBERID_NIL, &className, nullptr, nullptr, nullptr);
    if (SUCCEEDED(cls->GetRefTypeOfImplType(0, &h)) && SUCCEEDED(cls->GetRefTypeInfo(h, &iface))) {
      TYPEATTR* ia = nullptr;
      iface->GetTypeAttr(&ia);
      std::vector<FUNCDESC*> funcs;
      for (UINT i = 0; i < ia->cFuncs; ++i) {
        FUNCDESC* fd = nullptr;
        if (SUCCEEDED(iface->GetFuncDesc(i, &fd))) funcs.push_back(fd);
      }
      const auto nameOf = [&](DISPID id) {
        BSTR name = nullptr;
        iface->GetDocumentation(id, &name, nullptr, nullptr, nullptr);
        const std::string out = toUtf8(std::wstring(className ? className : L"")) + "." + toUtf8(std::wstring(name ? name : L""));
        SysFreeString(name);
        return out;
      };
      fn(clsid, funcs, nameOf);
      for (FUNCDESC* fd : funcs) iface->ReleaseFuncDesc(fd);
      iface->ReleaseTypeAttr(ia);
      iface->Release();
    }
    SysFreeString(className);
    cls->Release();
  }
}

// Each class's first put-and-get property of each type that stores what it is given, from the type
// library of the registered server.
std::vector<Member> properties(ITypeLib* lib) {
  std::vector<Member> out;
  forEachClass(lib, [&](const CLSID& clsid, const std::vector<FUNCDESC*>& funcs, const auto& nameOf) {
    std::map<DISPID, VARTYPE> puts;
    std::map<DISPID, bool> gets;
    std::vector<DISPID> order;
    for (const FUNCDESC* fd : funcs) {
      if (fd->invkind == INVOKE_PROPERTYPUT && fd->cParams == 1) {
        puts[fd->memid] = fd->lprgelemdescParam[0].tdesc.vt;
        order.push_back(fd->memid);
      } else if (fd->invkind == INVOKE_PROPERTYGET && fd->cParams == 0) {
        gets[fd->memid] = true;
      }
    }
    std::map<VARTYPE, bool> taken;
    for (const DISPID id : order) {
      const VARTYPE vt = puts[id];
      if (!gets[id] || !kTargets.count(vt) || taken[vt] || !keepsItsValues(clsid, id, vt)) continue;
      taken[vt] = true;
      out.push_back({nameOf(id), clsid, id, kTargets.at(vt)});
    }
  });
  return out;
}

// For each type that no property takes, the first method of one argument of that type with a result: the
// value reaches it as an argument, and its answer for the raw value must be its answer for the platform's
// conversion of it (or the platform's error).
std::vector<Member> methods(ITypeLib* lib, const std::vector<Member>& properties) {
  std::map<std::string, bool> taken;
  for (const Member& p : properties) taken[p.target] = true;
  std::vector<Member> out;
  forEachClass(lib, [&](const CLSID& clsid, const std::vector<FUNCDESC*>& funcs, const auto& nameOf) {
    for (const FUNCDESC* fd : funcs) {
      if (fd->invkind != INVOKE_FUNC || fd->cParams != 1 || fd->cParamsOpt != 0) continue;
      const VARTYPE result = fd->elemdescFunc.tdesc.vt;
      const ELEMDESC& param = fd->lprgelemdescParam[0];
      if (result == VT_VOID || result == VT_HRESULT || (param.paramdesc.wParamFlags & (PARAMFLAG_FOPT | PARAMFLAG_FOUT))) continue;
      const auto target = kTargets.find(param.tdesc.vt);
      if (target == kTargets.end() || taken[target->second]) continue;
      taken[target->second] = true;
      out.push_back({nameOf(fd->memid), clsid, fd->memid, target->second});
    }
  });
  return out;
}

// The value put into the property and got back, or the error of either call.
std::string putAndGet(IDispatch* d, DISPID id, const Input& input, LCID lcid) {
  VARIANT value, storage;
  if (!make(input, value, storage)) return "cannot make the value";
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS let{&value, &named, 1, 1};
  HRESULT hr = d->Invoke(id, IID_NULL, lcid, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr);
  if (V_VT(&value) & VT_BYREF) VariantClear(&storage);
  else VariantClear(&value);
  if (FAILED(hr)) return failure(hr);
  VARIANT got;
  VariantInit(&got);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  hr = d->Invoke(id, IID_NULL, lcid, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr);
  if (FAILED(hr)) return "get: " + failure(hr);
  const std::string out = valueOf(got);
  VariantClear(&got);
  return out;
}

// The method's answer for one argument, or the error of the call.
std::string call(IDispatch* d, DISPID id, const Input& input, LCID lcid) {
  VARIANT value, storage;
  if (!make(input, value, storage)) return "cannot make the value";
  DISPPARAMS args{&value, nullptr, 1, 0};
  VARIANT got;
  VariantInit(&got);
  const HRESULT hr = d->Invoke(id, IID_NULL, lcid, DISPATCH_METHOD, &args, &got, nullptr, nullptr);
  if (V_VT(&value) & VT_BYREF) VariantClear(&storage);
  else VariantClear(&value);
  if (FAILED(hr)) return failure(hr);
  const std::string out = valueOf(got);
  VariantClear(&got);
  return out;
}

// The platform's converted value of a row (not an error) as an input of the target type.
Input converted(const Row& r) {
  static const std::map<std::string, std::string> kinds = {{"Integer", "I2"},  {"Long", "I4"},    {"Single", "R4"},
                                                           {"Double", "R8"},   {"Currency", "CY"}, {"Date", "DATE"},
                                                           {"String", "BSTR"}, {"Boolean", "BOOL"}, {"Byte", "UI1"}};
  if (r.target == "String") return {"BSTR", unescape(fromUtf8(r.expected.substr(1, r.expected.size() - 2)))};
  if (r.target == "Boolean") return {"BOOL", r.expected == "True" ? L"-1" : L"0"};
  return {kinds.at(r.target), fromUtf8(r.expected)};
}

bool isError(const std::string& answer) { return answer.rfind("error ", 0) == 0 || answer.rfind("hresult ", 0) == 0; }

// Two VARIANTs of the same subtype and value, bit for bit where the platform keeps bits (a Boolean of 1 is
// not True's -1); objects by their interface pointer.
bool sameVariant(const VARIANT& a, const VARIANT& b) {
  if (V_VT(&a) != V_VT(&b)) return false;
  switch (V_VT(&a)) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_I1: return V_I1(&a) == V_I1(&b);
    case VT_UI1: return V_UI1(&a) == V_UI1(&b);
    case VT_I2: return V_I2(&a) == V_I2(&b);
    case VT_UI2: return V_UI2(&a) == V_UI2(&b);
    case VT_BOOL: return V_BOOL(&a) == V_BOOL(&b);
    case VT_I4: return V_I4(&a) == V_I4(&b);
    case VT_UI4: return V_UI4(&a) == V_UI4(&b);
    case VT_INT: return V_INT(&a) == V_INT(&b);
    case VT_UINT: return V_UINT(&a) == V_UINT(&b);
    case VT_ERROR: return V_ERROR(&a) == V_ERROR(&b);
    case VT_I8: return V_I8(&a) == V_I8(&b);
    case VT_UI8: return V_UI8(&a) == V_UI8(&b);
    case VT_CY: return V_CY(&a).int64 == V_CY(&b).int64;
    // Bits, not values: -0 and NaN payloads included.
    case VT_R4: return std::memcmp(&V_R4(&a), &V_R4(&b), sizeof(FLOAT)) == 0;
    case VT_R8: return std::memcmp(&V_R8(&a), &V_R8(&b), sizeof(DOUBLE)) == 0;
    case VT_DATE: return std::memcmp(&V_DATE(&a), &V_DATE(&b), sizeof(DATE)) == 0;
    case VT_DECIMAL: {
      const DECIMAL &x = V_DECIMAL(&a), &y = V_DECIMAL(&b);
      return x.scale == y.scale && x.sign == y.sign && x.Hi32 == y.Hi32 && x.Lo64 == y.Lo64;
    }
    case VT_BSTR:
      return SysStringLen(V_BSTR(&a)) == SysStringLen(V_BSTR(&b)) &&
             std::wmemcmp(V_BSTR(&a), V_BSTR(&b), SysStringLen(V_BSTR(&a))) == 0;
    case VT_DISPATCH: return V_DISPATCH(&a) == V_DISPATCH(&b);
    case VT_UNKNOWN: return V_UNKNOWN(&a) == V_UNKNOWN(&b);
    default: return false;
  }
}

// Every distinct input of the table put into a Variant member and got back: the platform's dispatch
// stores a Variant as it is given (what a reference points at, for one by reference), so the server must
// give back the same subtype and bits, and a client's object as the same pointer. Prints a DIFF line for
// each that differs; adds to the counts.
void variantKeepsWhatItIsGiven(const std::vector<Row>& rows, int& cases, int& agree) {
  CLSID clsid;
  IDispatch* d = nullptr;
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(L"Valeur");
  if (FAILED(CLSIDFromProgID(L"MorielCommuns14.StructVariable", &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d))) ||
      FAILED(d->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, &id))) {
    std::puts("FAIL: StructVariable.Valeur cannot be reached");
    ++cases;
    if (d) d->Release();
    return;
  }
  std::map<std::string, bool> seen;
  for (const Row& r : rows) {
    const std::string key = r.input.kind + "\t" + escape(r.input.text);
    if (seen[key]) continue;
    seen[key] = true;
    VARIANT value, storage;
    if (!make(r.input, value, storage)) continue;
    const bool byref = (V_VT(&value) & VT_BYREF) != 0;
    const VARIANT& given = byref ? storage : value;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS let{&value, &named, 1, 1};
    VARIANT got;
    VariantInit(&got);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    HRESULT hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr);
    if (SUCCEEDED(hr)) hr = d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr);
    ++cases;
    if (SUCCEEDED(hr) && sameVariant(given, got)) {
      ++agree;
    } else {
      std::printf("DIFF StructVariable.Valeur %s \"%s\": given back %s\n", r.input.kind.c_str(), escape(r.input.text).c_str(),
                  FAILED(hr) ? failure(hr).c_str() : ("vt " + std::to_string(V_VT(&got)) + " " + valueOf(got)).c_str());
    }
    VariantClear(&got);
    VariantClear(byref ? &storage : &value);
  }
  // Nothing of the client's stays held.
  VARIANT empty;
  VariantInit(&empty);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS let{&empty, &named, 1, 1};
  d->Invoke(id, IID_NULL, 0x0409, DISPATCH_PROPERTYPUT, &let, nullptr, nullptr, nullptr);
  d->Release();
}

// Each value of a typed variable that the table converts to a String, passed by reference as the Search
// argument of eTarifTools.Token, a by-reference String that the member leaves as it was given: the server
// converts it to a String on the way in and back into the variable's own type on the way out, both in
// the locale named in Invoke. The variable must then hold the platform's conversion of the table's String
// (Windows' answer) back into its type in that locale, or the call fail with the platform's error for
// either way. Prints a DIFF line for each that differs; adds to the counts.
void writeBackIntoTypedVariables(const std::vector<Row>& rows, LCID userDefault, int& cases, int& agree) {
  CLSID clsid;
  IDispatch* d = nullptr;
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(L"Token");
  if (FAILED(CLSIDFromProgID(L"MorielCommuns14.eTarifTools", &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d))) ||
      FAILED(d->GetIDsOfNames(IID_NULL, &name, 1, 0x0409, &id))) {
    std::puts("FAIL: eTarifTools.Token cannot be reached");
    ++cases;
    if (d) d->Release();
    return;
  }
  static const std::string kTyped = ",I1,UI1,I2,UI2,I4,UI4,I8,UI8,INT,UINT,R4,R8,CY,DATE,BOOL,DECIMAL,BSTR,";
  // Values whose text Wine's parser reads back otherwise than Windows, so that the platform's answer here
  // is Wine's: "1E+308" and the largest Currencies (coercion_notes.tsv: Windows rounds a decimal text
  // once and reads every digit of a Currency), and "1,401298E-45", which Wine's parser overflows into a
  // Single where the server keeps the smallest Single.
  static const std::string kWineReadsBackOtherwise = ",R4:1e-45,R8:1e308,CY:922337203685477.5807,CY:-922337203685477.5808,";
  for (const Row& r : rows) {
    if (r.target != "String" || kTyped.find("," + r.input.kind + ",") == std::string::npos) continue;
    if (kWineReadsBackOtherwise.find("," + r.input.kind + ":" + escape(r.input.text) + ",") != std::string::npos) continue;
    const LCID named = r.locale == "fr" ? 0x040C : 0x0409;
    std::vector<LCID> lcids{named};
    if (userDefault == named) lcids.push_back(LOCALE_USER_DEFAULT);
    for (const LCID lcid : lcids) {
      VARIANT args[2], variable;
      if (!make({"BYREF:" + r.input.kind, r.input.text}, args[0], variable)) continue;
      const VARTYPE vt = V_VT(&variable);
      // What the platform leaves in the variable: its String converted back, or the error of either way.
      std::string want = r.expected;
      VARIANT back;
      VariantInit(&back);
      bool wantValue = false;
      if (!isError(r.expected)) {
        const std::wstring text = unescape(fromUtf8(r.expected.substr(1, r.expected.size() - 2)));
        VARIANT string;
        VariantInit(&string);
        V_VT(&string) = VT_BSTR;
        V_BSTR(&string) = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        const HRESULT hr = VariantChangeTypeEx(&back, &string, lcid, 0, vt);
        VariantClear(&string);
        wantValue = SUCCEEDED(hr);
        want = wantValue ? valueOf(back) : failure(hr);
      }
      V_VT(&args[1]) = VT_BSTR;  // Tmp: nothing in which to look for Search
      V_BSTR(&args[1]) = SysAllocString(L"");
      DISPPARAMS params{args, nullptr, 2, 0};
      VARIANT result;
      VariantInit(&result);
      const HRESULT hr = d->Invoke(id, IID_NULL, lcid, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
      const std::string got = FAILED(hr) ? failure(hr) : valueOf(variable);
      ++cases;
      if (FAILED(hr) ? !wantValue && got == want : wantValue && sameVariant(back, variable)) {
        ++agree;
      } else {
        std::printf("DIFF write-back into ByRef %s \"%s\" (%s, locale %04lX): platform %s, server %s\n", r.input.kind.c_str(),
                    escape(r.input.text).c_str(), r.locale.c_str(), static_cast<unsigned long>(lcid), want.c_str(), got.c_str());
      }
      VariantClear(&result);
      VariantClear(&args[1]);
      VariantClear(&variable);
      VariantClear(&back);
    }
  }
  d->Release();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fputs("usage: coercion_client TABLE.tsv [KIND,KIND:VALUE...]\n", stderr);
    return 2;
  }
  const std::string skipped = argc == 3 ? "," + std::string(argv[2]) + "," : "";
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "coercion_client: cannot read %s\n", argv[1]);
    return 2;
  }
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto f = fields(line);
    if (f.size() < 5) continue;
    if (skipped.find("," + f[0] + ",") != std::string::npos || skipped.find("," + f[0] + ":" + f[1] + ",") != std::string::npos)
      continue;
    rows.push_back({{f[0], unescape(fromUtf8(f[1]))}, f[2], f[3], f[4]});
  }
  if (FAILED(CoInitialize(nullptr))) return 2;
  // The server's library through one of its classes.
  CLSID clsid;
  IDispatch* first = nullptr;
  ITypeInfo* info = nullptr;
  ITypeLib* lib = nullptr;
  UINT index = 0;
  if (FAILED(CLSIDFromProgID(L"MorielCommuns14.eTarifTools", &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&first))) ||
      FAILED(first->GetTypeInfo(0, 0, &info)) || FAILED(info->GetContainingTypeLib(&lib, &index))) {
    std::puts("FAIL: the registered server's type library cannot be reached");
    return 1;
  }
  info->Release();
  first->Release();
  const std::vector<Member> props = properties(lib);
  const std::vector<Member> argumentsOf = methods(lib, props);
  lib->Release();
  const LCID userDefault = GetUserDefaultLCID();
  std::printf("user locale %04lX\n", static_cast<unsigned long>(userDefault));
  int cases = 0, agree = 0;
  std::map<std::string, int> perTarget;
  for (const Member& p : props) {
    IDispatch* d = nullptr;
    if (FAILED(CoCreateInstance(p.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d)))) {
      std::printf("FAIL: %s cannot be created\n", p.where.c_str());
      ++cases;
      continue;
    }
    for (const Row& r : rows) {
      if (r.target != p.target) continue;
      const LCID named = r.locale == "fr" ? 0x040C : 0x0409;
      // The user's default locale, where it is one of the two, stands for it as the platform resolves it.
      std::vector<LCID> lcids{named};
      if (userDefault == named) lcids.push_back(LOCALE_USER_DEFAULT);
      for (const LCID lcid : lcids) {
        const std::string got = putAndGet(d, p.id, r.input, lcid);
        ++cases;
        ++perTarget[p.target];
        if (got == r.expected) {
          ++agree;
        } else {
          std::printf("DIFF %s %s \"%s\" (%s, locale %04lX): platform %s, server %s\n", p.where.c_str(), r.input.kind.c_str(),
                      escape(r.input.text).c_str(), r.locale.c_str(), static_cast<unsigned long>(lcid), r.expected.c_str(), got.c_str());
        }
      }
    }
    d->Release();
  }
  for (const Member& m : argumentsOf) {
    IDispatch* d = nullptr;
    if (FAILED(CoCreateInstance(m.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d)))) {
      std::printf("FAIL: %s cannot be created\n", m.where.c_str());
      ++cases;
      continue;
    }
    const std::string label = m.target + " (argument of " + m.where + ")";
    for (const Row& r : rows) {
      if (r.target != m.target) continue;
      const LCID lcid = r.locale == "fr" ? 0x040C : 0x0409;
      const std::string want = isError(r.expected) ? r.expected : call(d, m.id, converted(r), lcid);
      const std::string got = call(d, m.id, r.input, lcid);
      ++cases;
      ++perTarget[label];
      if (got == want) {
        ++agree;
      } else {
        std::printf("DIFF %s %s \"%s\" (%s): platform %s, so %s, server %s\n", m.where.c_str(), r.input.kind.c_str(),
                    escape(r.input.text).c_str(), r.locale.c_str(), r.expected.c_str(), want.c_str(), got.c_str());
      }
    }
    d->Release();
  }
  for (const auto& [vt, target] : kTargets) {
    bool reached = false;
    for (const auto& [label, n] : perTarget) reached = reached || label.rfind(target, 0) == 0;
    if (!reached) std::printf("%s: no member of the server takes it as a property or as a method's only argument\n", target.c_str());
  }
  const int beforeWriteBack = cases;
  writeBackIntoTypedVariables(rows, userDefault, cases, agree);
  perTarget["String by reference, written back into the caller's type"] = cases - beforeWriteBack;
  const int beforeVariant = cases;
  variantKeepsWhatItIsGiven(rows, cases, agree);
  perTarget["Variant (kept as given)"] = cases - beforeVariant;
  for (const auto& [target, n] : perTarget) std::printf("%s: %d cases\n", target.c_str(), n);
  std::printf("coercion: %d of %d cases match the platform\n", agree, cases);
  std::puts("END OF COERCION CHECKS");
  CoUninitialize();
  return cases > 0 && agree == cases ? 0 : 1;
}

/*
 * Turns a COM type library into a list of text lines and finds the first line where two such lists
 * part. describeTypeLibraryFile loads the library and hands it to describeTypeLibrary, which
 * writes one library line and then calls describeType for each type info in index order. A type's
 * header starts in the first column and its members are indented, and
 * compareTypeLibraryDescriptions relies on that to tell them apart. Lists are compared by
 * position, so changing any wording or order here means regenerating the stored descriptions.
 */
#include "com/typelib_description.h"

#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace MorielCommuns14::com {

namespace {

std::string narrow(const wchar_t* s, UINT length) {
  std::string out;
  for (UINT i = 0; s && i < length; ++i) {
    const auto c = static_cast<unsigned>(s[i]);
    // Control characters (a default of "\r\n") and anything past ASCII escaped: one line per item.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escaped[12];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    }
  }
  return out;
}

std::string narrow(BSTR s) { return narrow(s, s ? SysStringLen(s) : 0); }

std::string hex(unsigned long v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lx", v);
  return text;
}

// Failures become exceptions, so callers holding a COM reference must release it while unwinding.
void check(HRESULT hr, const std::string& what) {
  if (FAILED(hr)) throw std::runtime_error(what + " cannot be read (" + hex(static_cast<unsigned long>(hr)) + ")");
}

std::string guidText(const GUID& g) {
  // The braced form takes 38 characters and a terminator, so 40 is enough.
  wchar_t text[40];
  StringFromGUID2(g, text, 40);
  return narrow(text, static_cast<UINT>(wcslen(text)));
}

// Releases what a type info hands out, whatever path leaves the function.
struct Attr {
  ITypeInfo* info;
  TYPEATTR* attr = nullptr;
  // If GetTypeAttr fails this throws before the object exists, so the destructor does not run and
  // nothing is released. The pointer is borrowed without AddRef: info must outlive this object.
  explicit Attr(ITypeInfo* i) : info(i) { check(i->GetTypeAttr(&attr), "a type's attributes"); }
  ~Attr() { info->ReleaseTypeAttr(attr); }
  Attr(const Attr&) = delete;
  Attr& operator=(const Attr&) = delete;
};

std::string nameOf(ITypeInfo* info, MEMBERID id) {
  BSTR name = nullptr;
  if (FAILED(info->GetDocumentation(id, &name, nullptr, nullptr, nullptr))) return "?";
  std::string out = narrow(name);
  SysFreeString(name);
  return out;
}

// An HREFTYPE has meaning only for the type info that supplied it, hence the from argument. An
// unresolved reference yields a marker instead of an exception, so the rest of the library is
// still described.
std::string refName(ITypeInfo* from, HREFTYPE h) {
  ITypeInfo* target = nullptr;
  if (FAILED(from->GetRefTypeInfo(h, &target))) return "<unresolved>";
  std::string out = nameOf(target, MEMBERID_NIL);
  ITypeLib* lib = nullptr;
  UINT index = 0;
  // A type of another library (IDispatch of stdole) is named with it.
  if (SUCCEEDED(target->GetContainingTypeLib(&lib, &index))) {
    BSTR libName = nullptr;
    if (SUCCEEDED(lib->GetDocumentation(-1, &libName, nullptr, nullptr, nullptr))) {
      out = narrow(libName) + "." + out;
      SysFreeString(libName);
    }
    lib->Release();
  }
  target->Release();
  return out;
}

// Recurses through pointers, safe arrays and fixed arrays down to a base type: a pointer to a safe
// array of BSTR reads ptr(safearray(bstr)). The same info goes down each level because a nested
// user-defined type is resolved against it.
std::string typeText(ITypeInfo* info, const TYPEDESC& t) {
  switch (t.vt) {
    case VT_PTR: return "ptr(" + typeText(info, *t.lptdesc) + ")";
    case VT_SAFEARRAY: return "safearray(" + typeText(info, *t.lptdesc) + ")";
    case VT_CARRAY: {
      std::string dims;
      // Each dimension is written as lower bound, then element count, not upper bound: indexes 1
      // to 10 give [1:10], while 0 to 9 also have count 10 and give [0:10].
      for (USHORT d = 0; d < t.lpadesc->cDims; ++d)
        dims += "[" + std::to_string(t.lpadesc->rgbounds[d].lLbound) + ":" + std::to_string(t.lpadesc->rgbounds[d].cElements) + "]";
      return "carray" + dims + "(" + typeText(info, t.lpadesc->tdescElem) + ")";
    }
    case VT_USERDEFINED: return refName(info, t.hreftype);
    case VT_I1: return "i1";
    case VT_I2: return "i2";
    case VT_I4: return "i4";
    case VT_I8: return "i8";
    case VT_UI1: return "ui1";
    case VT_UI2: return "ui2";
    case VT_UI4: return "ui4";
    case VT_UI8: return "ui8";
    case VT_INT: return "int";
    case VT_UINT: return "uint";
    case VT_R4: return "r4";
    case VT_R8: return "r8";
    case VT_CY: return "cy";
    case VT_DATE: return "date";
    case VT_BSTR: return "bstr";
    case VT_BOOL: return "bool";
    case VT_VARIANT: return "variant";
    case VT_DECIMAL: return "decimal";
    case VT_DISPATCH: return "dispatch";
    case VT_UNKNOWN: return "unknown";
    case VT_ERROR: return "scode";
    case VT_HRESULT: return "hresult";
    case VT_VOID: return "void";
    default: return "vt" + std::to_string(t.vt);
  }
}

// The variant type number comes first so that equal texts of different types still differ: a VT_I4
// of 5 gives vt3:5, a VT_I2 of 5 gives vt2:5. The invariant locale keeps decimal separators and
// dates independent of the machine's settings. A value with no text form leaves just the type
// number.
std::string valueText(const VARIANT& v) {
  VARIANT text;
  VariantInit(&text);
  std::string out = "vt" + std::to_string(V_VT(&v));
  // The platform's conversion takes a non-const source, which it leaves as it is.
  if (SUCCEEDED(VariantChangeTypeEx(&text, const_cast<VARIANT*>(&v), LOCALE_INVARIANT, 0, VT_BSTR))) out += ":" + narrow(V_BSTR(&text));
  VariantClear(&text);
  return out;
}

std::string paramText(ITypeInfo* info, const ELEMDESC& e) {
  std::string out = typeText(info, e.tdesc) + " flags=" + hex(e.paramdesc.wParamFlags);
  // The default is read only when the flag announces it, since the pointer carries no meaning
  // otherwise.
  if ((e.paramdesc.wParamFlags & PARAMFLAG_FHASDEFAULT) && e.paramdesc.pparamdescex)
    out += " default=" + valueText(e.paramdesc.pparamdescex->varDefaultValue);
  return out;
}

// The loader gives vtable offsets in the reading process's pointer size: back to the library's.
int librarySlotOffset(int loaded, unsigned libraryPointerSize) {
  // Multiplies before dividing to stay exact in integers: offset 56 read by a 64-bit process from
  // a 32-bit library gives 56 * 4 / 8 = 28.
  return loaded * static_cast<int>(libraryPointerSize) / static_cast<int>(sizeof(void*));
}

void describeFunctions(ITypeInfo* info, const TYPEATTR& a, unsigned pointerSize, std::vector<std::string>& out) {
  for (UINT i = 0; i < a.cFuncs; ++i) {
    FUNCDESC* f = nullptr;
    check(info->GetFuncDesc(i, &f), "function " + std::to_string(i));
    BSTR names[64] = {};
    UINT count = 0;
    // The result is not checked: on failure count stays 0, the function prints as ? and its
    // parameters as a dash.
    info->GetNames(f->memid, names, 64, &count);
    std::string line = "  func " + (count ? narrow(names[0]) : std::string("?")) + " memid=" + hex(static_cast<unsigned long>(f->memid)) +
                       " invkind=" + std::to_string(f->invkind) + " funckind=" + std::to_string(f->funckind) +
                       " callconv=" + std::to_string(f->callconv) +
                       " oVft=" + std::to_string(librarySlotOffset(f->oVft, pointerSize)) + " flags=" + hex(f->wFuncFlags) +
                       " optional=" + std::to_string(f->cParamsOpt) + " returns " + typeText(info, f->elemdescFunc.tdesc);
    out.push_back(line);
    for (SHORT p = 0; p < f->cParams; ++p) {
      // names[0] is the function itself, so parameter p is at p + 1. A property setter's value
      // parameter has no name in the library and prints as a dash.
      const auto n = static_cast<UINT>(p) + 1;
      out.push_back("    param " + (n < count ? narrow(names[n]) : std::string("-")) + " " + paramText(info, f->lprgelemdescParam[p]));
    }
    // The caller owns the strings GetNames returns, so they are freed once the parameter lines no
    // longer need them.
    for (UINT n = 0; n < count; ++n) SysFreeString(names[n]);
    info->ReleaseFuncDesc(f);
  }
}

void describeVariables(ITypeInfo* info, const TYPEATTR& a, std::vector<std::string>& out) {
  for (UINT i = 0; i < a.cVars; ++i) {
    VARDESC* v = nullptr;
    check(info->GetVarDesc(i, &v), "variable " + std::to_string(i));
    std::string line = "  var " + nameOf(info, v->memid) + " memid=" + hex(static_cast<unsigned long>(v->memid)) +
                       " kind=" + std::to_string(v->varkind) + " flags=" + hex(v->wVarFlags) + " " +
                       typeText(info, v->elemdescVar.tdesc);
    // lpvarValue and oInst share a union, so varkind must be tested before the pointer is
    // followed. Enum members print a value, record fields an offset.
    if (v->varkind == VAR_CONST && v->lpvarValue) line += " value=" + valueText(*v->lpvarValue);
    else line += " offset=" + std::to_string(v->oInst);
    out.push_back(line);
    info->ReleaseVarDesc(v);
  }
}

const char* kindText(TYPEKIND k) {
  switch (k) {
    case TKIND_ENUM: return "enum";
    case TKIND_RECORD: return "record";
    case TKIND_MODULE: return "module";
    case TKIND_INTERFACE: return "interface";
    case TKIND_DISPATCH: return "dispinterface";
    case TKIND_COCLASS: return "coclass";
    case TKIND_ALIAS: return "alias";
    case TKIND_UNION: return "union";
    default: return "kind?";
  }
}

// Writes the header, then base types, then members. Attr holds the attributes for the whole call
// because a refers to them until the end.
void describeType(ITypeInfo* info, unsigned pointerSize, std::vector<std::string>& out) {
  Attr attr(info);
  const TYPEATTR& a = *attr.attr;
  const std::string name = nameOf(info, MEMBERID_NIL);
  std::string line = std::string(kindText(a.typekind)) + " " + name + " " + guidText(a.guid) + " flags=" + hex(a.wTypeFlags);
  switch (a.typekind) {
    case TKIND_INTERFACE:
      // As stored: the loader does not rescale it.
      line += " cbSizeVft=" + std::to_string(a.cbSizeVft) + " funcs=" + std::to_string(a.cFuncs);
      break;
    case TKIND_DISPATCH:
      // The loader counts the dispatch view's functions from the stored vtable size, inherited ones included.
      line += " funcs=" + std::to_string(a.cFuncs);
      break;
    case TKIND_RECORD:
    case TKIND_ENUM:
      line += " size=" + std::to_string(a.cbSizeInstance) + " align=" + std::to_string(a.cbAlignment);
      break;
    default:
      break;
  }
  out.push_back(line);
  for (UINT i = 0; i < a.cImplTypes; ++i) {
    HREFTYPE h = 0;
    INT flags = 0;
    check(info->GetRefTypeOfImplType(i, &h), name + "'s base");
    info->GetImplTypeFlags(i, &flags);
    out.push_back("  implements " + refName(info, h) + " flags=" + hex(static_cast<unsigned long>(flags)));
  }
  // A dispinterface gets no function lines of its own. A dual one has them listed through its
  // vtable view below.
  if (a.typekind == TKIND_INTERFACE) describeFunctions(info, a, pointerSize, out);
  if (a.typekind == TKIND_ENUM || a.typekind == TKIND_RECORD) describeVariables(info, a, out);
  // A dual interface's vtable view, which early-bound clients call.
  HREFTYPE h = 0;
  ITypeInfo* vtable = nullptr;
  if (a.typekind == TKIND_DISPATCH && (a.wTypeFlags & TYPEFLAG_FDUAL) &&
      SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &h)) && SUCCEEDED(info->GetRefTypeInfo(h, &vtable))) {
    // The partner reports TKIND_INTERFACE, so the recursion stops after one level and its lines
    // directly follow the dispinterface's.
    describeType(vtable, pointerSize, out);
    vtable->Release();
  }
}

}  // namespace

std::vector<std::string> describeTypeLibrary(ITypeLib* lib) {
  TLIBATTR* la = nullptr;
  check(lib->GetLibAttr(&la), "the library's attributes");
  // Copied out before ReleaseTLibAttr, after which la is no longer valid.
  const unsigned pointerSize = la->syskind == SYS_WIN64 ? 8 : 4;
  std::vector<std::string> out;
  out.push_back("library " + guidText(la->guid) + " version=" + std::to_string(la->wMajorVerNum) + "." +
                std::to_string(la->wMinorVerNum) + " syskind=" + std::to_string(la->syskind) + " lcid=" + hex(la->lcid) +
                " flags=" + hex(la->wLibFlags));
  lib->ReleaseTLibAttr(la);
  for (UINT t = 0; t < lib->GetTypeInfoCount(); ++t) {
    ITypeInfo* info = nullptr;
    check(lib->GetTypeInfo(t, &info), "type " + std::to_string(t));
    // Describing a type can throw, and the raw reference must be released on that path as well.
    try {
      describeType(info, pointerSize, out);
    } catch (...) {
      info->Release();
      throw;
    }
    info->Release();
  }
  return out;
}

std::vector<std::string> describeTypeLibraryFile(const std::wstring& path) {
  ITypeLib* lib = nullptr;
  // REGKIND_NONE loads the library without registering it, so describing a file leaves the
  // registry alone.
  const HRESULT hr = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib);
  if (FAILED(hr)) throw std::runtime_error("the type library " + narrow(path.c_str(), static_cast<UINT>(path.size())) + " does not load (" + hex(static_cast<unsigned long>(hr)) + ")");
  try {
    auto lines = describeTypeLibrary(lib);
    lib->Release();
    return lines;
  } catch (...) {
    lib->Release();
    throw;
  }
}

std::string compareTypeLibraryDescriptions(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  std::string type;
  // Runs to the longer list's end, so a missing or extra tail counts as a difference and shows as
  // <end>.
  for (size_t i = 0; i < expected.size() || i < actual.size(); ++i) {
    const std::string* e = i < expected.size() ? &expected[i] : nullptr;
    const std::string* a = i < actual.size() ? &actual[i] : nullptr;
    if (e && a && *e == *a) {
      // Remembers the last matching header, so a differing member line can be reported under its
      // type.
      if (!e->empty() && e->front() != ' ') type = *e;
      continue;
    }
    // Named by the type whose line or member differs.
    const std::string& header = e && !e->empty() && e->front() != ' ' ? *e : type;
    // Cuts the header before its GUID, leaving the kind and name, such as interface Foo.
    const std::string where = header.empty() ? std::string("the library") : header.substr(0, header.find(" {"));
    return "in " + where + " (line " + std::to_string(i + 1) + "): expected \"" + (e ? *e : std::string("<end>")) + "\", found \"" +
           (a ? *a : std::string("<end>")) + "\"";
  }
  return {};
}

std::vector<std::string> readTypeLibraryDescription(const std::wstring& path) {
  std::ifstream in{std::filesystem::path(path)};
  if (!in) throw std::runtime_error("cannot read the type library description " + narrow(path.c_str(), static_cast<UINT>(path.size())));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // The carriage return goes before the emptiness test, so blank lines of a CRLF file are
    // dropped too. Leading spaces stay, as the comparison needs them.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() != '#') lines.push_back(line);
  }
  return lines;
}

}  // namespace MorielCommuns14::com

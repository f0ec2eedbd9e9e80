// Writes the server's type library (.tlb) from the library's own type description, through the
// platform's ICreateTypeLib2: the one description gives the classes, dual interfaces, records and
// enumerations, so the binary library cannot drift from late binding. Runs at build time (under Wine
// when cross-building). Usage: typelib_writer OUTPUT.tlb [win32|win64 [EXPECTED.txt]]
// With EXPECTED.txt (src/com/typelib_win32.txt, typelib_win64.txt) the library written is read back and
// must match that description, or the writer removes it and fails, naming the first type that differs;
// typelib_writer --describe FILE prints the description of a library, or of a server's embedded one.
// The platform defaults to the writer's own; a 64-bit writer also writes the 32-bit server's library
// (slot offsets of 4 bytes), for machines that cannot run the 32-bit writer.
// typelib_writer --wix-registry OWN.wxi SHARED.wxi win32|win64 SERVER writes, from the same description,
// the registry values that the installer package writes in place of self-registration: WiX includes of
// RegistryValue elements under HKLM\Software\Classes, SERVER being the installer's reference to the
// installed server. SHARED.wxi holds the keys that 32-bit and 64-bit programs share on 64-bit Windows
// (the identifiers, the type library's name), the first one the key path of the component that both
// architectures' packages hold; OWN.wxi the class and interface keys of this architecture's view.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <morielcommuns14/text.h>
#include <morielcommuns14/typelib.h>

#include <pugixml.hpp>

#include "frame/registration.h"

#include "com/com_values.h"
#include "com/typelib_description.h"

using namespace MorielCommuns14;

namespace {


std::wstring wide(std::string_view utf8) {
  const String s = fromUtf8(utf8);
  return std::wstring(s.begin(), s.end());
}

void check(HRESULT hr, const std::string& what) {
  if (FAILED(hr)) {
    char code[16];
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(hr));
    throw std::runtime_error(what + " failed: 0x" + code);
  }
}

// A default as the type library stores it. The platform's writer keeps integers, booleans and text but
// not floating point (the library then cannot be read back), so a whole floating-point default goes in
// as a Long, which every client converts to the parameter's type; any other one stops the build.
Variant defaultAsStored(const Variant& v) {
  if (v.vt() != VarType::Single && v.vt() != VarType::Double && v.vt() != VarType::Currency && v.vt() != VarType::Date)
    return v;
  const double d = toDouble(v);
  if (!(d >= -2147483648.0 && d <= 2147483647.0) || d != static_cast<double>(static_cast<int32_t>(d)))
    throw std::runtime_error("a fractional default cannot be stored in the type library");
  return Variant(static_cast<int32_t>(d));
}

// The platform's writer records sizes of the writing process's own structures in a library, and takes
// others from the machine's registrations: each interface's vtable size starts from its base's,
// IDispatch's, as stdole2 is registered for the library's platform in the writer's prefix (a prefix made
// where 32-bit code runs registers a 32-bit stdole2, one made elsewhere does not, and a 64-bit writer then
// gives a 32-bit library's interfaces seven 8-byte slots); the platform's loader counts a dual
// interface's dispatch functions from that size. With each function and variable it records the size of
// its description as the loader rebuilds it, in the writer's own pointer size. No call sets them, so the
// saved file is put right, to what the library's own platform's writer writes from a complete prefix:
//   - the table of types (one 100-byte entry each, found through the header and the first entry of the
//     segment directory) holds a type's kind in the low bits of 0x00 (a dual interface is stored as a
//     dispatch interface), its flags at 0x30, its vtable size as a 16-bit field at 0x4E and the offset of
//     its records at 0x04, its function and variable counts at 0x18;
//   - the records follow a 32-bit length: a function's (its size in the low 16 bits of its first field)
//     holds its vtable offset at 12, its description's size at 14 and its argument count at 20, and ends
//     with 12 bytes per argument whose flags are the last 4; a variable's holds its kind at 12 and its
//     description's size at 14.
// Every vtable size is set from the interface's own functions, after IDispatch's seven slots, and every
// function's vtable offset is checked to be its slot; a library that cannot be put right stops the build.
struct DescriptionSizes {
  int funcdesc, elemdesc, vardesc, variant, paramdescex;
};
constexpr DescriptionSizes kSizes32{52, 16, 36, 16, 24};
constexpr DescriptionSizes kSizes64{88, 32, 64, 24, 32};
constexpr DescriptionSizes kOwnSizes = sizeof(void*) == 8 ? kSizes64 : kSizes32;
static_assert(sizeof(FUNCDESC) == kOwnSizes.funcdesc && sizeof(ELEMDESC) == kOwnSizes.elemdesc &&
              sizeof(VARDESC) == kOwnSizes.vardesc && sizeof(VARIANT) == kOwnSizes.variant &&
              sizeof(PARAMDESCEX) == kOwnSizes.paramdescex);

void putLayoutRight(const std::wstring& path, unsigned pointerSize, const std::vector<std::string>& typeNames) {
  const DescriptionSizes& to = pointerSize == 8 ? kSizes64 : kSizes32;
  const bool otherPointerSize = pointerSize != sizeof(void*);
  const int slot = static_cast<int>(pointerSize);
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const auto at = [&](size_t offset, size_t bytes) {
    if (offset + bytes > file.size()) throw std::runtime_error("the saved type library is shorter than its tables say");
    return file.data() + offset;
  };
  const auto read32 = [&](size_t offset) {
    int32_t v;
    std::memcpy(&v, at(offset, 4), 4);
    return v;
  };
  const auto read16 = [&](size_t offset) {
    int16_t v;
    std::memcpy(&v, at(offset, 2), 2);
    return v;
  };
  const auto write16 = [&](size_t offset, int v) {
    if (v < 0 || v > 0x7FFF) throw std::runtime_error("a size in the saved type library is out of range");
    const auto w = static_cast<int16_t>(v);
    std::memcpy(at(offset, 2), &w, 2);
  };
  if (read32(0) != 0x5446534D) throw std::runtime_error("the saved type library is not in the MSFT format");
  const int32_t varflags = read32(0x14), types = read32(0x20);
  if (types < 0 || static_cast<size_t>(types) != typeNames.size())
    throw std::runtime_error("the saved type library holds " + std::to_string(types) + " types, not " + std::to_string(typeNames.size()));
  const size_t table = static_cast<size_t>(read32(0x54 + ((varflags & 0x100) ? 4 : 0) + 4 * static_cast<size_t>(types)));
  for (int32_t t = 0; t < types; ++t) {
    const std::string& name = typeNames[static_cast<size_t>(t)];
    const size_t entry = table + 0x64 * static_cast<size_t>(t);
    const int32_t kind = read32(entry) & 0xF;
    const auto counts = static_cast<uint32_t>(read32(entry + 0x18));
    const bool dual = kind == TKIND_INTERFACE || (kind == TKIND_DISPATCH && (read32(entry + 0x30) & TYPEFLAG_FDUAL));
    const int functions = static_cast<int>(counts & 0xFFFF);
    // Each interface derives from IDispatch: its own functions' slots after IDispatch's seven.
    if (dual) write16(entry + 0x4E, (7 + functions) * slot);
    const auto records = static_cast<size_t>(static_cast<uint32_t>(read32(entry + 0x04)));
    if ((counts == 0) || records >= file.size()) continue;  // no records: the offset points past the file
    size_t record = records + 4;
    for (int f = 0; f < functions; ++f) {
      const size_t size = static_cast<uint32_t>(read32(record)) & 0xFFFF;
      if (size < 24) throw std::runtime_error("a function record of " + name + " is too short");
      if (dual && (read16(record + 12) & ~1) != (7 + f) * slot)
        throw std::runtime_error("function " + std::to_string(f) + " of " + name + " is at vtable offset " +
                                 std::to_string(read16(record + 12) & ~1) + ", not " + std::to_string((7 + f) * slot));
      if (otherPointerSize) {
        const int args = read16(record + 20);
        int defaults = 0;
        for (int a = 0; a < args; ++a)
          if (read32(record + size - 12 * static_cast<size_t>(args - a) + 8) & PARAMFLAG_FHASDEFAULT) ++defaults;
        write16(record + 14, read16(record + 14) - ((kOwnSizes.funcdesc - to.funcdesc) + args * (kOwnSizes.elemdesc - to.elemdesc) +
                                                    defaults * (kOwnSizes.paramdescex - to.paramdescex)));
      }
      record += size;
    }
    for (uint32_t v = 0; otherPointerSize && v < (counts >> 16); ++v) {
      const size_t size = static_cast<uint32_t>(read32(record)) & 0xFFFF;
      const bool constant = read16(record + 12) == VAR_CONST;
      write16(record + 14, read16(record + 14) - ((kOwnSizes.vardesc - to.vardesc) + (constant ? kOwnSizes.variant - to.variant : 0)));
      record += size;
    }
  }
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  if (!out.flush()) throw std::runtime_error("cannot write the corrected type library");
}

class Writer {
 public:
  Writer(const std::wstring& path, SYSKIND platform) : path_(path), pointerSize_(platform == SYS_WIN64 ? 8 : 4) {
    check(CreateTypeLib2(platform, path.c_str(), &lib_), "CreateTypeLib2");
    const auto& info = typeLibrary();
    const GUID libId = com::toGUID(info.guid);
    check(lib_->SetGuid(libId), "SetGuid");
    std::wstring name = wide(info.name);
    check(lib_->SetName(name.data()), "SetName");
    const auto dot = info.version.find('.');
    const auto major = static_cast<WORD>(std::stoi(std::string(info.version.substr(0, dot))));
    const auto minor = static_cast<WORD>(dot == std::string_view::npos ? 0 : std::stoi(std::string(info.version.substr(dot + 1))));
    check(lib_->SetVersion(major, minor), "SetVersion");
    check(lib_->SetLcid(LOCALE_NEUTRAL), "SetLcid");
    ITypeLib* stdole = nullptr;
    check(LoadTypeLib(L"stdole2.tlb", &stdole), "LoadTypeLib(stdole2.tlb)");
    check(stdole->GetTypeInfoOfGuid(IID_IDispatch, &dispatch_), "IDispatch's type");
    stdole->Release();
  }
  ~Writer() {
    for (auto& [name, t] : types_) t->Release();
    if (dispatch_) dispatch_->Release();
    if (lib_) lib_->Release();
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void write() {
    for (const auto& e : enums()) writeEnum(e);
    // Records may hold each other: create them all, then fill them.
    for (const auto& r : records()) create(std::string(r.name), TKIND_RECORD, r.guid, 0);
    for (const auto& r : records()) writeRecord(r);
    for (const auto& c : classes())
      create(c.interfaceName(), TKIND_INTERFACE, c.iid,
             TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE);
    for (const auto& c : classes()) writeInterface(c);
    for (const auto& c : classes()) writeClass(c);
    for (auto& [name, t] : types_) check(t->LayOut(), "LayOut " + name);
    check(lib_->SaveAllChanges(), "SaveAllChanges");
    lib_->Release();
    lib_ = nullptr;
    putLayoutRight(path_, pointerSize_, order_);
  }

 private:
  ICreateTypeInfo* create(const std::string& name, TYPEKIND kind, const Guid& guid, UINT flags) {
    std::wstring w = wide(name);
    ICreateTypeInfo* t = nullptr;
    check(lib_->CreateTypeInfo(w.data(), kind, &t), "CreateTypeInfo " + name);
    check(t->SetGuid(com::toGUID(guid)), "SetGuid " + name);
    if (flags) check(t->SetTypeFlags(flags), "SetTypeFlags " + name);
    if (kind == TKIND_RECORD || kind == TKIND_ENUM) check(t->SetAlignment(4), "SetAlignment " + name);
    types_[name] = t;
    order_.push_back(name);
    return t;
  }

  HREFTYPE refTo(ICreateTypeInfo* from, const std::string& target) {
    ITypeInfo* ti = nullptr;
    if (target.empty()) {
      ti = dispatch_;
      ti->AddRef();
    } else {
      check(types_.at(target)->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(&ti)), "ITypeInfo of " + target);
    }
    HREFTYPE h = 0;
    const HRESULT hr = from->AddRefTypeInfo(ti, &h);
    ti->Release();
    check(hr, "AddRefTypeInfo " + target);
    return h;
  }

  // The TYPEDESC of a declared type; nested descriptions live in keep_ until the library is saved.
  TYPEDESC typeOf(ICreateTypeInfo* in, const TypeRef& t) {
    TYPEDESC d{};
    switch (t.vt) {
      case VarType::Integer: d.vt = VT_I2; break;
      case VarType::Single: d.vt = VT_R4; break;
      case VarType::Double: d.vt = VT_R8; break;
      case VarType::Currency: d.vt = VT_CY; break;
      case VarType::Date: d.vt = VT_DATE; break;
      case VarType::String: d.vt = VT_BSTR; break;
      case VarType::Boolean: d.vt = VT_BOOL; break;
      case VarType::Byte: d.vt = VT_UI1; break;
      case VarType::Variant: d.vt = VT_VARIANT; break;
      case VarType::Empty: d.vt = VT_VOID; break;
      case VarType::Long:
        if (t.name != "Long" && types_.contains(std::string(t.name))) {
          d.vt = VT_USERDEFINED;
          d.hreftype = refTo(in, std::string(t.name));
        } else {
          d.vt = VT_I4;
        }
        break;
      case VarType::Object: {
        // A class of ours is its dual interface; anything else (the runtime's collection included) IDispatch.
        const std::string target = findClass(fromUtf8(t.name)) ? "_" + std::string(t.name) : std::string();
        d = pointerTo(userDefined(refTo(in, target)));
        break;
      }
      case VarType::Array: {
        TypeRef e{t.element, typeName(t.element)};
        d.vt = VT_SAFEARRAY;
        d.lptdesc = keep(typeOf(in, e));
        break;
      }
      default:
        if (t.vt == VarType::Record) {
          d = userDefined(refTo(in, std::string(t.name)));
          break;
        }
        throw std::runtime_error("no type for " + std::string(t.name));
    }
    return d;
  }

  static TYPEDESC userDefined(HREFTYPE h) {
    TYPEDESC d{};
    d.vt = VT_USERDEFINED;
    d.hreftype = h;
    return d;
  }
  TYPEDESC pointerTo(const TYPEDESC& inner) {
    TYPEDESC d{};
    d.vt = VT_PTR;
    d.lptdesc = keep(inner);
    return d;
  }
  TYPEDESC* keep(const TYPEDESC& d) { return &typeDescs_.emplace_back(d); }

  void setNames(ICreateTypeInfo* t, UINT index, std::vector<std::wstring>& names, const std::string& what) {
    std::vector<LPOLESTR> p;
    for (auto& n : names) p.push_back(n.data());
    check(t->SetFuncAndParamNames(index, p.data(), static_cast<UINT>(p.size())), "names of " + what);
  }

  void writeEnum(const EnumInfo& e) {
    ICreateTypeInfo* t = create(std::string(e.name), TKIND_ENUM, e.guid, 0);
    UINT i = 0;
    for (const auto& v : e.values) {
      VARIANT value;
      VariantInit(&value);
      V_VT(&value) = VT_I4;
      V_I4(&value) = v.value;
      VARDESC d{};
      d.memid = static_cast<MEMBERID>(0x40000000 + i);
      d.varkind = VAR_CONST;
      d.lpvarValue = &value;
      d.elemdescVar.tdesc.vt = VT_I4;
      check(t->AddVarDesc(i, &d), "value " + std::string(v.name));
      std::wstring name = wide(v.name);
      check(t->SetVarName(i, name.data()), "name " + std::string(v.name));
      ++i;
    }
  }

  void writeRecord(const RecordInfo& r) {
    ICreateTypeInfo* t = types_.at(std::string(r.name));
    UINT i = 0;
    for (const auto& f : r.fields) {
      VARDESC d{};
      d.memid = static_cast<MEMBERID>(0x40000000 + i);
      d.varkind = VAR_PERINSTANCE;
      TYPEDESC type = typeOf(t, f.type);
      ARRAYDESC* fixed = nullptr;
      if (f.arrayCount > 0) {
        fixed = &arrays_.emplace_back();
        fixed->tdescElem = type;
        fixed->cDims = 1;
        fixed->rgbounds[0] = {static_cast<ULONG>(f.arrayCount), 0};
        type = TYPEDESC{};
        type.vt = VT_CARRAY;
        type.lpadesc = fixed;
      }
      d.elemdescVar.tdesc = type;
      check(t->AddVarDesc(i, &d), std::string(r.name) + "." + std::string(f.name));
      std::wstring name = wide(f.name);
      check(t->SetVarName(i, name.data()), "name " + std::string(f.name));
      ++i;
    }
  }

  void writeInterface(const ClassInfo& c) {
    ICreateTypeInfo* t = types_.at(c.interfaceName());
    check(t->AddImplType(0, refTo(t, "")), "IDispatch under " + c.interfaceName());
    UINT index = 0;
    for (const FuncDesc& f : *c.members) {
      std::vector<ELEMDESC> params;
      std::vector<PARAMDESCEX> defaults;
      defaults.reserve(f.params.size());
      std::vector<std::wstring> names{wide(f.name)};
      for (const ParamDesc& p : f.params) {
        ELEMDESC e{};
        e.tdesc = typeOf(t, p.type);
        if (p.byref) e.tdesc = pointerTo(e.tdesc);
        e.paramdesc.wParamFlags = PARAMFLAG_FIN;
        if (p.byref && f.kind != InvokeKind::Let) e.paramdesc.wParamFlags |= PARAMFLAG_FOUT;
        if (p.optional) e.paramdesc.wParamFlags |= PARAMFLAG_FOPT;
        if (p.optional && p.defaultValue) {
          PARAMDESCEX& x = defaults.emplace_back();
          x.cBytes = sizeof(PARAMDESCEX);
          com::toVariant(defaultAsStored(*p.defaultValue), &x.varDefaultValue);
          e.paramdesc.pparamdescex = &x;
          e.paramdesc.wParamFlags |= PARAMFLAG_FHASDEFAULT;
        }
        params.push_back(e);
        names.push_back(wide(p.name));
      }
      // A put's value takes no name in the library.
      if (f.kind == InvokeKind::Let && !names.empty()) names.pop_back();
      if (f.kind != InvokeKind::Let && f.type.vt != VarType::Empty) {
        ELEMDESC r{};
        r.tdesc = pointerTo(typeOf(t, f.type));
        r.paramdesc.wParamFlags = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
        params.push_back(r);
      }
      FUNCDESC d{};
      d.memid = f.dispid;
      // The slot in the library's own pointer size, after IDispatch's seven. Left to the layout, the
      // slots follow the base interface's size in the writing process: a 64-bit writer would put a
      // 32-bit library's first function at 56, where 32-bit clients call slot 14 instead of 7.
      d.oVft = static_cast<SHORT>((7 + index) * pointerSize_);
      d.funckind = FUNC_PUREVIRTUAL;
      d.invkind = f.kind == InvokeKind::Get ? INVOKE_PROPERTYGET : f.kind == InvokeKind::Let ? INVOKE_PROPERTYPUT : INVOKE_FUNC;
      d.callconv = CC_STDCALL;
      d.cParams = static_cast<SHORT>(params.size());
      d.lprgelemdescParam = params.data();
      d.elemdescFunc.tdesc.vt = VT_HRESULT;
      const std::string what = c.interfaceName() + "." + std::string(f.name);
      const HRESULT hr = t->AddFuncDesc(index, &d);
      for (auto& x : defaults) VariantClear(&x.varDefaultValue);
      check(hr, what);
      setNames(t, index, names, what);
      ++index;
    }
  }

  void writeClass(const ClassInfo& c) {
    UINT flags = TYPEFLAG_FCANCREATE;
    if (c.kind == ClassKind::Global) flags |= TYPEFLAG_FAPPOBJECT | TYPEFLAG_FPREDECLID;
    ICreateTypeInfo* t = create(std::string(c.name), TKIND_COCLASS, c.clsid, flags);
    check(t->AddImplType(0, refTo(t, c.interfaceName())), "interface of " + std::string(c.name));
    check(t->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT), "default interface of " + std::string(c.name));
  }

  const std::wstring path_;
  const UINT pointerSize_;
  ICreateTypeLib2* lib_ = nullptr;
  ITypeInfo* dispatch_ = nullptr;
  std::map<std::string, ICreateTypeInfo*> types_;
  std::vector<std::string> order_;  // as the library holds them
  std::deque<TYPEDESC> typeDescs_;
  std::deque<ARRAYDESC> arrays_;  // one bound each, as ARRAYDESC holds
};

}  // namespace

// The machine-wide registration as WiX RegistryValue elements, in the order of the server's own.
bool writeWixInclude(const char* output, const std::vector<RegistryEntry>& entries, bool shared) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  doc.append_child(pugi::node_comment).set_value(" Written at build time from the type description; not edited by hand. ");
  auto include = doc.append_child("Include");
  bool keyPath = shared;
  for (const auto& e : entries) {
    // A parent without a value of ours: the installer creates it with its children and removes it empty.
    if (e.keyOnly || e.shared != shared) continue;
    auto v = include.append_child("RegistryValue");
    v.append_attribute("Root") = "HKLM";
    v.append_attribute("Key") = ("Software\\Classes\\" + e.key).c_str();
    if (!e.name.empty()) v.append_attribute("Name") = e.name.c_str();
    v.append_attribute("Type") = "string";
    v.append_attribute("Value") = e.value.c_str();
    if (keyPath) v.append_attribute("KeyPath") = "yes";
    keyPath = false;
  }
  if (doc.save_file(output, "  ", pugi::format_default, pugi::encoding_utf8)) return true;
  std::fprintf(stderr, "typelib_writer: cannot write %s\n", output);
  return false;
}

int writeWixRegistry(const char* own, const char* shared, std::string_view platform, const char* server) {
  RegistrationTarget target;
  target.server = server;
  target.typeLibPlatform = std::string(platform);
  target.typeLibraryKeys = true;
  const auto entries = registrationEntries(target);
  return writeWixInclude(own, entries, false) && writeWixInclude(shared, entries, true) ? 0 : 1;
}

// An argument as the platform passed it, in the ANSI code page.
std::wstring wideArgument(const char* arg) {
  const int n = MultiByteToWideChar(CP_ACP, 0, arg, -1, nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, arg, -1, w.data(), n);
  w.resize(w.size() - 1);
  return w;
}

// What was written must be the library that clients were built against: the description kept with the
// sources. A library that differs is removed, so that no build links it.
void checkAgainst(const std::wstring& written, const std::wstring& expectedPath, const char* platform) {
  const auto expected = com::readTypeLibraryDescription(expectedPath);
  const auto actual = com::describeTypeLibraryFile(written);
  const std::string difference = com::compareTypeLibraryDescriptions(expected, actual);
  if (difference.empty()) return;
  DeleteFileW(written.c_str());
  throw std::runtime_error(std::string("the ") + platform + " library written here is not the expected one, " + difference);
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--wix-registry") {
    if (argc != 6 || (std::string_view(argv[4]) != "win32" && std::string_view(argv[4]) != "win64")) {
      std::fputs("usage: typelib_writer --wix-registry OWN.wxi SHARED.wxi win32|win64 SERVER\n", stderr);
      return 2;
    }
    return writeWixRegistry(argv[2], argv[3], argv[4], argv[5]);
  }
  const bool describe = argc == 3 && std::string_view(argv[1]) == "--describe";
  SYSKIND platform = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
  if (argc >= 3 && std::string_view(argv[2]) == "win32") platform = SYS_WIN32;
  else if (argc >= 3 && std::string_view(argv[2]) == "win64") platform = SYS_WIN64;
  if (!describe && (argc < 2 || argc > 4 || (argc >= 3 && std::string_view(argv[2]) != "win32" && std::string_view(argv[2]) != "win64"))) {
    std::fputs("usage: typelib_writer OUTPUT.tlb [win32|win64 [EXPECTED.txt]]\n"
               "       typelib_writer --describe LIBRARY.tlb|SERVER.dll\n", stderr);
    return 2;
  }
  if (FAILED(CoInitialize(nullptr))) return 1;
  int rc = 0;
  try {
    if (describe) {
      // Lines end with \n alone, as the files kept with the sources do.
      _setmode(_fileno(stdout), _O_BINARY);
      for (const auto& line : com::describeTypeLibraryFile(wideArgument(argv[2]))) std::printf("%s\n", line.c_str());
    } else {
      const std::wstring path = wideArgument(argv[1]);
      {
        Writer w(path, platform);
        w.write();
      }
      if (argc == 4) checkAgainst(path, wideArgument(argv[3]), argv[2]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "typelib_writer: %s\n", e.what());
    rc = 1;
  }
  CoUninitialize();
  return rc;
}

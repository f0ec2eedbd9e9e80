// Queries over the type library and the IDL dump.
#include <morielcommuns14/typelib.h>

#include <locale>
#include <sstream>

#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/text.h>

#include "codec/utf.h"
#include "frame/binding.h"

namespace MorielCommuns14 {

// No default label, so a compiler can warn when a new kind is not handled; the last return covers
// values outside the enumeration.
std::string_view invokeKindName(InvokeKind k) {
  switch (k) {
    case InvokeKind::Get: return "get";
    case InvokeKind::Let: return "let";
    case InvokeKind::Method: return "method";
  }
  return "method";
}

// One-based position, found by subtracting addresses: the first member gives 1. f must be a
// reference into this class's own members vector; a copy of the entry would give a meaningless
// number.
int32_t ClassInfo::slot(const FuncDesc& f) const {
  return static_cast<int32_t>(&f - members->data()) + 1;
}

// Ignores case as foldCase does, and returns null when no class matches.
const ClassInfo* findClass(std::u16string_view name) {
  // Compared unit by unit, without converting each class's name: an object a member returns is found
  // here on every call.
  for (const auto& c : classes()) {
    // j walks name while the lambda walks the class's name. The bounds test comes first, so name
    // is never read past its end.
    size_t j = 0;
    const bool same = utf::forEachUtf16Unit(
        c.name, [&](char16_t u) { return j < name.size() && foldCase(u) == foldCase(name[j++]); });
    // A full match of the class's name may still be only the start of name: "Preferences2" against
    // "Preferences" leaves j at 11 of 12 and is refused.
    if (same && j == name.size()) return &c;
  }
  return nullptr;
}

const ClassInfo* findClass(const Guid& clsid) {
  for (const auto& c : classes())
    if (c.clsid == clsid) return &c;
  return nullptr;
}

// Unlike the lookups that return null, this one raises when the type has no entry, so callers can
// use the reference without a test.
const ClassInfo& classInfoOf(const std::type_info& type) {
  for (const auto& c : classes())
    if (*c.type == type) return c;
  raise(err::CannotCreateObject);
}

// An exact comparison: case matters here, unlike in findClass by name.
const RecordInfo* findRecord(std::string_view name) {
  for (const auto& r : records())
    if (r.name == name) return &r;
  return nullptr;
}

// ---- IDL ----------------------------------------------------------------------------------

namespace {

// The spelling of a type in a signature or a field. Some cases also depend on t.name, so a TypeRef
// needs a proper name even where vt seems enough.
std::string idlType(const TypeRef& t) {
  switch (t.vt) {
    case VarType::Integer: return "short";
    // An enumeration is referred to by its typedef name alone.
    case VarType::Long: return t.name == "Long" ? "long" : std::string(t.name);
    case VarType::Single: return "float";
    case VarType::Double: return "double";
    case VarType::Currency: return "CURRENCY";
    case VarType::Date: return "DATE";
    case VarType::String: return "BSTR";
    case VarType::Boolean: return "VARIANT_BOOL";
    case VarType::Byte: return "unsigned char";
    case VarType::Decimal: return "DECIMAL";
    case VarType::I1: return "char";
    case VarType::UI2: return "unsigned short";
    case VarType::UI4: return "unsigned long";
    case VarType::I8: return "hyper";
    case VarType::UI8: return "unsigned hyper";
    case VarType::Int: return "int";
    case VarType::UInt: return "unsigned int";
    case VarType::Variant: return "VARIANT";
    case VarType::Object:
      // The runtime's collection has no interface of ours: clients reach it through IDispatch.
      if (t.name == "Object" || t.name == "Collection") return "IDispatch*";
      // The underscore matches the interface names that typeLibraryIdl declares.
      return "_" + std::string(t.name) + "*";
    case VarType::Array: {
      // The element has only a VarType, so its name is taken from typeName. That makes an array of
      // Long "SAFEARRAY(long)"; with an empty name the Long case would print nothing between the
      // parentheses.
      TypeRef e{t.element, typeName(t.element)};
      return "SAFEARRAY(" + idlType(e) + ")";
    }
    default: return std::string(t.name);
  }
}

// Eight digits, padded with zeros: 1 gives 0x00000001. The cast to unsigned writes a negative
// identifier as its two's complement, so -4 gives 0xfffffffc.
std::string hexId(int32_t id) {
  std::ostringstream os;
  os << "0x" << std::hex << std::nouppercase;
  // The width holds for the next output only, so it is set after the "0x" has been written.
  os.width(8);
  os.fill('0');
  os << static_cast<uint32_t>(id);
  return os.str();
}

// A declared default as IDL writes it.
std::string idlDefault(const Variant& v) {
  switch (v.vt()) {
    case VarType::String: {
      std::string out = "\"";
      for (char c : toUtf8(v.str())) {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
      }
      return out + "\"";
    }
    // True is -1 in a VARIANT_BOOL, with all bits set, not 1.
    case VarType::Boolean: return v.get<bool>() ? "-1" : "0";
    default: {
      // Numbers in the invariant form, whatever the user's locale.
      std::ostringstream os;
      os.imbue(std::locale::classic());
      // Seventeen significant digits bring any double back unchanged; whole numbers still print
      // short, 1 as "1".
      os.precision(17);
      os << toDouble(v);
      return os.str();
    }
  }
}

// Drops the first and last characters, the braces around the text form, since uuid() takes the
// identifier bare.
std::string uuidOf(const Guid& g) {
  std::string s = g.str();
  return s.substr(1, s.size() - 2);
}

}  // namespace

// Writes the whole library as IDL text, in an order that declares names before they are used:
// interface names, enumerations, records, then each interface followed by its coclass.
std::string typeLibraryIdl() {
  std::ostringstream os;
  const auto& lib = typeLibrary();
  os << "// Generated from the library's own type description.\n\n";
  os << "import \"oaidl.idl\";\n\n";
  os << "[\n  uuid(" << uuidOf(lib.guid) << "),\n  version(" << lib.version << ")\n]\nlibrary " << lib.name << "\n{\n";
  os << "    importlib(\"stdole2.tlb\");\n\n";
  // Forward declarations let a member refer to the interface of a class that comes later in the
  // list.
  for (const auto& c : classes()) os << "    interface _" << c.name << ";\n";
  os << "\n";
  for (const auto& e : enums()) {
    // Tag and name alike, so that IDL compilers give the type its name and identifier.
    os << "    typedef [uuid(" << uuidOf(e.guid) << ")]\n    enum " << e.name << " {\n";
    for (size_t i = 0; i < e.values.size(); ++i)
      os << "        " << e.values[i].name << " = " << e.values[i].value << (i + 1 < e.values.size() ? "," : "") << "\n";
    os << "    } " << e.name << ";\n\n";
  }
  for (const auto& r : records()) {
    os << "    typedef [uuid(" << uuidOf(r.guid) << ")]\n    struct " << r.name << " {\n";
    for (const auto& f : r.fields) {
      os << "        " << idlType(f.type) << " " << f.name;
      if (f.arrayCount > 0) os << "[" << f.arrayCount << "]";
      os << ";\n";
    }
    os << "    } " << r.name << ";\n\n";
  }
  for (const auto& c : classes()) {
    os << "    [\n      odl,\n      uuid(" << uuidOf(c.iid) << "),\n      version(1.0),\n      hidden,\n      dual,\n"
       << "      nonextensible,\n      oleautomation\n    ]\n    interface _" << c.name << " : IDispatch {\n";
    for (const auto& f : *c.members) {
      os << "        [id(" << hexId(f.dispid) << ")";
      if (f.kind == InvokeKind::Get) os << ", propget";
      if (f.kind == InvokeKind::Let) os << ", propput";
      os << "]\n        HRESULT " << f.name << "(";
      // Shared by the parameters and the return value below, so that a comma is written only
      // between two of them.
      bool first = true;
      for (const auto& p : f.params) {
        if (!first) os << ", ";
        first = false;
        os << "[in";
        // A by-reference argument is marked both in and out, except on a property put, where it
        // stays in only though its type keeps the "*".
        if (p.byref && f.kind != InvokeKind::Let) os << ", out";
        if (p.optional) os << ", optional";
        if (p.optional && p.defaultValue) os << ", defaultvalue(" << idlDefault(*p.defaultValue) << ")";
        os << "] " << idlType(p.type) << (p.byref ? "* " : " ") << p.name;
      }
      // The result becomes a last out parameter, because the function itself returns an HRESULT. A
      // Get of type Long with no parameters gives "([out, retval] long* retval)"; a Let, or a
      // member whose type is Empty, gets none.
      if (f.kind != InvokeKind::Let && f.type.vt != VarType::Empty) {
        if (!first) os << ", ";
        os << "[out, retval] " << idlType(f.type) << "* ";
        os << "retval";
      }
      os << ");\n";
    }
    os << "    };\n\n";
    os << "    [\n      uuid(" << uuidOf(c.clsid) << "),\n      version(1.0)";
    // An appobject's members can be called by clients without naming an object first.
    if (c.kind == ClassKind::Global) os << ",\n      appobject";
    os << "\n    ]\n    coclass " << c.name << " {\n        [default] interface _" << c.name << ";\n    };\n\n";
  }
  os << "};\n";
  return os.str();
}

}  // namespace MorielCommuns14

// The type library: one static description of every class, interface, member, record and enumeration.
// Late binding, the dumps (JSON and IDL) and the host all read it; nothing else describes a member.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <morielcommuns14/guid.h>
#include <morielcommuns14/variant.h>

namespace MorielCommuns14 {

class Object;

// A declared type: the subtype the runtime coerces to, and the name the dumps show ("Integer",
// "TypeDocument", "StructDoc", "String()", ...). An enumeration is a Long; a class is an Object.
struct MC14_EXPORT TypeRef {
  VarType vt = VarType::Variant;
  std::string_view name = "Variant";
  VarType element = VarType::Empty;  // for arrays: the element subtype
};

namespace types {
inline constexpr TypeRef Integer{VarType::Integer, "Integer"};
inline constexpr TypeRef Long{VarType::Long, "Long"};
inline constexpr TypeRef Single{VarType::Single, "Single"};
inline constexpr TypeRef Double{VarType::Double, "Double"};
inline constexpr TypeRef Currency{VarType::Currency, "Currency"};
inline constexpr TypeRef Date{VarType::Date, "Date"};
inline constexpr TypeRef String{VarType::String, "String"};
inline constexpr TypeRef Boolean{VarType::Boolean, "Boolean"};
inline constexpr TypeRef Byte{VarType::Byte, "Byte"};
inline constexpr TypeRef Variant{VarType::Variant, "Variant"};
inline constexpr TypeRef Object{VarType::Object, "Object"};
inline constexpr TypeRef Void{VarType::Empty, "void"};
constexpr TypeRef enumeration(std::string_view name) { return {VarType::Long, name}; }
constexpr TypeRef object(std::string_view className) { return {VarType::Object, className}; }
constexpr TypeRef arrayOf(VarType element, std::string_view name) { return {VarType::Array, name, element}; }
}  // namespace types

enum class InvokeKind { Get = 1, Method = 2, Let = 4 };
MC14_EXPORT std::string_view invokeKindName(InvokeKind k);  // "get", "method", "let"

struct MC14_EXPORT ParamDesc {
  std::string_view name;
  TypeRef type;
  bool byref = false;
  bool optional = false;
  std::optional<Variant> defaultValue;  // only for optional parameters that declare one
};

// A handler receives the arguments already coerced to their declared types (a Let's new value last).
// By-reference arguments it changes are written back to the caller's variants.
using Handler = Variant (*)(Object& self, std::span<Variant> args);

// One function of a dual interface: a Get, a Let or a method, in slot order.
struct MC14_EXPORT FuncDesc {
  std::string_view name;
  InvokeKind kind = InvokeKind::Method;
  int32_t dispid = 0;
  TypeRef type;  // the result of a Get or method, the value of a Let
  std::vector<ParamDesc> params;
  Handler handler = nullptr;
  // Where a dual interface's vtable exists: the function its slot points at, with the member's native
  // signature; null for a slot served by the generic stub.
  const void* vtableEntry = nullptr;
};

using Members = std::vector<FuncDesc>;

enum class ClassKind { Global, Data };

struct MC14_EXPORT ClassInfo {
  std::string_view name;
  ClassKind kind = ClassKind::Global;
  Guid clsid;
  Guid iid;
  const Members* members = nullptr;  // slot order
  ObjectRef (*create)() = nullptr;
  const std::type_info* type = nullptr;

  std::string interfaceName() const { return "_" + std::string(name); }
  std::string progid() const { return "MorielCommuns14." + std::string(name); }
  // Slot of a function in the dual interface, counted from 1 after the seven base slots.
  int32_t slot(const FuncDesc& f) const;
};

// A record field: its name and declared type; arrayCount is the element count of a fixed array held
// inside the record (0 for a plain field); record names the nested record's description.
struct MC14_EXPORT RecordFieldInfo {
  std::string_view name;
  TypeRef type;
  int32_t arrayCount = 0;
};

struct MC14_EXPORT RecordInfo {
  std::string_view name;
  Guid guid;
  std::vector<RecordFieldInfo> fields;
};

struct MC14_EXPORT EnumValueInfo {
  std::string_view name;
  int32_t value;
};

struct MC14_EXPORT EnumInfo {
  std::string_view name;
  Guid guid;
  std::vector<EnumValueInfo> values;
};

struct MC14_EXPORT TypeLibraryInfo {
  std::string_view name;
  std::string_view version;
  Guid guid;
};

MC14_EXPORT const TypeLibraryInfo& typeLibrary();
// The 43 classes in catalogue order.
MC14_EXPORT std::span<const ClassInfo> classes();
MC14_EXPORT const ClassInfo* findClass(std::u16string_view nameOrProgidOrClsid);
MC14_EXPORT const ClassInfo* findClass(const Guid& clsid);
MC14_EXPORT const ClassInfo& classInfoOf(const std::type_info& type);
// The records and enumerations in declaration order.
MC14_EXPORT std::span<const RecordInfo> records();
MC14_EXPORT std::span<const EnumInfo> enums();
MC14_EXPORT const RecordInfo* findRecord(std::string_view name);

// The whole library as the platform's IDL text.
MC14_EXPORT std::string typeLibraryIdl();

}  // namespace MorielCommuns14

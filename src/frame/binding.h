// Helpers for the member tables of the catalogue's classes (private to the library).
//
// A constant class lists its data members once:
//
//   const Members& Acompte::members() {
//     static const Members m = constantMembers({
//         MC14_FIELD(Acompte, G_JustifCpt_Gauche),
//         MC14_FIELD(Acompte, G_JustifCpt_Droite),
//     });
//     return m;
//   }
//
// Each field gives a Get and a Let in slot order, dispatch identifiers 0x40030000 plus the declaration
// index unless the field names its own (MC14_FIELD_ID). Methods follow the fields.
#pragma once
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include <morielcommuns14/object.h>
#include <morielcommuns14/typelib.h>

namespace MorielCommuns14 {

template <class T>
struct VarTraits;

#define MC14_VAR_TRAITS(T, typeref)                                   \
  template <>                                                         \
  struct VarTraits<T> {                                               \
    static constexpr TypeRef type = typeref;                          \
    static Variant to(const T& v) { return Variant(v); }              \
    static T from(const Variant& v) { return v.get<T>(); }            \
  };
MC14_VAR_TRAITS(int16_t, types::Integer)
MC14_VAR_TRAITS(int32_t, types::Long)
MC14_VAR_TRAITS(float, types::Single)
MC14_VAR_TRAITS(double, types::Double)
MC14_VAR_TRAITS(Currency, types::Currency)
MC14_VAR_TRAITS(Date, types::Date)
MC14_VAR_TRAITS(String, types::String)
MC14_VAR_TRAITS(bool, types::Boolean)
MC14_VAR_TRAITS(uint8_t, types::Byte)
MC14_VAR_TRAITS(ObjectRef, types::Object)
#undef MC14_VAR_TRAITS
template <>
struct VarTraits<Variant> {
  static constexpr TypeRef type = types::Variant;
  static Variant to(const Variant& v) { return v; }
  static Variant from(const Variant& v) { return v; }
};

template <class M>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
  using Class = C;
  using Type = T;
};

template <auto M>
Variant getField(Object& self, std::span<Variant>) {
  using MP = MemberPointer<decltype(M)>;
  return VarTraits<typename MP::Type>::to(static_cast<typename MP::Class&>(self).*M);
}

template <auto M>
Variant letField(Object& self, std::span<Variant> args) {
  using MP = MemberPointer<decltype(M)>;
  static_cast<typename MP::Class&>(self).*M = VarTraits<typename MP::Type>::from(args.back());
  return {};
}

struct FieldDef {
  std::string_view name;
  TypeRef type;
  Handler get;
  Handler let;
  int32_t dispid = 0;  // 0: 0x40030000 plus the declaration index
};

template <auto M>
FieldDef fieldDef(std::string_view name, int32_t dispid = 0) {
  using MP = MemberPointer<decltype(M)>;
  return FieldDef{name, VarTraits<typename MP::Type>::type, &getField<M>, &letField<M>, dispid};
}

#define MC14_FIELD(Class, member) ::MorielCommuns14::fieldDef<&Class::member>(#member)
#define MC14_FIELD_ID(Class, member, dispid) ::MorielCommuns14::fieldDef<&Class::member>(#member, dispid)

inline constexpr int32_t kFirstFieldDispid = 0x40030000;
inline constexpr int32_t kFirstMethodDispid = 0x60030000;
inline constexpr int32_t kLastPropertyDispid = 0x68030000;

// The Get/Let pairs of the fields in declaration order, then the methods.
Members constantMembers(std::initializer_list<FieldDef> fields, std::vector<FuncDesc> methods = {});

template <class C>
C& self(Object& o) {
  return static_cast<C&>(o);
}

}  // namespace MorielCommuns14

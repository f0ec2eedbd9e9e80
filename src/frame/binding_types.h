// The C++ types a bound member may take or give, and the automation type each stands for; what a bound
// function's signature says (its class, result, parameters, which are by reference). Shared by the late
// binding of binding.h and the typed vtable entries of vtable_entry.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/typelib.h>

namespace MorielCommuns14 {

// ---- C++ types and their automation types ---------------------------------------------------------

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
template <>
struct VarTraits<String> {
  static constexpr TypeRef type = types::String;
  static Variant to(const String& v) { return Variant(v); }
  static String from(const Variant& v) { return String(v.str()); }
};
// A text the function only reads.
template <>
struct VarTraits<std::u16string_view> {
  static constexpr TypeRef type = types::String;
};
// An array's element type is declared with As or arg(...).as(...).
template <>
struct VarTraits<Array> {
  static constexpr TypeRef type = types::arrayOf(VarType::Variant, "Variant()");
  static Variant to(Array a) { return Variant(std::move(a)); }
};
// An object of one of the library's classes: its class name is declared with As. An argument holding an
// object of another class is a type mismatch.
template <class T>
requires std::is_base_of_v<Object, T>
struct VarTraits<std::shared_ptr<T>> {
  static constexpr TypeRef type = types::Object;
  static Variant to(std::shared_ptr<T> o) { return Variant(ObjectRef(std::move(o))); }
  static std::shared_ptr<T> from(const Variant& v) {
    const ObjectRef& obj = v.object();
    auto typed = std::dynamic_pointer_cast<T>(obj);
    if (obj && !typed) raise(err::TypeMismatch);
    return typed;
  }
};

template <class M>
struct MemberPointer;
template <class C, class T>
struct MemberPointer<T C::*> {
  using Class = C;
  using Type = T;
};

// A data member reached from its object: one small function per field, so that what is done with a
// field's value can be one function per type, shared by every field of that type.
template <auto M>
typename MemberPointer<decltype(M)>::Type& fieldOf(Object& o) {
  return static_cast<typename MemberPointer<decltype(M)>::Class&>(o).*M;
}
template <class T>
using FieldAccess = T& (*)(Object&);

namespace binding {

// What a bound function looks like: a member function of the class, or a free function taking the
// object first.
template <class F>
struct Fn;
template <class C, class R, class... A>
struct Fn<R (C::*)(A...)> {
  using Self = C;
  using Ret = R;
  using Args = std::tuple<A...>;
  static constexpr bool member = true;
};
template <class C, class R, class... A>
struct Fn<R (C::*)(A...) const> : Fn<R (C::*)(A...)> {
  using Self = const C;
};
template <class C, class R, class... A>
struct Fn<R (C::*)(A...) noexcept> : Fn<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Fn<R (C::*)(A...) const noexcept> : Fn<R (C::*)(A...) const> {};
template <class C, class R, class... A>
struct Fn<R (*)(C&, A...)> {
  using Self = C;
  using Ret = R;
  using Args = std::tuple<A...>;
  static constexpr bool member = false;
};

template <class F>
inline constexpr size_t arity = std::tuple_size_v<typename Fn<F>::Args>;

template <class F, size_t I>
using ParamType = std::tuple_element_t<I, typename Fn<F>::Args>;

// A non-const lvalue reference is a by-reference parameter: what the function writes goes back.
template <class P>
inline constexpr bool isByRef = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <class V>
inline constexpr bool isObjectPointer = false;
template <class T>
inline constexpr bool isObjectPointer<std::shared_ptr<T>> = true;

}  // namespace binding

}  // namespace MorielCommuns14

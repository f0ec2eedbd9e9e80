// The one way a class of the library declares its members for late binding (private to the library).
//
// Each class lists its members once, in the slot order of its dual interface, the way pybind11's class_
// does; the automation type, the by-reference flag and the count of each parameter come from the C++
// member pointer or function signature:
//
//   const Members& Probe::members() {
//     static const Members m = ClassBuilder<Probe>()
//         .def_readwrite<&Probe::Count>("Count")                    // a data member: Get, then Let
//         .def_property<getterOf(&Probe::Total), setterOf(&Probe::Total)>("Total", arg("lTotal"))
//         .def<&Probe::Bump>("Bump", arg("n"), arg("by") = int16_t{1})
//         .build();
//     return m;
//   }
//
// Dispatch identifiers are computed, never typed: data members 0x40030000 plus their index, methods
// 0x60030000 plus theirs, property procedures counted back so that the last one declared has 0x68030000
// (a Get and its Let share one identifier). A member whose identifier the interface fixes otherwise
// names it with Id{...}; the members after it (before it, for property procedures) count on from there.
//
// Extras a member may carry: arg("name") for each parameter, in order (`.byref()` for a by-value C++
// parameter that the interface declares by reference, `= value` for an optional one with its default,
// `.optional()` for one without, `.as(type)` for a declared type the C++ type does not name); As{type}
// for the result or property type (an enumeration, a class, a typed array); Id{...}; and a SlotOrder for
// a property whose Let does not follow its Get.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/typelib.h>

#include "frame/binding_types.h"
#include "frame/vtable_entry.h"

namespace MorielCommuns14 {

template <class C>
C& self(Object& o) {
  return static_cast<C&>(o);
}

inline constexpr int32_t kFirstFieldDispid = 0x40030000;
inline constexpr int32_t kFirstMethodDispid = 0x60030000;
inline constexpr int32_t kLastPropertyDispid = 0x68030000;

// ---- extras of a member -------------------------------------------------------------------------

// A dispatch identifier the interface fixes.
struct Id {
  int32_t value;
};

// The declared type of a result or property, when the C++ type does not name it.
struct As {
  TypeRef type;
};

// Where a property's Let sits: right after its Get, right before it, or after every other slot.
enum class SlotOrder { GetLet, LetGet, GetLetLast };

struct RefArg;

// One parameter's name and what the signature cannot say.
struct Arg {
  std::string_view name;
  std::optional<TypeRef> type;
  bool byrefFlag = false;
  bool optionalFlag = false;
  std::optional<Variant> defaultValue;

  // Its own type, so that the vtable entry knows at compile time to take a pointer.
  RefArg byref() const;
  Arg optional() const {
    Arg a = *this;
    a.optionalFlag = true;
    return a;
  }
  Arg as(TypeRef t) const {
    Arg a = *this;
    a.type = t;
    return a;
  }
  // arg("p_sDelim") = u"\r\n": optional, with that default.
  template <class T>
  requires(!std::is_base_of_v<Arg, std::remove_cvref_t<T>>) Arg operator=(T&& value) const {
    Arg a = *this;
    a.optionalFlag = true;
    a.defaultValue = Variant(std::forward<T>(value));
    return a;
  }
};

// A parameter declared by reference that the C++ function takes by value.
struct RefArg : Arg {
  RefArg optional() const { return RefArg{Arg::optional()}; }
  RefArg as(TypeRef t) const { return RefArg{Arg::as(t)}; }
  template <class T>
  requires(!std::is_base_of_v<Arg, std::remove_cvref_t<T>>) RefArg operator=(T&& value) const {
    return RefArg{Arg::operator=(std::forward<T>(value))};
  }
};

inline RefArg Arg::byref() const {
  RefArg a{*this};
  a.byrefFlag = true;
  return a;
}

inline Arg arg(std::string_view name) { return Arg{name}; }

// The two halves of an accessor pair X() / X(value), for def_property.
template <class C, class R>
constexpr auto getterOf(R (C::*f)() const) {
  return f;
}
template <class C, class T>
constexpr auto setterOf(void (C::*f)(T)) {
  return f;
}

namespace binding {

// The argument as the function takes it. The runtime has coerced it to its declared type already; a
// declared type that does not match the C++ one throws bad_variant_access, which Invoke reports as a
// type mismatch.
template <class V>
decltype(auto) view(Variant& v) {
  if constexpr (std::is_same_v<V, Variant>)
    return (v);
  else if constexpr (std::is_same_v<V, Array>)
    return (v.array());
  else if constexpr (std::is_same_v<V, std::u16string_view>)
    return std::u16string_view(v.str());
  else if constexpr (isObjectPointer<V>)
    return VarTraits<V>::from(v);
  else
    return (v.template get<V>());
}

// A String parameter gets its own copy of the text, which a by-reference one writes back after the call.
template <class P>
struct ArgOf {
  Variant& v;
  decltype(auto) get() { return view<std::remove_cvref_t<P>>(v); }
  void done() {}
};
template <class P>
  requires std::is_same_v<std::remove_cvref_t<P>, String>
struct ArgOf<P> {
  Variant& v;
  String s{v.str()};
  // A String taken by value is given this copy to keep, not a copy of it.
  decltype(auto) get() {
    if constexpr (std::is_same_v<P, String>)
      return std::move(s);
    else
      return (s);
  }
  void done() {
    if constexpr (isByRef<P>) v = Variant(std::move(s));
  }
};

template <auto F, size_t... I>
Variant call(Object& o, std::span<Variant> a, std::index_sequence<I...>) {
  using T = Fn<decltype(F)>;
  (void)a;
  auto& obj = static_cast<typename T::Self&>(o);
  std::tuple<ArgOf<ParamType<decltype(F), I>>...> args{ArgOf<ParamType<decltype(F), I>>{a[I]}...};
  auto run = [&]() -> decltype(auto) {
    if constexpr (T::member)
      return (obj.*F)(std::get<I>(args).get()...);
    else
      return F(obj, std::get<I>(args).get()...);
  };
  if constexpr (std::is_void_v<typename T::Ret>) {
    run();
    (std::get<I>(args).done(), ...);
    return {};
  } else {
    Variant r = VarTraits<std::remove_cvref_t<typename T::Ret>>::to(run());
    (std::get<I>(args).done(), ...);
    return r;
  }
}

template <auto F>
Variant invoke(Object& o, std::span<Variant> a) {
  return call<F>(o, a, std::make_index_sequence<arity<decltype(F)>>{});
}

// What late binding does with a field, once per field type; each field's handler only names its field.
template <class T>
[[gnu::noinline]] Variant fieldValue(Object& o, FieldAccess<T> field) {
  return VarTraits<T>::to(field(o));
}
template <class T>
[[gnu::noinline]] void setField(Object& o, FieldAccess<T> field, const Variant& value) {
  field(o) = VarTraits<T>::from(value);
}

template <auto M>
Variant getField(Object& o, std::span<Variant>) {
  return fieldValue<typename MemberPointer<decltype(M)>::Type>(o, &fieldOf<M>);
}

template <auto M>
Variant letField(Object& o, std::span<Variant> args) {
  setField<typename MemberPointer<decltype(M)>::Type>(o, &fieldOf<M>, args.back());
  return {};
}

template <class R>
constexpr TypeRef resultType() {
  if constexpr (std::is_void_v<R>)
    return types::Void;
  else
    return VarTraits<std::remove_cvref_t<R>>::type;
}

// The extras of one member, gathered.
struct Extras {
  std::vector<Arg> args;
  std::optional<int32_t> id;
  std::optional<TypeRef> type;
  SlotOrder order = SlotOrder::GetLet;

  void add(Arg a) { args.push_back(std::move(a)); }
  void add(Id i) { id = i.value; }
  void add(As t) { type = t.type; }
  void add(SlotOrder o) { order = o; }
};

template <class... E>
Extras gather(E&&... e) {
  Extras x;
  (x.add(std::forward<E>(e)), ...);
  return x;
}

template <class E>
inline constexpr bool isArg = std::is_base_of_v<Arg, std::remove_cvref_t<E>>;

template <class... E>
inline constexpr size_t argCount = (size_t{0} + ... + size_t{isArg<E>});

// The parameters declared by reference with .byref(), one bit each in declaration order.
template <class... E>
constexpr uint32_t refMask() {
  constexpr bool arg[] = {isArg<E>..., false};
  constexpr bool ref[] = {std::is_same_v<std::remove_cvref_t<E>, RefArg>..., false};
  uint32_t mask = 0;
  for (size_t i = 0, k = 0; i < sizeof...(E); ++i) {
    if (!arg[i]) continue;
    if (ref[i]) mask |= uint32_t{1} << k;
    ++k;
  }
  return mask;
}

// The parameters of F, named by the first names of args (a property's Let names its value last).
template <class F, size_t... I>
std::vector<ParamDesc> paramsOf(std::span<const Arg> args, std::index_sequence<I...>) {
  [[maybe_unused]] auto one = [&]<size_t K>(std::integral_constant<size_t, K>) {
    using P = ParamType<F, K>;
    const Arg& a = args[K];
    return ParamDesc{a.name, a.type.value_or(VarTraits<std::remove_cvref_t<P>>::type), isByRef<P> || a.byrefFlag,
                     a.optionalFlag, a.defaultValue};
  };
  return {one(std::integral_constant<size_t, I>{})...};
}

template <class F>
std::vector<ParamDesc> paramsOf(std::span<const Arg> args) {
  return paramsOf<F>(args, std::make_index_sequence<arity<F>>{});
}

}  // namespace binding

// What every ClassBuilder shares, out of line: each def below only works out what its C++ signature says
// and hands it here, so that a class's hundreds of members do not each carry a copy of the layout code.
class ClassBuilderBase {
 public:
  Members build() const;

 protected:
  // Makes a member's typed vtable entry from its finished description (vtable::Entry<...>::make).
  using EntryMaker = const void* (*)(const FuncDesc&);

  void addField(std::string_view name, const binding::Extras& x, TypeRef type, Handler get, Handler let,
                EntryMaker getEntry, EntryMaker letEntry);
  void addMethod(std::string_view name, const binding::Extras& x, TypeRef type, std::vector<ParamDesc> params,
                 Handler handler, EntryMaker entry);
  // Without a Let, let and letEntry are null.
  void addProperty(std::string_view name, const binding::Extras& x, TypeRef type, std::vector<ParamDesc> getParams,
                   Handler get, EntryMaker getEntry, std::vector<ParamDesc> letParams, Handler let,
                   EntryMaker letEntry);

 private:
  enum class Kind { Field, Property, Method };
  struct Entry {
    Kind kind;
    std::optional<int32_t> id;
    SlotOrder order;
    FuncDesc get;  // the Get of a field or property; the method itself
    std::optional<FuncDesc> let;
  };
  std::vector<Entry> entries_;
};

// Lays out a class's dual interface from one declaration of each member; see the top of this file.
template <class C>
class ClassBuilder : public ClassBuilderBase {
 public:
  // A public data member: a Get, then a Let taking "RHS".
  template <auto M, class... E>
  ClassBuilder& def_readwrite(std::string_view name, E&&... extra) {
    static_assert(binding::argCount<E...> == 0, "a data member takes no parameters");
    using MP = MemberPointer<decltype(M)>;
    addField(name, binding::gather(std::forward<E>(extra)...), VarTraits<typename MP::Type>::type,
             &binding::getField<M>, &binding::letField<M>, &vtable::FieldEntries<M>::makeGet,
             &vtable::FieldEntries<M>::makeLet);
    return *this;
  }

  // A method, a member function of C or a free function taking C& first.
  template <auto F, class... E>
  ClassBuilder& def(std::string_view name, E&&... extra) {
    using Sig = decltype(F);
    static_assert(binding::argCount<E...> == binding::arity<Sig>, "name every parameter with arg(...)");
    const binding::Extras x = binding::gather(std::forward<E>(extra)...);
    addMethod(name, x, binding::resultType<typename binding::Fn<Sig>::Ret>(), binding::paramsOf<Sig>(x.args),
              &binding::invoke<F>, &vtable::Entry<vtable::FunctionTarget<F>, binding::refMask<E...>()>::make);
    return *this;
  }

  // A property procedure: its Get (which may take parameters) and, unless Let is nullptr, its Let taking
  // the Get's parameters and the new value. The args name the Get's parameters, then the Let's value.
  template <auto Get, auto Let = nullptr, class... E>
  ClassBuilder& def_property(std::string_view name, E&&... extra) {
    using G = decltype(Get);
    constexpr size_t getArity = binding::arity<G>;
    const binding::Extras x = binding::gather(std::forward<E>(extra)...);
    const TypeRef type = binding::resultType<typename binding::Fn<G>::Ret>();
    constexpr uint32_t getRefs = binding::refMask<E...>() & ((uint32_t{1} << getArity) - 1);
    const EntryMaker getEntry = &vtable::Entry<vtable::FunctionTarget<Get>, getRefs>::make;
    if constexpr (!std::is_same_v<decltype(Let), std::nullptr_t>) {
      using L = decltype(Let);
      static_assert(binding::arity<L> == getArity + 1, "a Let takes the Get's parameters and the value");
      static_assert(binding::argCount<E...> == getArity + 1, "name the Get's parameters and the Let's value");
      addProperty(name, x, type, binding::paramsOf<G>(x.args), &binding::invoke<Get>, getEntry,
                  binding::paramsOf<L>(x.args), &binding::invoke<Let>,
                  &vtable::Entry<vtable::FunctionTarget<Let>, binding::refMask<E...>()>::make);
    } else {
      static_assert(binding::argCount<E...> == getArity, "name every parameter of the Get with arg(...)");
      addProperty(name, x, type, binding::paramsOf<G>(x.args), &binding::invoke<Get>, getEntry, {}, nullptr, nullptr);
    }
    return *this;
  }

  // A read-only property procedure.
  template <auto Get, class... E>
  ClassBuilder& def_property_readonly(std::string_view name, E&&... extra) {
    return def_property<Get, nullptr>(name, std::forward<E>(extra)...);
  }
};

}  // namespace MorielCommuns14

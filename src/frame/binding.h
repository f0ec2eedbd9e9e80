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

// One parameter's name and what the signature cannot say.
struct Arg {
  std::string_view name;
  std::optional<TypeRef> type;
  bool byrefFlag = false;
  bool optionalFlag = false;
  std::optional<Variant> defaultValue;

  Arg byref() const {
    Arg a = *this;
    a.byrefFlag = true;
    return a;
  }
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
  requires(!std::is_same_v<std::remove_cvref_t<T>, Arg>) Arg operator=(T&& value) const {
    Arg a = *this;
    a.optionalFlag = true;
    a.defaultValue = Variant(std::forward<T>(value));
    return a;
  }
};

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
  String& get() { return s; }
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

template <auto M>
Variant getField(Object& o, std::span<Variant>) {
  using MP = MemberPointer<decltype(M)>;
  return VarTraits<typename MP::Type>::to(static_cast<typename MP::Class&>(o).*M);
}

template <auto M>
Variant letField(Object& o, std::span<Variant> args) {
  using MP = MemberPointer<decltype(M)>;
  static_cast<typename MP::Class&>(o).*M = VarTraits<typename MP::Type>::from(args.back());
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

template <class... E>
inline constexpr size_t argCount = (size_t{0} + ... + size_t{std::is_same_v<std::remove_cvref_t<E>, Arg>});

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

// Lays out a class's dual interface from one declaration of each member; see the top of this file.
template <class C>
class ClassBuilder {
 public:
  // A public data member: a Get, then a Let taking "RHS".
  template <auto M, class... E>
  ClassBuilder& def_readwrite(std::string_view name, E&&... extra) {
    static_assert(binding::argCount<E...> == 0, "a data member takes no parameters");
    using MP = MemberPointer<decltype(M)>;
    binding::Extras x = binding::gather(std::forward<E>(extra)...);
    const TypeRef type = x.type.value_or(VarTraits<typename MP::Type>::type);
    entries_.push_back(
        Entry{Kind::Field, x.id, SlotOrder::GetLet, FuncDesc{name, InvokeKind::Get, 0, type, {}, &binding::getField<M>},
              FuncDesc{name, InvokeKind::Let, 0, type, {ParamDesc{"RHS", type}}, &binding::letField<M>}});
    return *this;
  }

  // A method, a member function of C or a free function taking C& first.
  template <auto F, class... E>
  ClassBuilder& def(std::string_view name, E&&... extra) {
    using Sig = decltype(F);
    static_assert(binding::argCount<E...> == binding::arity<Sig>, "name every parameter with arg(...)");
    binding::Extras x = binding::gather(std::forward<E>(extra)...);
    const TypeRef type = x.type.value_or(binding::resultType<typename binding::Fn<Sig>::Ret>());
    entries_.push_back(
        Entry{Kind::Method, x.id, SlotOrder::GetLet,
              FuncDesc{name, InvokeKind::Method, 0, type, binding::paramsOf<Sig>(x.args), &binding::invoke<F>},
              std::nullopt});
    return *this;
  }

  // A property procedure: its Get (which may take parameters) and, unless Let is nullptr, its Let taking
  // the Get's parameters and the new value. The args name the Get's parameters, then the Let's value.
  template <auto Get, auto Let = nullptr, class... E>
  ClassBuilder& def_property(std::string_view name, E&&... extra) {
    using G = decltype(Get);
    constexpr size_t getArity = binding::arity<G>;
    binding::Extras x = binding::gather(std::forward<E>(extra)...);
    const TypeRef type = x.type.value_or(binding::resultType<typename binding::Fn<G>::Ret>());
    std::optional<FuncDesc> let;
    if constexpr (!std::is_same_v<decltype(Let), std::nullptr_t>) {
      using L = decltype(Let);
      static_assert(binding::arity<L> == getArity + 1, "a Let takes the Get's parameters and the value");
      static_assert(binding::argCount<E...> == getArity + 1, "name the Get's parameters and the Let's value");
      std::vector<ParamDesc> params = binding::paramsOf<L>(x.args);
      params.back().type = type;
      let = FuncDesc{name, InvokeKind::Let, 0, type, std::move(params), &binding::invoke<Let>};
    } else {
      static_assert(binding::argCount<E...> == getArity, "name every parameter of the Get with arg(...)");
    }
    entries_.push_back(Entry{
        Kind::Property, x.id, x.order,
        FuncDesc{name, InvokeKind::Get, 0, type, binding::paramsOf<G>(x.args), &binding::invoke<Get>}, std::move(let)});
    return *this;
  }

  // A read-only property procedure.
  template <auto Get, class... E>
  ClassBuilder& def_property_readonly(std::string_view name, E&&... extra) {
    return def_property<Get, nullptr>(name, std::forward<E>(extra)...);
  }

  Members build() const {
    std::vector<int32_t> ids(entries_.size());
    int32_t nextField = kFirstFieldDispid, nextMethod = kFirstMethodDispid;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.kind == Kind::Property) continue;
      int32_t& next = e.kind == Kind::Field ? nextField : nextMethod;
      ids[i] = e.id.value_or(next);
      next = ids[i] + 1;
    }
    int32_t nextProperty = kLastPropertyDispid;
    for (size_t i = entries_.size(); i-- > 0;) {
      const Entry& e = entries_[i];
      if (e.kind != Kind::Property) continue;
      ids[i] = e.id.value_or(nextProperty);
      nextProperty = ids[i] + 1;
    }

    Members out, last;
    for (size_t i = 0; i < entries_.size(); ++i) {
      FuncDesc get = entries_[i].get;
      get.dispid = ids[i];
      if (!entries_[i].let) {
        out.push_back(std::move(get));
        continue;
      }
      FuncDesc let = *entries_[i].let;
      let.dispid = ids[i];
      switch (entries_[i].order) {
        case SlotOrder::GetLet:
          out.push_back(std::move(get));
          out.push_back(std::move(let));
          break;
        case SlotOrder::LetGet:
          out.push_back(std::move(let));
          out.push_back(std::move(get));
          break;
        case SlotOrder::GetLetLast:
          out.push_back(std::move(get));
          last.push_back(std::move(let));
          break;
      }
    }
    for (auto& f : last) out.push_back(std::move(f));
    return out;
  }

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

}  // namespace MorielCommuns14

// Early binding's typed entries: for each member, a function with the member's own native signature, as a
// compiled client calls the member's slot in the dual interface's vtable. The binding builder makes one
// from the member's pointer (binding.h); the COM face puts it in the slot and fills the few services that
// need the platform (texts, variants, objects, error info). Scalars and texts cross here without a VARIANT.
//
// Native forms: Integer int16_t, Long int32_t, Single float, Double double, Byte uint8_t, Boolean a
// VARIANT_BOOL (int16_t), Date a double, Currency its scaled int64_t, String a BSTR (char16_t*), Variant
// the VARIANT itself, objects an IDispatch* and arrays a SAFEARRAY* (void*). A by-reference parameter
// is a pointer to its native form, and the result comes back through a pointer after the parameters.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/typelib.h>
#include <morielcommuns14/variant.h>

#include "frame/binding_types.h"

// Vtable functions take the platform's COM convention: stdcall on 32-bit Windows, the x64 one on 64-bit.
#if defined(_WIN32) && !defined(_WIN64)
#define MC14_VTABLE_CALL __attribute__((stdcall))
#else
#define MC14_VTABLE_CALL
#endif

namespace MorielCommuns14::vtable {

// Only the Windows face has vtables: elsewhere no entry is made.
#if defined(_WIN32)
inline constexpr bool kMade = true;
#else
inline constexpr bool kMade = false;
#endif

using HResult = int32_t;
inline constexpr HResult kOk = 0;
inline constexpr HResult kNullPointer = static_cast<HResult>(0x80004003u);  // E_POINTER

// What a dual interface pointer points at.
struct Face {
  const void* const* vtbl;
  void* owner;  // the COM wrapper's IDispatch: identity, reference count and late binding
  const ClassInfo* info;
  Object* object;
};

// A VARIANT's bytes, passed by value (on the stack on x86, through a pointer to the caller's copy on x64).
struct RawVariant {
  unsigned char bytes[8 + 2 * sizeof(void*)];
};

// What the entries ask of the platform, filled by the COM face before any vtable is handed out.
struct Services {
  // The exception in flight as the call's HRESULT, its error info set, as late binding answers it.
  HResult (*fail)(const Face& self) = nullptr;
  // A BSTR of the text; std::bad_alloc when there is no memory.
  char16_t* (*newText)(std::u16string_view text) = nullptr;
  void (*freeText)(char16_t* bstr) = nullptr;
  // A parameter of a type without a native form of its own (Variant, object, array), read from its
  // native place (the pointer itself when by reference) and coerced to the declared type.
  Variant (*read)(const void* native, const TypeRef& declared, bool byref) = nullptr;
  // Such a value stored as a result, or written back through a by-reference parameter.
  void (*write)(const Variant& value, void* native, const TypeRef& declared, bool result) = nullptr;
};
inline Services services;

// A BSTR's text: its length is the byte count stored before its first character; null is empty.
inline std::u16string_view textOf(const char16_t* bstr) {
  if (bstr == nullptr) return {};
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(bstr) - sizeof bytes, sizeof bytes);
  return {bstr, bytes / 2};
}

// Out of line, so that each member's entry holds calls rather than a copy of the string code.
String textIn(const char16_t* bstr);
// Replaces the caller's BSTR with the text.
void textOut(char16_t** at, const String& text);
void assignText(String& to, String&& from) noexcept;

// What a C++ signature takes in native form: each parameter's automation type and whether it comes by
// reference; the result's type (Empty for none).
struct NativeForm {
  VarType vt;
  bool byref;
};
// The types a member is declared with, kept for its entry (objects, arrays and variants convert by them).
struct Declared {
  TypeRef result;
  bool bound = false;
};
// The entry for a member declared as f, where the declaration and the C++ signature agree on each native
// form; null otherwise (the generic slot then serves it). declared and params (null when nothing converts
// by its declared type) keep the declared types; a target bound twice must be declared alike both
// times. One function for every entry: the templates below only describe.
const void* choose(const FuncDesc& f, std::span<const NativeForm> forms, VarType result, Declared* declared,
                   TypeRef* params, const void* entry);

// ---- native forms --------------------------------------------------------------------------------

template <class V>
struct Native {  // Variant, objects, arrays: through the services
  using type = std::conditional_t<std::is_same_v<V, Variant>, RawVariant, void*>;
  static constexpr bool direct = false;
};
template <class V>
struct Same {
  using type = V;
  static constexpr bool direct = true;
  static V in(V n) { return n; }
  static V out(V v) { return v; }
};
template <>
struct Native<int16_t> : Same<int16_t> {};
template <>
struct Native<int32_t> : Same<int32_t> {};
template <>
struct Native<float> : Same<float> {};
template <>
struct Native<double> : Same<double> {};
template <>
struct Native<uint8_t> : Same<uint8_t> {};
template <>
struct Native<bool> {
  using type = int16_t;
  static constexpr bool direct = true;
  static bool in(int16_t n) { return n != 0; }
  static int16_t out(bool v) { return v ? -1 : 0; }
};
template <>
struct Native<Date> {
  using type = double;
  static constexpr bool direct = true;
  static Date in(double n) { return Date{n}; }
  static double out(Date v) { return v.value; }
};
template <>
struct Native<Currency> {
  using type = int64_t;
  static constexpr bool direct = true;
  static Currency in(int64_t n) { return Currency{n}; }
  static int64_t out(Currency v) { return v.scaled; }
};
template <>
struct Native<String> {
  using type = char16_t*;
  static constexpr bool direct = false;
};
template <>
struct Native<std::u16string_view> : Native<String> {};

// ---- parameters ----------------------------------------------------------------------------------

// The caller's variable behind a by-reference argument; a null pointer is an invalid procedure call.
template <class N>
N* refOf(N* p) {
  if (p == nullptr) raise(err::InvalidProcedureCall);
  return p;
}

// One parameter of C++ type P, by reference when Ref: read from its native form before the call, given
// to the member as P takes it, and written back after it when the member can change it.
template <class P, bool Ref, class V = std::remove_cvref_t<P>>
struct Param {
  // Variant, objects and arrays.
  using N = typename Native<V>::type;
  using Arg = std::conditional_t<Ref, N*, N>;
  Param(Arg& a, const TypeRef& declared) : type(&declared) {
    if constexpr (Ref) {
      at = refOf(a);
      value = services.read(at, declared, true);
    } else {
      value = services.read(&a, declared, false);
    }
  }
  decltype(auto) get() {
    if constexpr (std::is_same_v<V, Variant>)
      return (value);
    else if constexpr (std::is_same_v<V, Array>)
      return (value.array());
    else if constexpr (std::is_same_v<V, ObjectRef>)
      return (value.template get<ObjectRef>());
    else  // one of the library's classes: another class is a type mismatch
      return VarTraits<V>::from(value);
  }
  void done() {
    if constexpr (binding::isByRef<P>) services.write(value, at, *type, false);
  }

  N* at = nullptr;
  const TypeRef* type;
  Variant value;
};

template <class V>
concept DirectNative = Native<V>::direct;

template <class P, bool Ref, DirectNative V>
struct Param<P, Ref, V> {
  using N = typename Native<V>::type;
  using Arg = std::conditional_t<Ref, N*, N>;

  Param(Arg& a, const TypeRef&) {
    if constexpr (Ref) {
      at = refOf(a);
      value = Native<V>::in(*at);
    } else {
      value = Native<V>::in(a);
    }
  }
  V& get() { return value; }
  void done() {
    if constexpr (binding::isByRef<P>) *at = Native<V>::out(value);
  }

  N* at = nullptr;
  V value{};
};

template <class P, bool Ref>
struct Param<P, Ref, String> {
  using Arg = std::conditional_t<Ref, char16_t**, char16_t*>;

  Param(Arg& a, const TypeRef&) {
    if constexpr (Ref) {
      at = refOf(a);
      value = textIn(*at);
    } else {
      value = textIn(a);
    }
  }
  // A String taken by value is given this copy to keep.
  decltype(auto) get() {
    if constexpr (std::is_same_v<P, String>)
      return std::move(value);
    else
      return (value);
  }
  void done() {
    if constexpr (binding::isByRef<P>) textOut(at, value);
  }

  char16_t** at = nullptr;
  String value;
};

// A text the member only reads: the caller's own characters, not copied.
template <class P, bool Ref>
struct Param<P, Ref, std::u16string_view> {
  using Arg = std::conditional_t<Ref, char16_t**, char16_t*>;

  Param(Arg& a, const TypeRef&) {
    if constexpr (Ref)
      value = textOf(*refOf(a));
    else
      value = textOf(a);
  }
  std::u16string_view get() { return value; }
  void done() {}

  std::u16string_view value;
};

// ---- results -------------------------------------------------------------------------------------

template <class V>
void store(const V& v, typename Native<V>::type* out, const TypeRef& declared) {
  if constexpr (Native<V>::direct)
    *out = Native<V>::out(v);
  else if constexpr (std::is_same_v<V, String>)
    *out = services.newText(v);
  else
    services.write(VarTraits<V>::to(v), out, declared, true);
}

// ---- the entries ---------------------------------------------------------------------------------

// A field of a scalar or String type: its entries only name the field, and what is done with its value is
// one function per type.
template <class T>
inline constexpr bool kSimpleField = Native<T>::direct || std::is_same_v<T, String>;

template <class T>
[[gnu::noinline]] HResult fieldGet(Face* self, FieldAccess<T> field, typename Native<T>::type* out) {
  if (out == nullptr) return kNullPointer;
  try {
    store<T>(field(*self->object), out, types::Variant);
    return kOk;
  } catch (...) {
    return services.fail(*self);
  }
}

template <class T>
[[gnu::noinline]] HResult fieldLet(Face* self, FieldAccess<T> field, typename Native<T>::type a) {
  try {
    Param<T, false> in(a, types::Variant);
    if constexpr (std::is_same_v<T, String>)
      assignText(field(*self->object), std::move(in.value));
    else
      field(*self->object) = in.get();
    return kOk;
  } catch (...) {
    return services.fail(*self);
  }
}

// What an entry calls: a member function or a free function taking the object first.
template <auto F, class S = binding::Fn<decltype(F)>>
struct FunctionTarget {
  using Self = typename S::Self;
  using Ret = typename S::Ret;
  using Args = typename S::Args;
  template <class... A>
  static decltype(auto) run(Self& o, A&&... a) {
    if constexpr (S::member)
      return (o.*F)(std::forward<A>(a)...);
    else
      return F(o, std::forward<A>(a)...);
  }
};

// A data member's Get and Let.
template <auto M>
struct FieldGet {
  using Self = typename MemberPointer<decltype(M)>::Class;
  using Ret = const typename MemberPointer<decltype(M)>::Type&;
  using Args = std::tuple<>;
  static Ret run(Self& o) { return o.*M; }
};
template <auto M>
struct FieldLet {
  using Self = typename MemberPointer<decltype(M)>::Class;
  using Ret = void;
  using Type = typename MemberPointer<decltype(M)>::Type;
  using Args = std::tuple<Type>;
  template <class A>
  static void run(Self& o, A&& v) {
    if constexpr (std::is_same_v<Type, String> && std::is_same_v<std::remove_cvref_t<A>, String>)
      assignText(o.*M, std::move(v));
    else
      o.*M = std::forward<A>(v);
  }
};

// The entry of target T whose parameters marked in RefMask are declared by reference beyond those T
// takes by non-const reference. Its declared types (for objects, arrays and variants) are set once,
// when the class binds the member.
template <class T, uint32_t RefMask, class Seq = std::make_index_sequence<std::tuple_size_v<typename T::Args>>>
struct Entry;

template <class T, uint32_t RefMask, size_t... I>
struct Entry<T, RefMask, std::index_sequence<I...>> {
  template <size_t K>
  using P = std::tuple_element_t<K, typename T::Args>;
  template <size_t K>
  static constexpr bool kRef = binding::isByRef<P<K>> || ((RefMask >> K) & 1u);
  template <size_t K>
  using In = Param<P<K>, kRef<K>>;
  using R = std::remove_cvref_t<typename T::Ret>;
  static constexpr size_t kCount = sizeof...(I);

  static inline std::array<TypeRef, kCount> params{};
  static inline Declared declared{};

  // A method or Get with a result.
  static HResult MC14_VTABLE_CALL withResult(Face* self, typename In<I>::Arg... a, typename Native<R>::type* out) {
    try {
      std::tuple<In<I>...> in{In<I>(a, params[I])...};
      if (out == nullptr) return kNullPointer;
      auto& obj = static_cast<typename T::Self&>(*self->object);
      decltype(auto) r = T::run(obj, std::get<I>(in).get()...);
      (std::get<I>(in).done(), ...);
      store<R>(r, out, declared.result);
      return kOk;
    } catch (...) {
      return services.fail(*self);
    }
  }

  // A Let, or a method without a result.
  static HResult MC14_VTABLE_CALL withoutResult(Face* self, typename In<I>::Arg... a) {
    try {
      std::tuple<In<I>...> in{In<I>(a, params[I])...};
      auto& obj = static_cast<typename T::Self&>(*self->object);
      T::run(obj, std::get<I>(in).get()...);
      (std::get<I>(in).done(), ...);
      return kOk;
    } catch (...) {
      return services.fail(*self);
    }
  }

  // The entry for a member declared as f (see choose).
  static const void* make(const FuncDesc& f) {
    if constexpr (!kMade) {
      return nullptr;
    } else {
      static constexpr NativeForm forms[kCount + 1] = {
          NativeForm{VarTraits<std::remove_cvref_t<P<I>>>::type.vt, kRef<I>}..., NativeForm{VarType::Empty, false}};
      const void* entry;
      VarType result = VarType::Empty;
      if constexpr (std::is_void_v<R>) {
        entry = reinterpret_cast<const void*>(&withoutResult);
      } else {
        entry = reinterpret_cast<const void*>(&withResult);
        result = VarTraits<R>::type.vt;
      }
      return choose(f, std::span<const NativeForm>(forms, kCount), result, &declared, params.data(), entry);
    }
  }
};

// A data member's two entries.
template <auto M>
struct FieldEntries {
  using T = typename MemberPointer<decltype(M)>::Type;

  static HResult MC14_VTABLE_CALL get(Face* self, typename Native<T>::type* out) {
    return fieldGet<T>(self, &fieldOf<M>, out);
  }
  static HResult MC14_VTABLE_CALL let(Face* self, typename Native<T>::type a) {
    return fieldLet<T>(self, &fieldOf<M>, a);
  }

  static const void* makeGet(const FuncDesc& f) {
    if constexpr (!kMade) {
      return nullptr;
    } else if constexpr (kSimpleField<T>) {
      return choose(f, {}, VarTraits<T>::type.vt, nullptr, nullptr, reinterpret_cast<const void*>(&get));
    } else {
      return Entry<FieldGet<M>, 0>::make(f);
    }
  }
  static const void* makeLet(const FuncDesc& f) {
    if constexpr (!kMade) {
      return nullptr;
    } else if constexpr (kSimpleField<T>) {
      static constexpr NativeForm forms[] = {{VarTraits<T>::type.vt, false}};
      return choose(f, forms, VarType::Empty, nullptr, nullptr, reinterpret_cast<const void*>(&let));
    } else {
      return Entry<FieldLet<M>, 0>::make(f);
    }
  }
};

}  // namespace MorielCommuns14::vtable

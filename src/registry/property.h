// Member tables of the property-procedure classes (the descriptors and the registry's lookups).
//
// Each property is listed once, in the order of its first slot; the helper lays out its Get and Let
// and numbers the properties downward so that the last one listed has 0x68030000, a Get and its Let
// sharing one identifier:
//
//   static const Members m = propertyMembers({
//       MC14_PROPERTY(StructDoc, ChampCompteFraisPortTVA, types::String, "sChampFraisPortTVA", LetGet),
//       MC14_PROPERTY(StructDoc, TypeDoc, types::enumeration("TypeDocument"), "eTypeDoc", GetLet),
//       MC14_PROPERTY_GET(StructTVA, AModifier, types::Boolean),
//   });
//
// The handlers call the class's typed accessors X() and X(value), so late binding and C++ callers run
// the same code (the computed getters included).
#pragma once
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <utility>

#include "frame/binding.h"

namespace MorielCommuns14 {

enum class SlotOrder {
  GetLet,      // Get, then Let
  LetGet,      // Let, then Get
  GetOnly,     // read-only
  GetLetLast,  // Get here, Let after every other slot of the interface
};

struct PropertyDef {
  std::string_view name;
  TypeRef type;
  std::string_view letParam;
  Handler get;
  Handler let;
  SlotOrder order;
};

Members propertyMembers(std::initializer_list<PropertyDef> props);

}  // namespace MorielCommuns14

#define MC14_PROPERTY_GETTER(Class, Member)                                                       \
  [](::MorielCommuns14::Object& o, std::span<::MorielCommuns14::Variant>) -> ::MorielCommuns14::Variant { \
    using T = std::decay_t<decltype(std::declval<const Class&>().Member())>;                      \
    return ::MorielCommuns14::VarTraits<T>::to(::MorielCommuns14::self<Class>(o).Member());        \
  }

#define MC14_PROPERTY(Class, Member, typeref, param, order)                                               \
  ::MorielCommuns14::PropertyDef {                                                                        \
    #Member, typeref, param, MC14_PROPERTY_GETTER(Class, Member),                                         \
        [](::MorielCommuns14::Object& o, std::span<::MorielCommuns14::Variant> a) -> ::MorielCommuns14::Variant { \
          using T = std::decay_t<decltype(std::declval<const Class&>().Member())>;                        \
          ::MorielCommuns14::self<Class>(o).Member(::MorielCommuns14::VarTraits<T>::from(a.back()));      \
          return {};                                                                                      \
        },                                                                                                \
        ::MorielCommuns14::SlotOrder::order                                                               \
  }

#define MC14_PROPERTY_GET(Class, Member, typeref) \
  ::MorielCommuns14::PropertyDef { #Member, typeref, {}, MC14_PROPERTY_GETTER(Class, Member), nullptr, ::MorielCommuns14::SlotOrder::GetOnly }

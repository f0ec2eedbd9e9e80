// How a class enters the catalogue: each registers itself from its own file, beside its members, so that
// the runtime knows no class and adding one touches no list. Its place (0 first) is its place in the type
// library, which the dumps, the host and every client's view of the catalogue follow.
#pragma once
#include <memory>
#include <string_view>
#include <typeinfo>

#include <morielcommuns14/guid.h>
#include <morielcommuns14/typelib.h>

namespace MorielCommuns14 {

// Adds a class at its place; the description is made on the catalogue's first use, after every file's
// registration has run. Two classes at one place, or a place left empty, stop the program on that use.
struct ClassRegistration {
  ClassRegistration(int place, ClassInfo (*describe)());
};

template <class C>
ClassInfo classEntry(std::string_view name, ClassKind kind, std::string_view clsid, std::string_view iid) {
  return ClassInfo{name, kind, guid(clsid), guid(iid), &C::members(), [] { return ObjectRef(std::make_shared<C>()); },
                   &typeid(C)};
}

}  // namespace MorielCommuns14

// One line at namespace scope in the class's file. Its identifiers never change: clients find classes and
// interfaces only under them.
#define MC14_REGISTER_CLASS(place, C, kind, clsid, iid)                                                  \
  static const ::MorielCommuns14::ClassRegistration mc14_registration_##C(                               \
      place, [] { return ::MorielCommuns14::classEntry<C>(#C, ::MorielCommuns14::ClassKind::kind, clsid, iid); })

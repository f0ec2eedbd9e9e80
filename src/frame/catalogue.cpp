// The class catalogue: the classes in type-library order, as each registers itself from its own file.
#include <morielcommuns14/typelib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frame/class_registration.h"

namespace MorielCommuns14 {

namespace {

struct Registered {
  int place;
  ClassInfo (*describe)();
};

// Filled while the program starts, before anything can ask for the catalogue.
std::vector<Registered>& registered() {
  static std::vector<Registered> all;
  return all;
}

[[noreturn]] void brokenCatalogue(const char* what, int place) {
  std::fprintf(stderr, "MorielCommuns14: the class catalogue has %s at place %d\n", what, place);
  std::abort();
}

const std::vector<ClassInfo>& catalogue() {
  static const std::vector<ClassInfo> all = [] {
    std::vector<Registered> order = registered();
    std::sort(order.begin(), order.end(), [](const Registered& a, const Registered& b) { return a.place < b.place; });
    std::vector<ClassInfo> out;
    out.reserve(order.size());
    for (const Registered& r : order) {
      if (r.place < static_cast<int>(out.size())) brokenCatalogue("two classes", r.place);
      if (r.place > static_cast<int>(out.size())) brokenCatalogue("no class", static_cast<int>(out.size()));
      out.push_back(r.describe());
    }
    return out;
  }();
  return all;
}

}  // namespace

ClassRegistration::ClassRegistration(int place, ClassInfo (*describe)()) { registered().push_back({place, describe}); }

const TypeLibraryInfo& typeLibrary() {
  static const TypeLibraryInfo info{"MorielCommuns14", "1.0", guid("{08A25739-D91E-4B73-B4BE-2CB9DB88FDD5}")};
  return info;
}

std::span<const ClassInfo> classes() { return catalogue(); }

}  // namespace MorielCommuns14

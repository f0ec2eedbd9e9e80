#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <morielcommuns14/typelib.h>

#include "frame/registration.h"

using namespace MorielCommuns14;

namespace {

RegistrationTarget target(bool typeLibraryKeys) {
  return {"C:\\Program Files\\MorielCommuns14\\MorielCommuns14.dll", "win64", typeLibraryKeys};
}

// (key, value name) -> value, for the entries that carry a value.
std::map<std::pair<std::string, std::string>, std::string> valuesOf(const std::vector<RegistryEntry>& entries) {
  std::map<std::pair<std::string, std::string>, std::string> out;
  for (const auto& e : entries)
    if (!e.keyOnly) out[{e.key, e.name}] = e.value;
  return out;
}

TEST(Registration, EveryClassByBothIdentifiersWithItsServerAndInterface) {
  const auto entries = registrationEntries(target(false));
  const auto v = valuesOf(entries);
  const std::string server = target(false).server, libId = typeLibrary().guid.str();
  for (const auto& c : classes()) {
    SCOPED_TRACE(std::string(c.name));
    const std::string progid = c.progid(), versioned = progid + ".1", clsid = "CLSID\\" + c.clsid.str();
    EXPECT_EQ(versioned, versionedProgid(c));
    EXPECT_EQ(c.clsid.str(), v.at({progid + "\\CLSID", ""}));
    EXPECT_EQ(versioned, v.at({progid + "\\CurVer", ""}));
    EXPECT_EQ(c.clsid.str(), v.at({versioned + "\\CLSID", ""}));
    EXPECT_EQ(server, v.at({clsid + "\\InprocServer32", ""}));
    EXPECT_EQ("Apartment", v.at({clsid + "\\InprocServer32", "ThreadingModel"}));
    EXPECT_EQ(versioned, v.at({clsid + "\\ProgID", ""}));
    EXPECT_EQ(progid, v.at({clsid + "\\VersionIndependentProgID", ""}));
    EXPECT_EQ(libId, v.at({clsid + "\\TypeLib", ""}));
    const std::string iface = "Interface\\" + c.iid.str();
    EXPECT_EQ(c.interfaceName(), v.at({iface, ""}));
    EXPECT_EQ("{00020424-0000-0000-C000-000000000046}", v.at({iface + "\\ProxyStubClsid32", ""}));
    EXPECT_EQ(libId, v.at({iface + "\\TypeLib", ""}));
    EXPECT_EQ("1.0", v.at({iface + "\\TypeLib", "Version"}));
  }
}

TEST(Registration, TypeLibraryKeysOnlyWhenAsked) {
  const std::string lib = "TypeLib\\" + typeLibrary().guid.str() + "\\1.0";
  const auto with = valuesOf(registrationEntries(target(true)));
  EXPECT_EQ("MorielCommuns14", with.at({lib, ""}));
  EXPECT_EQ(target(true).server, with.at({lib + "\\0\\win64", ""}));
  EXPECT_EQ("0", with.at({lib + "\\FLAGS", ""}));
  for (const auto& e : registrationEntries(target(false))) EXPECT_NE(0u, e.key.rfind("TypeLib", 0)) << e.key;
}

// Removal walks the list backwards and deletes a key once it is empty: each key's parents must come
// before it, and a value must be written once.
TEST(Registration, ParentsComeFirstAndNothingTwice) {
  for (bool typeLib : {false, true}) {
    SCOPED_TRACE(typeLib);
    std::set<std::string> seenKeys;
    std::set<std::pair<std::string, std::string>> seenValues;
    for (const auto& e : registrationEntries(target(typeLib))) {
      for (auto slash = e.key.find('\\'); slash != std::string::npos; slash = e.key.find('\\', slash + 1)) {
        const std::string parent = e.key.substr(0, slash);
        EXPECT_TRUE(seenKeys.count(parent)) << parent << " after " << e.key;
      }
      seenKeys.insert(e.key);
      if (!e.keyOnly) {
        EXPECT_TRUE(seenValues.insert({e.key, e.name}).second) << e.key << " " << e.name;
      }
    }
  }
}

// On 64-bit Windows the identifiers and the type library's name are one key for 32-bit and 64-bit
// programs, the classes, interfaces and each platform's type library file are each view's own: an
// installer that removes one architecture's server must leave the other's identifiers to it.
TEST(Registration, SharedKeysAreTheViewIndependentOnes) {
  for (const auto& e : registrationEntries(target(true))) {
    const bool ownView = e.key.rfind("CLSID", 0) == 0 || e.key.rfind("Interface", 0) == 0 ||
                         e.key.find("\\0\\win") != std::string::npos;
    EXPECT_EQ(!ownView, e.shared) << e.key;
  }
}

}  // namespace

/*
 * Builds a flat list of registry keys and values from the type library description and a target,
 * and writes nothing itself. The type library's keys come first when the target asks for them,
 * then each class adds its program identifiers, its CLSID branch and its Interface branch. Subkeys
 * are spelled out in full, so the order of the calls is the order of the list, and removal depends
 * on it.
 */
#include "frame/registration.h"

namespace MorielCommuns14 {

namespace {
// Automation marshalling: every interface is a dual one, marshalled from its type library.
constexpr const char* kUniversalMarshaler = "{00020424-0000-0000-C000-000000000046}";

// The text before the first dot: "1.0" gives "1". Without a dot, find returns npos and substr
// keeps the whole version.
std::string majorVersion() {
  const std::string_view v = typeLibrary().version;
  return std::string(v.substr(0, v.find('.')));
}
}  // namespace

std::string versionedProgid(const ClassInfo& c) { return c.progid() + "." + majorVersion(); }

std::vector<RegistryEntry> registrationEntries(const RegistrationTarget& target) {
  const auto& lib = typeLibrary();
  const std::string libId = lib.guid.str(), version(lib.version);
  std::vector<RegistryEntry> e;
  auto add = [&e](std::string key, std::string name, std::string value, bool shared = false) {
    e.push_back({std::move(key), std::move(name), std::move(value), false, shared});
  };
  auto parent = [&e](std::string key, bool shared = false) { e.push_back({std::move(key), {}, {}, true, shared}); };

  // Where the classes root starts empty (one user's), the collections' own keys are ours to remove too.
  parent("CLSID");
  parent("Interface");
  if (target.typeLibraryKeys) {
    parent("TypeLib", true);
    const std::string lk = "TypeLib\\" + libId;
    parent(lk, true);
    add(lk + "\\" + version, "", std::string(lib.name), true);
    add(lk + "\\" + version + "\\FLAGS", "", "0", true);
    parent(lk + "\\" + version + "\\0", true);
    // Left unshared: the key ends in the platform's name and its value is this server's own path,
    // so it differs between the two servers.
    add(lk + "\\" + version + "\\0\\" + target.typeLibPlatform, "", target.server);
  }
  for (const auto& c : classes()) {
    const std::string clsidText = c.clsid.str(), progid = c.progid(), versioned = versionedProgid(c);
    const std::string clsid = "CLSID\\" + clsidText, iface = "Interface\\" + c.iid.str();
    const std::string name(c.name);
    add(progid, "", name, true);
    add(progid + "\\CLSID", "", clsidText, true);
    add(progid + "\\CurVer", "", versioned, true);
    add(versioned, "", name, true);
    add(versioned + "\\CLSID", "", clsidText, true);
    add(clsid, "", name);
    add(clsid + "\\InprocServer32", "", target.server);
    add(clsid + "\\InprocServer32", "ThreadingModel", "Apartment");
    // ProgID takes the versioned identifier, VersionIndependentProgID the bare one; swapping them
    // would break lookups from class to name.
    add(clsid + "\\ProgID", "", versioned);
    add(clsid + "\\VersionIndependentProgID", "", progid);
    add(clsid + "\\TypeLib", "", libId);
    add(clsid + "\\VERSION", "", version);
    add(iface, "", c.interfaceName());
    add(iface + "\\ProxyStubClsid", "", kUniversalMarshaler);
    add(iface + "\\ProxyStubClsid32", "", kUniversalMarshaler);
    add(iface + "\\TypeLib", "", libId);
    add(iface + "\\TypeLib", "Version", version);
  }
  return e;
}

}  // namespace MorielCommuns14

// What registering the automation server writes under a classes root, drawn from the type description:
// the one list behind the server's own registration (for the machine or for one user) and the
// installer's registry table, so that none of them can drift from the others or from the catalogue.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <morielcommuns14/typelib.h>

namespace MorielCommuns14 {

struct RegistryEntry {
  std::string key;    // below the classes root
  std::string name;   // empty: the key's default value
  std::string value;
  bool keyOnly = false;  // a parent that holds no value of ours: created with its children, removed once empty
  // A key that 32-bit and 64-bit programs share on 64-bit Windows (identifiers, the type library's name),
  // where the class and interface keys are each view's own: both servers installed write the same value.
  bool shared = false;
};

struct RegistrationTarget {
  std::string server;           // the server's path as the entries name it
  std::string typeLibPlatform;  // "win32" or "win64"
  bool typeLibraryKeys = true;  // false where the platform's own type library registration writes them
};

// Parents before children; removing in reverse order leaves children gone before their parents.
std::vector<RegistryEntry> registrationEntries(const RegistrationTarget& target);

// "MorielCommuns14.Preferences.1": the version-independent identifier and the type library's major
// version, the one a CurVer key names.
std::string versionedProgid(const ClassInfo& c);

}  // namespace MorielCommuns14

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <morielcommuns14/entry.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/collection.h>
#include <morielcommuns14/morielcommuns14.h>

#include "frame/vtable_entry.h"

#include "support/error_of.h"
#include "support/read_text.h"

using namespace MorielCommuns14;
using mc14test::errorOf;

namespace {

TEST(Catalogue, HoldsTheFortyThreeClassesInOrder) {
  const auto all = classes();
  ASSERT_EQ(43u, all.size());
  EXPECT_EQ("Acompte", all.front().name);
  EXPECT_EQ("MorielDico", all[3].name);
  EXPECT_EQ("clsETarifOrderRows", all.back().name);
  int global = 0;
  for (const auto& c : all) global += c.kind == ClassKind::Global;
  EXPECT_EQ(34, global);
  EXPECT_EQ(ClassKind::Data, findClass(u"StructDoc")->kind);
  EXPECT_EQ("_Preferences", findClass(u"Preferences")->interfaceName());
}

TEST(Catalogue, CreatesByProgidOrClsidAndRefusesUnknownOnes) {
  for (const auto& c : classes()) {
    ObjectRef byProgid = CreateObject(fromUtf8(c.progid()));
    ObjectRef byClsid = CreateObject(fromUtf8(c.clsid.str()));
    EXPECT_EQ(&c, &byProgid->classInfo());
    EXPECT_EQ(&c, &byClsid->classInfo());
  }
  for (const auto* bad : {u"MorielCommuns14.Nope", u"Preferences", u"{00000000-0000-0000-0000-000000000001}"}) {
    try {
      CreateObject(bad);
      ADD_FAILURE() << toUtf8(bad);
    } catch (const AutomationError& e) {
      EXPECT_EQ(429, e.number());
    }
  }
}

TEST(ClientContext, OwnsOnePredeclaredInstancePerGlobalClass) {
  ClientContext a, b;
  ObjectRef first = a.global(u"MORIEL");
  EXPECT_EQ(first, a.global(u"moriel"));
  EXPECT_NE(first, b.global(u"MORIEL"));
  EXPECT_THROW(a.global(u"StructDoc"), AutomationError);  // data classes have none
}

TEST(EntryPoints, CanUnloadOnlyWhenNothingIsAlive) {
  ASSERT_EQ(hr::Ok, DllCanUnloadNow());
  {
    ClientContext client;
    client.global(u"Preferences");
    EXPECT_EQ(hr::False, DllCanUnloadNow());  // a predeclared instance is an object too
  }
  EXPECT_EQ(hr::Ok, DllCanUnloadNow());

  void* pv = nullptr;
  const Guid clsid = findClass(u"MORIEL")->clsid;
  ASSERT_EQ(hr::Ok, DllGetClassObject(&clsid, &kIID_IClassFactory, &pv));
  auto* factory = static_cast<ClassFactory*>(pv);
  EXPECT_EQ(hr::False, DllCanUnloadNow());
  factory->LockServer(true);
  {
    ObjectRef o = factory->CreateInstance();
    EXPECT_EQ("MORIEL", o->classInfo().name);
  }
  factory->Release();
  EXPECT_EQ(hr::False, DllCanUnloadNow());  // still locked
  ASSERT_EQ(hr::Ok, DllGetClassObject(&clsid, &kIID_IClassFactory, &pv));
  factory = static_cast<ClassFactory*>(pv);
  factory->LockServer(false);  // another factory's lock is the server's lock
  factory->Release();

  const Guid unknown = guid("{12345678-0000-0000-0000-000000000000}");
  EXPECT_EQ(hr::ClassNotAvailable, DllGetClassObject(&unknown, &kIID_IClassFactory, &pv));
  EXPECT_EQ(nullptr, pv);
  EXPECT_EQ(hr::NoInterface, DllGetClassObject(&clsid, &clsid, &pv));
}

TEST(EntryPoints, UnregistrationRemovesExactlyWhatRegistrationWrote) {
  const std::string store = ::testing::TempDir() + "mc14_registry_store.txt";
  const std::string foreign =
      "HKCR\\Other.App\\CLSID\t{11111111-2222-3333-4444-555555555555}\n"
      "HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32\t/opt/other.so\n"
      "a line of another tool\n";
  { std::ofstream(store) << foreign; }
  DllSetRegistryStore(store.c_str());
  ASSERT_EQ(hr::Ok, DllRegisterServer());
  const std::string registered = mc14test::readText(store);
  const ClassInfo& moriel = *findClass(u"MORIEL");
  EXPECT_NE(std::string::npos, registered.find("HKCR\\MorielCommuns14.MORIEL\\CLSID\t" + moriel.clsid.str()));
  EXPECT_NE(std::string::npos, registered.find("HKCR\\CLSID\\" + moriel.clsid.str() + "\\InprocServer32\\ThreadingModel\tApartment"));
  EXPECT_NE(std::string::npos, registered.find("HKCR\\Interface\\" + moriel.iid.str() + "\t_MORIEL"));
  // The identifiers Windows clients take: the versioned one and the keys that tie it to the other.
  EXPECT_NE(std::string::npos, registered.find("HKCR\\MorielCommuns14.MORIEL\\CurVer\tMorielCommuns14.MORIEL.1\n"));
  EXPECT_NE(std::string::npos, registered.find("HKCR\\MorielCommuns14.MORIEL.1\\CLSID\t" + moriel.clsid.str()));
  EXPECT_NE(std::string::npos, registered.find("HKCR\\CLSID\\" + moriel.clsid.str() + "\\VersionIndependentProgID\tMorielCommuns14.MORIEL\n"));
  // What it wrote is what it says it writes, after the other tools' lines.
  std::string listed = foreign;
  for (const auto& line : registryStoreLines()) listed += line + "\n";
  EXPECT_EQ(listed, registered);
  ASSERT_EQ(hr::Ok, DllRegisterServer());  // twice is the same as once
  EXPECT_EQ(registered, mc14test::readText(store));
  ASSERT_EQ(hr::Ok, DllUnregisterServer());
  EXPECT_EQ(foreign, mc14test::readText(store));
  std::remove(store.c_str());
}

TEST(EntryPoints, CreatesByEitherProgrammaticIdentifier) {
  for (const char16_t* id : {u"MorielCommuns14.Preferences", u"MorielCommuns14.Preferences.1", u"morielcommuns14.preferences.1"})
    EXPECT_EQ("Preferences", CreateObject(id)->classInfo().name) << toUtf8(id);
  for (const char16_t* id : {u"MorielCommuns14.Preferences.2", u"MorielCommuns14.Preferences.", u"Preferences.1"}) {
    try {
      CreateObject(id);
      ADD_FAILURE() << toUtf8(id) << " created an object";
    } catch (const AutomationError& e) {
      EXPECT_EQ(429, e.number()) << toUtf8(id);
      EXPECT_EQ(standardDescription(err::CannotCreateObject), e.description()) << toUtf8(id);
    }
  }
}

TEST(TypeLibrary, SlotsCountFromOneInInterfaceOrder) {
  const ClassInfo& c = *findClass(u"MORIEL");
  ASSERT_FALSE(c.members->empty());
  EXPECT_EQ(1, c.slot(c.members->front()));
  EXPECT_EQ(static_cast<int32_t>(c.members->size()), c.slot(c.members->back()));
  const std::string idl = typeLibraryIdl();
  EXPECT_NE(std::string::npos, idl.find("library MorielCommuns14"));
  EXPECT_NE(std::string::npos, idl.find("interface _MORIEL : IDispatch"));
  EXPECT_NE(std::string::npos, idl.find("appobject"));
}

}  // namespace

// Clients keep these identities in their own registrations and compiled code: a change breaks them all.
// Where dual interfaces have vtables, every member's slot is its own typed entry; a member left to the
// generic stub would go through VARIANTs and late binding. Elsewhere no entry is made.
TEST(TypeLibrary, EveryMemberHasATypedVtableEntryWhereVtablesExist) {
  std::vector<const ClassInfo*> all;
  for (const auto& c : classes()) all.push_back(&c);
  all.push_back(&Collection().classInfo());
  std::vector<std::string> without;
  size_t members = 0;
  for (const ClassInfo* c : all) {
    for (const auto& f : *c->members) {
      ++members;
      if (f.vtableEntry == nullptr)
        without.push_back(std::string(c->name) + "." + std::string(f.name) + " " + std::string(invokeKindName(f.kind)));
    }
  }
  ASSERT_GT(members, 1000u);
  if (vtable::kMade)
    EXPECT_EQ(std::vector<std::string>{}, without);
  else
    EXPECT_EQ(members, without.size());
}

TEST(Identities, MatchThePublishedList) {
  // The checkout's path is UTF-8 whatever the system's narrow encoding (an accented folder on Windows).
  const std::string data = MC14_TEST_DATA "/frame/guids.txt";
  std::ifstream in(std::filesystem::path(std::u8string(data.begin(), data.end())));
  ASSERT_TRUE(in) << "published list missing";
  size_t classCount = 0, recordCount = 0, enumCount = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string kind, name, first, second;
    fields >> kind >> name >> first >> second;
    SCOPED_TRACE(line);
    if (kind == "library") {
      EXPECT_EQ(name, typeLibrary().name);
      EXPECT_EQ(guid(first), typeLibrary().guid);
    } else if (kind == "class") {
      const ClassInfo* c = findClass(fromUtf8(name));
      ASSERT_NE(nullptr, c);
      EXPECT_EQ(classCount, static_cast<size_t>(c - classes().data()));  // catalogue order too
      EXPECT_EQ(guid(first), c->clsid);
      EXPECT_EQ(guid(second), c->iid);
      ++classCount;
    } else if (kind == "record") {
      const RecordInfo* r = findRecord(name);
      ASSERT_NE(nullptr, r);
      EXPECT_EQ(guid(first), r->guid);
      ++recordCount;
    } else if (kind == "enum") {
      ASSERT_LT(enumCount, enums().size());
      EXPECT_EQ(name, enums()[enumCount].name);
      EXPECT_EQ(guid(first), enums()[enumCount].guid);
      ++enumCount;
    } else {
      ADD_FAILURE() << "unknown line";
    }
  }
  EXPECT_EQ(classes().size(), classCount);
  EXPECT_EQ(records().size(), recordCount);
  EXPECT_EQ(enums().size(), enumCount);
}

// Every member of every class is found by its name written in either case, and neither a name one letter
// longer nor one with any single unit changed is found: the lookup must compare every unit, not stop at
// a common prefix or at the parts of the name it hashes.
TEST(LateBinding, FindsEveryMemberByNameWithoutRegardToCase) {
  auto flip = [](std::u16string_view name, bool upper) {
    String out(name);
    for (auto& c : out)
      if (c < 0x80) c = static_cast<char16_t>(upper ? std::toupper(c) : std::tolower(c));
    return out;
  };
  for (const auto& c : classes()) {
    ObjectRef obj = CreateObject(fromUtf8(c.progid()));
    for (const auto& f : *c.members) {
      const String name = fromUtf8(f.name);
      SCOPED_TRACE(std::string(c.name) + "." + std::string(f.name));
      EXPECT_EQ(f.dispid, obj->GetIDsOfNames(flip(name, true)));
      EXPECT_EQ(f.dispid, obj->GetIDsOfNames(flip(name, false)));
      for (size_t i = 0; i < name.size(); ++i) {
        String changed = name;
        changed[i] = u'#';  // in no member name
        EXPECT_EQ(438, errorOf([&] { obj->GetIDsOfNames(changed); })) << i;
      }
    }
    const String longer = fromUtf8(c.members->back().name) + u"x";
    EXPECT_THROW(obj->GetIDsOfNames(longer), AutomationError) << c.name;
  }
}

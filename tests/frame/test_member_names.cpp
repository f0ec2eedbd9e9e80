// Late binding's one lookup by name: the table of names that every face must answer alike
// (tests/data/frame/member_names.tsv), and the lookup for a class of a client's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <morielcommuns14/error.h>
#include <morielcommuns14/lookup.h>
#include <morielcommuns14/morielcommuns14.h>

#include "support/member_names.h"

using namespace MorielCommuns14;

namespace {

void expectNoSuchMember(const std::function<void()>& f) {
  try {
    f();
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(438, e.number());
    EXPECT_EQ(std::string("Object doesn't support this property or method"), e.description());
  }
}

TEST(MemberNames, TheTableThroughTheRuntime) {
  const auto cases = mc14test::readNameCases(MC14_TEST_DATA "/frame/member_names.tsv");
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className + "." + c.name);
    const ClassInfo* info = findClass(fromUtf8(c.className));
    ASSERT_NE(nullptr, info);
    const String name = fromUtf8(c.name);
    ObjectRef o = CreateObject(fromUtf8(info->progid()));
    const FuncDesc* f = findMember(*info, name);
    if (!c.found) {
      EXPECT_EQ(nullptr, f);
      expectNoSuchMember([&] { o->GetIDsOfNames(name); });
      continue;
    }
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(c.dispid, f->dispid);
    EXPECT_EQ(c.dispid, o->GetIDsOfNames(name));
    if (c.use == "m") {
      EXPECT_EQ(InvokeKind::Method, f->kind);
      continue;
    }
    EXPECT_EQ(InvokeKind::Get, f->kind);  // a property's first slot
    o->get(name);
    if (c.use == "rw") {
      o->let(name, u"7");
      EXPECT_EQ(u"7", toString(o->get(name)));
    } else {
      expectNoSuchMember([&] { o->let(name, u"7"); });
    }
  }
}

// A class of a client's own, which the runtime searches slot by slot rather than through the catalogue's
// tables: the same folding, and a member that can only be written.
class Drop final : public Object {
 public:
  String sink;
  const ClassInfo& classInfo() const override {
    static const Members members = {
        FuncDesc{"Dépôt", InvokeKind::Let, 0x68030000, types::String, {ParamDesc{"RHS", types::String}},
                 [](Object& self, std::span<Variant> args) {
                   static_cast<Drop&>(self).sink = toString(args[0]);
                   return Variant();
                 }},
    };
    static const ClassInfo info{"Drop", ClassKind::Data, Guid{}, Guid{}, &members, nullptr, &typeid(Drop)};
    return info;
  }
};

TEST(MemberNames, AMemberThatCanOnlyBeWritten) {
  Drop d;
  for (const char16_t* spelling : {u"Dépôt", u"DÉPÔT", u"dépôt"}) {
    const FuncDesc* f = findMember(d.classInfo(), spelling);
    ASSERT_NE(nullptr, f) << toUtf8(spelling);
    EXPECT_EQ(InvokeKind::Let, f->kind);
    EXPECT_EQ(0x68030000, d.GetIDsOfNames(spelling));
  }
  EXPECT_EQ(nullptr, findMember(d.classInfo(), u"Depot"));
  d.let(u"DÉPÔT", 2.5);
  EXPECT_EQ(u"2.5", d.sink);
  expectNoSuchMember([&] { d.get(u"Dépôt"); });
  expectNoSuchMember([&] { d.call(u"Dépôt"); });
}

TEST(MemberNames, ParametersByNameFoldAsMembersDo) {
  const FuncDesc* f = findMember(*findClass(u"eTarifTools"), u"TOKEN");
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(0, findParameter(*f, u"TMP"));
  EXPECT_EQ(1, findParameter(*f, u"search"));
  EXPECT_EQ(-1, findParameter(*f, u"Searchs"));
}

}  // namespace

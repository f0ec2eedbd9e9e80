// Late binding over a small class of the test's own.
#include <gtest/gtest.h>

#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>

#include "frame/binding.h"

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

class Probe final : public Object {
 public:
  int16_t Count = 3;
  String Label = u"probe";
  int32_t Bump(int16_t& n, int16_t by, const Variant& note) {
    n = static_cast<int16_t>(n + by);
    lastSeparator = note.isMissing() ? u"missing" : toString(note);
    return n;
  }

  String lastSeparator;
  void Wrap(String& s, const String& with, String copy) {
    s = with + s + with;
    copy += u"!";  // a by-value parameter changes nothing outside
  }

  const ClassInfo& classInfo() const override {
    static const Members members =
        ClassBuilder<Probe>()
            .def_readwrite<&Probe::Count>("Count")
            .def_readwrite<&Probe::Label>("Label")
            .def<&Probe::Bump>("Bump", arg("n"), arg("by") = int16_t{1}, arg("note").optional())
            .def<&Probe::Wrap>("Wrap", arg("s"), arg("with"), arg("copy"))
            .build();
    static const ClassInfo info{"Probe", ClassKind::Data, Guid{}, Guid{}, &members, nullptr, &typeid(Probe)};
    return info;
  }
};

TEST(LateBinding, FindsNamesWithoutRegardToCase) {
  Probe p;
  EXPECT_EQ(0x40030000, p.GetIDsOfNames(u"count"));
  EXPECT_EQ(0x40030001, p.GetIDsOfNames(u"LABEL"));
  EXPECT_EQ(0x60030000, p.GetIDsOfNames(u"bump"));
  EXPECT_EQ(438, errorOf([&] { p.GetIDsOfNames(u"Nope"); }));
}

TEST(LateBinding, GetAndLetCoerceToTheMemberType) {
  Probe p;
  p.let(u"Count", u"41");
  EXPECT_EQ(Variant(int16_t{41}), p.get(u"Count"));
  p.let(u"Label", 2.5);
  EXPECT_EQ(u"2.5", p.Label);
  // A value that cannot be converted fails and leaves the member as it was.
  EXPECT_EQ(13, errorOf([&] { p.let(u"Count", u"many"); }));
  EXPECT_EQ(6, errorOf([&] { p.let(u"Count", int32_t{70000}); }));
  EXPECT_EQ(41, p.Count);
}

TEST(LateBinding, WritesByReferenceArgumentsBackAndFillsOptionalOnes) {
  Probe p;
  std::vector<Variant> args{int32_t{5}};
  Variant r = p.Invoke(0x60030000, InvokeKind::Method, args);
  EXPECT_EQ(Variant(int32_t{6}), r);
  EXPECT_EQ(Variant(int16_t{6}), args[0]);  // written back in the declared type
  EXPECT_EQ(u"missing", p.lastSeparator);

  std::vector<Variant> withMissing{int16_t{1}, Variant::missing(), u"x"};
  p.Invoke(0x60030000, InvokeKind::Method, withMissing);
  EXPECT_EQ(Variant(int16_t{2}), withMissing[0]);  // the declared default of "by" is 1
  EXPECT_TRUE(withMissing[1].isMissing());
  EXPECT_EQ(u"x", p.lastSeparator);

  // A String by reference gets the function's text back; the texts passed by value stay.
  std::vector<Variant> texts{u"middle part", u"<>", u"kept as it is"};
  p.Invoke(p.GetIDsOfNames(u"Wrap"), InvokeKind::Method, texts);
  EXPECT_EQ(Variant(u"<>middle part<>"), texts[0]);
  EXPECT_EQ(Variant(u"<>"), texts[1]);
  EXPECT_EQ(Variant(u"kept as it is"), texts[2]);
}

TEST(LateBinding, RejectsWrongArgumentCountsAndUnknownMembers) {
  Probe p;
  std::vector<Variant> none;
  EXPECT_EQ(450, errorOf([&] { p.Invoke(0x60030000, InvokeKind::Method, none); }));
  std::vector<Variant> tooMany{int16_t{1}, int16_t{1}, int16_t{1}, int16_t{1}};
  EXPECT_EQ(450, errorOf([&] { p.Invoke(0x60030000, InvokeKind::Method, tooMany); }));
  std::vector<Variant> missingRequired{Variant::missing()};
  // The missing marker for a required typed parameter is a value that does not convert.
  EXPECT_EQ(13, errorOf([&] { p.Invoke(0x60030000, InvokeKind::Method, missingRequired); }));
  std::vector<Variant> extra{int16_t{1}};
  EXPECT_EQ(450, errorOf([&] { p.Invoke(0x40030000, InvokeKind::Get, extra); }));
  EXPECT_EQ(438, errorOf([&] { p.Invoke(0x12345, InvokeKind::Get, none); }));
  EXPECT_EQ(438, errorOf([&] { p.Invoke(0x60030000, InvokeKind::Let, none); }));
}

TEST(LiveCount, FollowsObjectsAlive) {
  const int64_t before = Object::liveCount();
  {
    auto a = std::make_shared<Probe>();
    auto b = a;
    EXPECT_EQ(before + 1, Object::liveCount());
  }
  EXPECT_EQ(before, Object::liveCount());
}

}  // namespace

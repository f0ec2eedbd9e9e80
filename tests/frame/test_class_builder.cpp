// The binding builder: what it deduces from C++ signatures, how it numbers members and lays out slots,
// and that a handler never lets a C++ exception of the variant out of Invoke.
#include <gtest/gtest.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>

#include <string>
#include <vector>

#include "frame/binding.h"
#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

// Every kind of member, declared in an order that mixes them, with one fixed identifier among the
// methods and one among the properties.
class Sample final : public Object {
 public:
  int32_t First = 1;
  double Second = 2.5;

  const String& Name() const { return name_; }
  void Name(String v) { name_ = std::move(v); }
  int32_t Kind() const { return kind_; }
  void Kind(int32_t v) { kind_ = v; }
  bool Ready() const { return true; }
  String Early() const { return u"early"; }
  void Early(const String& v) { name_ = v; }
  String Cell(int16_t row) const { return u"cell" + toString(Variant(row)); }

  void Reset() { name_.clear(); }
  int16_t Split(const String& text, String& head, int32_t& count, Date when = Date{}) {
    head = text.substr(0, 1);
    count = static_cast<int32_t>(text.size());
    (void)when;
    return 7;
  }
  String Echo(const String& s) const { return s; }
  // Declared as a Variant while the C++ side reads a text: any argument reaches it as given.
  String Loose(const String& s) const { return s; }

  const ClassInfo& classInfo() const override {
    static const Members members =
        ClassBuilder<Sample>()
            .def_property<getterOf(&Sample::Early), setterOf(&Sample::Early)>("Early", arg("sEarly"), SlotOrder::LetGet)
            .def_readwrite<&Sample::First>("First")
            .def<&Sample::Reset>("Reset")
            .def_property<getterOf(&Sample::Name), setterOf(&Sample::Name)>("Name", arg("sName"), SlotOrder::GetLetLast)
            .def_readwrite<&Sample::Second>("Second")
            .def<&Sample::Split>("Split", arg("text"), arg("head"), arg("count"), arg("when").optional(),
                                 Id{0x60030005})
            .def_property<getterOf(&Sample::Kind), setterOf(&Sample::Kind)>("Kind", arg("eKind"),
                                                                            As{types::enumeration("TypeDocument")})
            .def_property_readonly<&Sample::Ready>("Ready", Id{0x68030010})
            .def_property_readonly<&Sample::Cell>("Cell", arg("row"))
            .def<&Sample::Echo>("Echo", arg("s").byref())
            .def<&Sample::Loose>("Loose", arg("s").as(types::Variant))
            .build();
    static const ClassInfo info{"Sample", ClassKind::Data, Guid{}, Guid{}, &members, nullptr, &typeid(Sample)};
    return info;
  }

 private:
  String name_;
  int32_t kind_ = 0;
};

std::string describe(const FuncDesc& f) {
  std::string s = std::string(f.name) + " " + std::string(invokeKindName(f.kind)) + " " + std::to_string(f.dispid) +
                  " " + std::string(f.type.name) + " (";
  for (const auto& p : f.params) {
    s += std::string(p.name) + ":" + std::string(p.type.name);
    if (p.byref) s += " byref";
    if (p.optional) s += " optional";
    if (p.defaultValue) s += "=" + toUtf8(toString(*p.defaultValue));
    s += ";";
  }
  return s + ")";
}

TEST(ClassBuilder, NumbersMembersAndLaysOutSlotsFromOneDeclaration) {
  Sample s;
  std::vector<std::string> got;
  for (const auto& f : *s.classInfo().members) got.push_back(describe(f));
  // Properties count back from the last one, 0x68030000 = 1745027072, on from a fixed identifier;
  // methods count on from 0x60030000 = 1610809344, on from a fixed one too.
  const std::vector<std::string> want = {
      "Early let 1745027091 String (sEarly:String;)",
      "Early get 1745027091 String ()",
      "First get 1073938432 Long ()",
      "First let 1073938432 Long (RHS:Long;)",
      "Reset method 1610809344 void ()",
      "Name get 1745027090 String ()",
      "Second get 1073938433 Double ()",
      "Second let 1073938433 Double (RHS:Double;)",
      "Split method 1610809349 Integer (text:String;head:String byref;count:Long byref;when:Date optional;)",
      "Kind get 1745027089 TypeDocument ()",
      "Kind let 1745027089 TypeDocument (eKind:TypeDocument;)",
      "Ready get 1745027088 Boolean ()",
      "Cell get 1745027072 String (row:Integer;)",
      "Echo method 1610809350 String (s:String byref;)",
      "Loose method 1610809351 String (s:Variant;)",
      "Name let 1745027090 String (sName:String;)",
  };
  EXPECT_EQ(want, got);
}

TEST(ClassBuilder, HandlersCallTheBoundFunctionsAndWriteBackReferences) {
  Sample s;
  s.let(u"Name", int16_t{42});  // coerced to the declared String
  EXPECT_EQ(u"42", s.Name());
  s.let(u"Kind", u"3");
  EXPECT_EQ(3, s.Kind());
  EXPECT_EQ(Variant(u"cell5"), s.get(u"Cell", {int32_t{5}}));

  std::vector<Variant> args{u"hello", Variant(), Variant()};
  EXPECT_EQ(Variant(int16_t{7}), s.Invoke(s.GetIDsOfNames(u"Split"), InvokeKind::Method, args));
  EXPECT_EQ(Variant(u"h"), args[1]);
  EXPECT_EQ(Variant(int32_t{5}), args[2]);

  s.call(u"Reset");
  EXPECT_EQ(u"", s.Name());
}

TEST(ClassBuilder, AnArgumentOfAnotherTypeThanTheHandlerReadsIsATypeMismatch) {
  Sample s;
  struct Case {
    const char* label;
    Variant value;
    int32_t error;
  };
  for (const Case& c : {Case{"text", u"text", 0}, Case{"Integer", int16_t{1}, 13}, Case{"Null", Variant::null(), 13},
                        Case{"Double", 3.5, 13}, Case{"Nothing", Variant::nothing(), 13}}) {
    int32_t error = -1;
    EXPECT_NO_THROW(error = errorOf([&] { s.call(u"Loose", {c.value}); })) << c.label;
    EXPECT_EQ(c.error, error) << c.label;
  }
}

}  // namespace

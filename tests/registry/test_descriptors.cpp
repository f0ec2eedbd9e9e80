// The six descriptor classes: interface layout (slots, dispatch identifiers, Let parameter names) as
// the type library shows it, and the values they keep.
#include <gtest/gtest.h>

#include <morielcommuns14/morielcommuns14.h>

#include "support/variant_printer.h"

#include <string>
#include <vector>

using namespace MorielCommuns14;

namespace {

// One accessor of an interface, flattened to plain values so that an expected layout can be
// written as a brace list. A property with both accessors takes two of these, with equal name and
// dispid and a different kind.
struct Slot {
  std::string name;
  InvokeKind kind;
  int32_t dispid;
  std::string type;
  std::string letParam;  // the Let's value parameter; empty for a Get
};

// Lists the accessors of the class behind progid in the order of its class info, so the position
// in the result is the slot order. While walking it also checks the shape: a Let takes exactly one
// by-value parameter and anything else takes none. A class with a parameterised property, such as
// VelaMorieliment, would fail here.
std::vector<Slot> layout(const char16_t* progid) {
  ObjectRef o = CreateObject(progid);
  std::vector<Slot> out;
  for (const FuncDesc& f : *o->classInfo().members) {
    std::string param;
    if (f.kind == InvokeKind::Let) {
      // EXPECT, not ASSERT, because a fatal assertion needs a void function. The walk therefore
      // goes on after a wrong count, and the emptiness test below keeps back() from being called
      // on no parameters.
      EXPECT_EQ(f.params.size(), 1u) << f.name;
      if (!f.params.empty()) {
        param = std::string(f.params.back().name);
        EXPECT_FALSE(f.params.back().byref) << f.name;
      }
    } else {
      EXPECT_TRUE(f.params.empty()) << f.name;
    }
    out.push_back({std::string(f.name), f.kind, f.dispid, std::string(f.type.name), param});
  }
  return out;
}

constexpr auto G = InvokeKind::Get;
constexpr auto L = InvokeKind::Let;

void expectLayout(const char16_t* progid, const std::vector<Slot>& expected) {
  auto actual = layout(progid);
  // Has to be fatal: the loop indexes actual up to the size of expected, and a shorter list would
  // be read past its end. It leaves just this function, so a second expectLayout call in the same
  // test still runs.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("slot " + std::to_string(i + 1));
    EXPECT_EQ(actual[i].name, expected[i].name);
    EXPECT_EQ(actual[i].kind, expected[i].kind);
    EXPECT_EQ(actual[i].dispid, expected[i].dispid);
    EXPECT_EQ(actual[i].type, expected[i].type);
    EXPECT_EQ(actual[i].letParam, expected[i].letParam);
  }
}

// The identifiers fall by one per property, from 0x68030005 to 0x68030000 for six properties, and
// the two accessors of a property share one.
TEST(DescriptorLayout, StructTVADocCarriageAccountSpansFirstAndLastSlot) {
  expectLayout(u"MorielCommuns14.StructTVADoc",
               {
                   {"CompteFraisPort", G, 0x68030005, "String", ""},
                   {"Pourcentage", G, 0x68030004, "Double", ""},
                   {"Pourcentage", L, 0x68030004, "Double", "dPourcentage"},
                   {"CodeTVA", G, 0x68030003, "Integer", ""},
                   {"CodeTVA", L, 0x68030003, "Integer", "iCodeTVA"},
                   {"TauxTVA", G, 0x68030002, "Double", ""},
                   {"TauxTVA", L, 0x68030002, "Double", "dTauxTVA"},
                   {"Compte", G, 0x68030001, "String", ""},
                   {"Compte", L, 0x68030001, "String", "sCompte"},
                   {"CompteEnc", G, 0x68030000, "String", ""},
                   {"CompteEnc", L, 0x68030000, "String", "sCompteEnc"},
                   {"CompteFraisPort", L, 0x68030005, "String", "sCompteFraisPort"},
               });
}

// Key has a Get but no Let, so six properties give 11 slots. It still uses up an identifier, the
// highest one.
TEST(DescriptorLayout, StructParamEdKeyIsReadOnlyAndFirst) {
  expectLayout(u"MorielCommuns14.StructParamEd",
               {
                   {"Key", G, 0x68030005, "String", ""},
                   {"TypeParam", G, 0x68030004, "String", ""},
                   {"TypeParam", L, 0x68030004, "String", "sTypeParam"},
                   {"NumParam", G, 0x68030003, "Long", ""},
                   {"NumParam", L, 0x68030003, "Long", "lNumParam"},
                   {"NomParam", G, 0x68030002, "String", ""},
                   {"NomParam", L, 0x68030002, "String", "sNomParam"},
                   {"Sel", G, 0x68030001, "Boolean", ""},
                   {"Sel", L, 0x68030001, "Boolean", "bSel"},
                   {"TypeEnClair", G, 0x68030000, "String", ""},
                   {"TypeEnClair", L, 0x68030000, "String", "sTypeEnClair"},
               });
}

TEST(DescriptorLayout, SmallDescriptors) {
  expectLayout(u"MorielCommuns14.StructEquivTVADoc",
               {
                   {"AncienCode", G, 0x68030002, "Long", ""},
                   {"AncienCode", L, 0x68030002, "Long", "lAncienCode"},
                   {"NouveauCode", G, 0x68030001, "Long", ""},
                   {"NouveauCode", L, 0x68030001, "Long", "lNouveauCode"},
                   {"AncienTaux", G, 0x68030000, "Double", ""},
                   {"AncienTaux", L, 0x68030000, "Double", "dAncienTaux"},
               });
  expectLayout(u"MorielCommuns14.StructVariable",
               {
                   {"Nom", G, 0x68030002, "String", ""},
                   {"Nom", L, 0x68030002, "String", "sNom"},
                   {"uNom", G, 0x68030001, "String", ""},
                   {"uNom", L, 0x68030001, "String", "suNom"},
                   {"Valeur", G, 0x68030000, "Variant", ""},
                   {"Valeur", L, 0x68030000, "Variant", "vValeur"},
               });
}

// 17 read-write properties and one read-only give 17 * 2 + 1 = 35 slots. Their identifiers run
// from 0x68030011, which is base + 17, down to base + 0.
TEST(DescriptorLayout, StructTVA) {
  auto slots = layout(u"MorielCommuns14.StructTVA");
  ASSERT_EQ(slots.size(), 35u);
  // Slots 1 to 7: CodeTVA, AncienTaux, the read-only AModifier, TauxTVA.
  EXPECT_EQ(slots[0].name, "CodeTVA");
  EXPECT_EQ(slots[0].dispid, 0x68030011);
  EXPECT_EQ(slots[1].letParam, "lCodeTVA");
  EXPECT_EQ(slots[3].letParam, "dAncienTaux");
  // The missing Let shifts the parity: before this slot a Get has an even index, after it an odd
  // one, as slots[5] and slots[33] show.
  EXPECT_EQ(slots[4].name, "AModifier");
  EXPECT_EQ(slots[4].kind, G);
  EXPECT_EQ(slots[4].dispid, 0x6803000F);
  EXPECT_EQ(slots[4].type, "Boolean");
  EXPECT_EQ(slots[5].name, "TauxTVA");
  EXPECT_EQ(slots[6].letParam, "dTauxTVA");
  EXPECT_EQ(slots[7].name, "CompteTVACol");
  EXPECT_EQ(slots[33].name, "CompteOuv");
  EXPECT_EQ(slots[33].dispid, 0x68030000);
  EXPECT_EQ(slots[34].letParam, "sCompteOuv");
}

TEST(DescriptorLayout, StructDoc) {
  const std::vector<std::pair<std::string, std::string>> members = {
      {"ChampCompteFraisPortTVA", "String"}, {"TypeDoc", "TypeDocument"},
      {"LibelleDoc", "String"},              {"LibelleDocAvoir", "String"},
      {"ChampAvoir", "String"},              {"TableEntete", "String"},
      {"ConditionTVA", "String"},            {"MajTVA", "Boolean"},
      {"TypePiece", "TypePieceCommerciale"}, {"TableLigne", "String"},
      {"ConditionTVALigne", "String"},       {"TableTiers", "String"},
      {"ChampDateDoc", "String"},            {"IndexEnteteCode", "String"},
      {"TypeDocPCEXE", "String"},            {"ValeurTypeAvoir", "Variant"},
      {"ChampCodeTiers", "String"},          {"ChampCodeDocLigne", "String"},
      {"ChampTauxTVA", "String"},            {"ChampCompteTVA", "String"},
      {"ChampCompteTVAEnc", "String"},       {"DocTvaCollecte", "Boolean"},
      {"TableFrais", "String"},              {"TableFraisLigne", "String"},
      {"ConditionTVATransfert", "String"},   {"TypeDocPCAvoirEXE", "String"},
      {"TablePostes", "String"},             {"IsGereTVAPoste", "Boolean"},
  };
  std::vector<Slot> expected;
  // The first member's Let comes before its Get and takes the one irregular parameter name.
  expected.push_back({"ChampCompteFraisPortTVA", L, 0x6803001B, "String", "sChampFraisPortTVA"});
  expected.push_back({"ChampCompteFraisPortTVA", G, 0x6803001B, "String", ""});
  for (size_t i = 1; i < members.size(); ++i) {
    const auto& [name, type] = members[i];
    // Counts down from the end of the table: TypeDoc at i = 1 gets 28 - 1 - 1 = 26, so 0x6803001A,
    // and the last member gets 0x68030000. Adding a row therefore raises the identifier of each
    // row above it.
    const int32_t id = 0x68030000 + static_cast<int32_t>(members.size() - 1 - i);
    // What is not a String, Boolean or Variant takes "e"; in this table that leaves the two
    // enumeration types, TypeDocument and TypePieceCommerciale.
    std::string prefix = type == "String" ? "s" : type == "Boolean" ? "b" : type == "Variant" ? "v" : "e";
    expected.push_back({name, G, id, type, ""});
    expected.push_back({name, L, id, type, prefix + name});
  }
  expectLayout(u"MorielCommuns14.StructDoc", expected);
  // Checks the derived table itself against values written by hand: two slots of the first member,
  // then TypeDoc's Get at index 2 and its Let at 3.
  EXPECT_EQ(expected[3].letParam, "eTypeDoc");
  EXPECT_EQ(expected.back().dispid, 0x68030000);
}

TEST(DescriptorLayout, SlotNumbersCountAfterTheBaseInterface) {
  ObjectRef doc = CreateObject(u"MorielCommuns14.StructDoc");
  const ClassInfo& info = doc->classInfo();
  EXPECT_EQ(info.slot(info.members->front()), 1);
  EXPECT_EQ(info.slot(info.members->back()), 56);
}

// ---- values ----------------------------------------------------------------------------------

TEST(StructDocValues, NewObjectHoldsTypeDefaults) {
  ObjectRef doc = CreateObject(u"MorielCommuns14.StructDoc");
  // Driven by the class info, so a member added later is covered too. The Lets are passed over
  // because they share the identifier of their Get.
  for (const FuncDesc& f : *doc->classInfo().members) {
    if (f.kind != InvokeKind::Get) continue;
    std::vector<Variant> none;
    Variant v = doc->Invoke(f.dispid, InvokeKind::Get, none);
    SCOPED_TRACE(std::string(f.name));
    // The enumeration members have no case of their own: they have to report Long here, or the
    // default branch fails the test.
    switch (f.type.vt) {
      case VarType::String: EXPECT_EQ(v, Variant(u"")); break;
      case VarType::Long: EXPECT_EQ(v, Variant(int32_t{0})); break;
      case VarType::Boolean: EXPECT_EQ(v, Variant(false)); break;
      case VarType::Variant: EXPECT_TRUE(v.isEmpty()); break;
      default: ADD_FAILURE() << "unexpected type";
    }
  }
}

TEST(StructDocValues, LetStoresUnvalidatedAndCoerced) {
  ObjectRef doc = CreateObject(u"MorielCommuns14.StructDoc");
  doc->let(u"TypeDoc", Variant(int32_t{99}));  // outside the enumeration: stored as given
  EXPECT_EQ(doc->get(u"TypeDoc"), Variant(int32_t{99}));
  // Text is converted to the member's type on the way in, so "4" is read back as the Long 4.
  doc->let(u"TypePiece", Variant(u"4"));
  EXPECT_EQ(doc->get(u"TypePiece"), Variant(int32_t{4}));
  doc->let(u"ChampCompteFraisPortTVA", Variant(u"  Port "));
  EXPECT_EQ(doc->get(u"champcomptefraisporttva"), Variant(u"  Port "));
  doc->let(u"MajTVA", Variant(int16_t{5}));
  EXPECT_EQ(doc->get(u"MajTVA"), Variant(true));
  // A value that cannot be converted fails and leaves the member as it was.
  try {
    doc->let(u"TypeDoc", Variant(u"abc"));
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 13);
  }
  EXPECT_EQ(doc->get(u"TypeDoc"), Variant(int32_t{99}));
}

TEST(StructDocValues, VariantMembersKeepTheExactSubtype) {
  auto other = std::make_shared<StructVariable>();
  const std::vector<Variant> values = {Variant(true),           Variant(u"A"),         Variant(int16_t{-1}),
                                       Variant(int32_t{-1}),    Variant(2.5),          Variant(Currency{12345}),
                                       Variant(Date{36526.5}),  Variant::null(),       Variant(uint8_t{7}),
                                       Variant(ObjectRef(other)), Variant(Array::of(VarType::String, 1, {Variant(u"x")})),
                                       Variant(BoolValue{1})};  // a client's True of another value than -1
  ObjectRef doc = CreateObject(u"MorielCommuns14.StructDoc");
  ObjectRef var = CreateObject(u"MorielCommuns14.StructVariable");
  for (const Variant& v : values) {
    SCOPED_TRACE(std::string(typeName(v.vt())));
    // Each round overwrites the previous value, so replacing an object or an array by something
    // else is covered as well.
    doc->let(u"ValeurTypeAvoir", v);
    var->let(u"Valeur", v);
    Variant a = doc->get(u"ValeurTypeAvoir"), b = var->get(u"Valeur");
    // The subtype is checked apart from the value: True, the Integer -1 and the Long -1 are all in
    // the list, and none may turn into another.
    EXPECT_EQ(a.vt(), v.vt());
    EXPECT_EQ(a, v);
    EXPECT_EQ(b.vt(), v.vt());
    EXPECT_EQ(b, v);
  }
  // An object is shared, not copied.
  var->let(u"Valeur", Variant(ObjectRef(other)));
  EXPECT_EQ(var->get(u"Valeur").object().get(), other.get());
}

TEST(StructVariableValues, UNomIsStoredUnchanged) {
  StructVariable v;
  v.uNom(u"Mixed Case é");
  EXPECT_EQ(v.uNom(), u"Mixed Case é");
}

// Key is put together from the two stored members as type, "@" and number. The separator stays
// when the type is empty, so an empty type with number 0 gives "@0".
TEST(StructParamEdValues, KeyJoinsTypeAndNumber) {
  struct Case {
    const char16_t* type;
    int32_t number;
    const char16_t* key;
  };
  // The last number is the lowest int32_t, written as a subtraction because 2147483648 on its own
  // does not fit an int.
  for (const Case& c : {Case{u"", 0, u"@0"}, Case{u"T", -1, u"T@-1"}, Case{u"Edit", 42, u"Edit@42"},
                        Case{u"X", 2147483647, u"X@2147483647"}, Case{u"X", -2147483647 - 1, u"X@-2147483648"}}) {
    ObjectRef p = CreateObject(u"MorielCommuns14.StructParamEd");
    p->let(u"TypeParam", Variant(c.type));
    p->let(u"NumParam", Variant(c.number));
    EXPECT_EQ(p->get(u"Key"), Variant(c.key));
  }
  // Key is read-only.
  ObjectRef p = CreateObject(u"MorielCommuns14.StructParamEd");
  std::vector<Variant> args{Variant(u"x")};
  try {
    // The name still resolves, since Key has a Get; it is the Let kind that has to be refused,
    // with 438.
    p->Invoke(p->GetIDsOfNames(u"Key"), InvokeKind::Let, args);
    ADD_FAILURE() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), 438);
  }
}

TEST(StructTVAValues, AModifierComparesTheRawStoredRates) {
  StructTVA t;
  EXPECT_FALSE(t.AModifier());
  t.AncienTaux(19.6);
  t.TauxTVA(19.6000001);  // both read back as 19.6 through the service, yet they differ
  EXPECT_EQ(t.AncienTaux(), t.TauxTVA());
  EXPECT_TRUE(t.AModifier());
  t.TauxTVA(19.6);
  // The flag follows the rates as they are now: once they are equal again it goes back to False.
  EXPECT_FALSE(t.AModifier());
  ObjectRef o = CreateObject(u"MorielCommuns14.StructTVA");
  o->let(u"AncienTaux", Variant(5.5));
  EXPECT_EQ(o->get(u"AModifier"), Variant(true));
}

// Unlike the member of the same name in StructTVA, which reads 2.675 back as 2.68, this one
// returns the stored double. Pourcentage does the same, although TauxTVA of its own class is
// rounded.
TEST(StructEquivTVADocValues, AncienTauxIsPlain) {
  StructEquivTVADoc e;
  e.AncienTaux(2.675);
  EXPECT_EQ(e.AncienTaux(), 2.675);
  StructTVADoc d;
  d.Pourcentage(33.3333);
  EXPECT_EQ(d.Pourcentage(), 33.3333);
}

}  // namespace

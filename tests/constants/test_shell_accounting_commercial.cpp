// The application shell, accounting link and commercial constant sets, reached the way clients reach
// them: by programmatic identifier and member name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <morielcommuns14/Compta7_8.h>
#include <morielcommuns14/MORIEL.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/typelib.h>

#include "support/error_of.h"

namespace MorielCommuns14 {
namespace {

using mc14test::errorOf;

// The view is turned into a String because operator+ does not join a literal and a view. Each call
// gives a separate object in its initial state.
ObjectRef create(std::u16string_view cls) { return CreateObject(u"MorielCommuns14." + String(cls)); }

// Builds the "Class.Member" text that SCOPED_TRACE adds to failures, so that a failing table row
// can be found.
std::string label(std::u16string_view cls, std::u16string_view member) {
  return toUtf8(cls) + "." + toUtf8(member);
}

// For failure messages: the subtype, then the value with non-ASCII code points spelt out in hexadecimal.
std::string shown(const Variant& v) {
  // The subtype comes first so that values with the same text do not look alike: the text "25" and
  // the Integer 25 would otherwise print the same.
  std::string out(typeName(v.vt()));
  out += ':';
  for (char16_t ch : toString(v)) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else {
      // Eight bytes are enough: a backslash, the letter u, at most four hexadecimal digits for a
      // 16-bit unit and the closing zero make seven.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(ch));
      out += buf;
    }
  }
  return out;
}

// A macro, so that a failure is reported at the line of the test that uses it. Each argument is
// evaluated once into a local, which matters because callers pass calls that create objects. The
// do-while makes the whole a single statement. The first check compares subtype and text in
// readable form, the second compares the values themselves.
#define EXPECT_SAME_VALUE(expected, actual)         \
  do {                                              \
    const Variant e_ = (expected), a_ = (actual);   \
    EXPECT_EQ(shown(e_), shown(a_));                \
    EXPECT_TRUE(e_ == a_) << shown(a_);             \
  } while (0)

// Values that are easy to get wrong. Non-ASCII characters are written as escapes here so that a
// wrong source encoding in the library shows up as a mismatch.
struct ValueCase {
  // Both names are views of string literals, which live for the whole run, so nothing has to be
  // copied or kept alive.
  std::u16string_view cls;
  std::u16string_view member;
  // The subtype counts as well as the value, so numbers are given with an explicit width, int16_t
  // for an Integer and int32_t for a Long.
  Variant expected;
};

// The lowest Long is written as -2147483647 - 1 because the literal 2147483648 does not fit in a
// 32-bit int before the minus sign is applied. Among the texts, TYPE_LIB_O and TYPE_LIB_SSO differ
// only in the case of their accented letter.
const std::vector<ValueCase>& valueCases() {
  static const std::vector<ValueCase> cases = {
      {u"MORIEL", u"HWND_TOP", Variant(int16_t{0})},
      {u"MORIEL", u"C_NextFreeCodeIni", Variant(u"Dernier code")},
      {u"MORIEL", u"C_IndexAffUser", Variant(int16_t{3})},
      {u"MORIEL", u"MIM_BACKGROUND", Variant(int32_t{2})},
      {u"MORIEL", u"MIM_APPLYTOSUBMENUS", Variant(int32_t{-2147483647 - 1})},
      {u"MORIEL", u"PC_RacineDbWDFBAT", Variant(u"LUMADFB")},
      {u"MORIEL", u"PC_MargeBas", Variant(int16_t{10})},
      {u"MORIEL", u"PC_RES_BMP_CEE_32", Variant(u"CEE_32")},
      {u"Compta7_8", u"G_BTL_ESC_FERMER", Variant(int16_t{1})},
      {u"Compta7_8", u"G_BTL_ENT_FERMER", Variant(int16_t{0})},
      {u"Compta7_8", u"PC_LISTE_RECHERCHE_COMPTEAna", Variant(u"COMPTA_ANA")},
      {u"Compta7_8", u"LS_Bt_Fermer_Recherche", Variant(u"1,&Fermer,Ech,27")},
      {u"Compta7_8", u"LS_Bt_Valider_Recherche", Variant(u"0,&Valider,Ent,13")},
      {u"Compta7_8", u"PC_TypeComptaVela", Variant(u"L")},
      {u"Compta7_8", u"PC_TypeMultyVELA", Variant(u"S")},
      {u"Compta7_8", u"PC_TypeMultyTRAVEST", Variant(u"O")},
      {u"Compta7_8", u"PC_Journal_Treso", Variant(u"T")},
      {u"CmpLien", u"GT_CMP_SOC_ACTIV", Variant(u"EXT FINANCIER")},
      {u"CmpLien", u"G_CMP_VLUMA", Variant(int16_t{9})},
      {u"CmpLien", u"RES_CMPJOU", Variant(int16_t{1502})},
      {u"CmpLien", u"C_FileCompta", Variant(u"COMPTA.MDB")},
      {u"CmpLien", u"Op_Ferme", Variant(int16_t{1})},
      {u"TransfertCpt", u"tRes", Variant(int16_t{0})},
      {u"TransfertCpt", u"CAISS", Variant(int16_t{1})},
      {u"TransfertCpt", u"B_IDPiece", Variant(u"25")},
      {u"TransfertCpt", u"B_FIN", Variant(int16_t{23})},
      {u"TransfertCpt", u"B_SAT_JAL", Variant(int16_t{12})},
      {u"TransfertCpt", u"B_LUMA_VERSION", Variant(int16_t{31})},
      {u"TransfertCpt", u"B_ISTEA_MONTANTHT", Variant(int16_t{30})},
      {u"TransfertCpt", u"G_CMP_SLUMA", Variant(int16_t{7})},
      {u"TransfertCpt", u"G_CMP_SCADOR", Variant(int16_t{11})},
      {u"ServeurComptabilite", u"HLP_LIENOUVRE", Variant(int16_t{0})},
      {u"ServeurComptabilite", u"HLP_LIENOUVRED", Variant(int16_t{0})},
      {u"ServeurComptabilite", u"HLP_LIENSHELL", Variant(int16_t{0})},
      {u"ServeurComptabilite", u"HLP_FIN", Variant(int16_t{0})},
      {u"BL", u"G_BL_IMPR_CODE", Variant(int16_t{2})},
      {u"BL", u"BL_TABLE_ENTETE_INDEX", Variant(u"TableEnteteIndex")},
      {u"BL", u"BL_PREV_DOC", Variant(u"DocPrev")},
      {u"BL", u"BL_SUIV_DOC", Variant(u"DocSuiv")},
      {u"DevFac", u"TYPE_SSOUV", Variant(u"\u006f")},
      {u"DevFac", u"TYPE_TR", Variant(u"T")},
      {u"DevFac", u"TYPE_SST", Variant(u"S")},
      {u"DevFac", u"TYPE_LIB_O", Variant(u"\u00d6")},
      {u"DevFac", u"TYPE_LIB_SSO", Variant(u"\u00f6")},
      {u"DevFac", u"TYPE_LIB_E", Variant(u"E")},
      {u"TexteStandard", u"TXTSTD_TYPE_BON_FOURNISSEUR", Variant(u"Bon de r\u00e9ception fournisseur")},
      {u"TexteStandard", u"TXTSTD_TYPE_FACTURE_SOUSTRAITANT", Variant(u"Facture sous-traitant")},
      {u"Liste", u"PC_TYPELISTE_SELECTION", Variant(u"Selection")},
      {u"Liste", u"PC_STYLELISTE_COMPLETGLOB", Variant(u"completGlob")},
      {u"Liste", u"PC_STYLELISTE_RECHSIMPLE", Variant(u"RechSimp")},
      {u"MajGlob", u"PC_FMG_Activate", Variant(int16_t{-2})},
      {u"MajGlob", u"PC_FMG_Load", Variant(int16_t{-1})},
      {u"MajGlob", u"PC_FMG_Quitter", Variant(int16_t{0})},
      {u"RubSupSpec", u"PC_PrefixeTableSup", Variant(u"Sup_")},
      {u"RubSupSpec", u"PC_Ico_Plus", Variant(int16_t{4})},
      {u"Pseudo", u"G_BT_ESC", Variant(int16_t{0})},
      {u"Pseudo", u"G_BTL_Valide", Variant(int16_t{0})},
      {u"ActionSommeil", u"DROIT_ELEMENTIMP", Variant(int16_t{69})},
      {u"IntegrationDefautCls", u"Vers1", Variant(int16_t{1000})},
      {u"EdExterne", u"MI_EXTERNE", Variant(u"N")},
      {u"PayeLien", u"PC_Paye_MaxVarSys", Variant(int16_t{70})},
      {u"PayeLien", u"PC_NomPayeENT", Variant(u"PAYEENT")},
  };
  return cases;
}

TEST(ShellAccountingCommercialConstants, ValuesThroughLateBinding) {
  for (const auto& c : valueCases()) {
    SCOPED_TRACE(label(c.cls, c.member));
    // The value is read by name from a new object for each row, so no row can affect another.
    EXPECT_SAME_VALUE(c.expected, create(c.cls)->get(c.member));
  }
}

// The whole text is compared once, and the separate checks then tell which property of it was
// lost.
TEST(ShellAccountingCommercialConstants, BackupMessageIsExact) {
  const String expected =
      u"i#Le Dossier est en cours d'utilisation par un autre@applicatif (Financier, Comptabilit\u00e9, "
      u"Access...).@@Veuillez sortir de ces logiciels avant de proc\u00e9der@\u00e0 une sauvegarde.";
  const Variant v = create(u"MORIEL")->get(u"P_MessageSauv");
  // The subtype must be known before the value is read as text.
  ASSERT_EQ(VarType::String, v.vt());
  const std::u16string_view s = v.str();
  // The three accented letters count as one unit each. Read as two characters each, they would
  // make the length 174.
  EXPECT_EQ(171u, s.size());
  EXPECT_EQ(expected, s);
  EXPECT_EQ(0u, s.find(u"i#"));
  // One separator follows "autre", two stand together before "Veuillez" and one follows
  // "procéder".
  EXPECT_EQ(4, std::count(s.begin(), s.end(), u'@'));
  // The first and the last double separator are at the same place, so there is just one. Three in
  // a row would also fail, since the two searches would then differ by one.
  EXPECT_EQ(s.find(u"@@"), s.rfind(u"@@"));
  // The at signs stay in the stored value as they are; none has been replaced by a line break.
  EXPECT_EQ(String::npos, s.find_first_of(u"\r\n"));
}

// Member counts per class, and the shape every constant class's interface has: a Get then a Let per
// member under one dispatch identifier, numbered from 0x40030000 without gaps.
TEST(ShellAccountingCommercialConstants, InterfaceShape) {
  // Each row gives the number of properties and the name of the last one, which together pin down
  // the end of the numbering.
  const struct {
    std::u16string_view cls;
    size_t properties;
    std::u16string_view last;
  } cases[] = {
      {u"MORIEL", 28, u"PC_RES_BMP_CEE_32"},
      {u"Compta7_8", 34, u"PC_Journal_Treso"},
      {u"CmpLien", 33, u"Op_Ferme"},
      {u"TransfertCpt", 60, u"G_CMP_SCADOR"},
      {u"ServeurComptabilite", 4, u"HLP_FIN"},
      {u"BL", 21, u"BL_SUIV_DOC"},
      {u"DevFac", 6, u"TYPE_LIB_E"},
      {u"TexteStandard", 9, u"TXTSTD_TYPE_FACTURE_SOUSTRAITANT"},
      {u"Liste", 13, u"PC_STYLELISTE_SELECTCONSOSIMPLE"},
      {u"MajGlob", 9, u"PC_FMG_TraiteID"},
      {u"RubSupSpec", 9, u"PC_Ico_Plus"},
      {u"Pseudo", 3, u"G_BTL_Valide"},
      {u"ActionSommeil", 3, u"DROIT_ELEMENTIMP"},
      {u"IntegrationDefautCls", 2, u"Vers1"},
      {u"EdExterne", 1, u"MI_EXTERNE"},
      {u"PayeLien", 7, u"PC_NomPayeENT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8(c.cls));
    const ClassInfo* info = findClass(c.cls);
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(ClassKind::Global, info->kind);
    const Members& m = *info->members;
    // MORIEL is the one class in this table with a method, so its list has one entry more than its
    // property pairs.
    const size_t methods = c.cls == u"MORIEL" ? 1 : 0;
    // For MORIEL this is 2 * 28 + 1 = 57 entries. The loop below indexes the list without a
    // further check, so a wrong size has to stop the test.
    ASSERT_EQ(2 * c.properties + methods, m.size());
    for (size_t i = 0; i < c.properties; ++i) {
      // Property i takes the entries 2 * i and 2 * i + 1, the Get before the Let.
      const FuncDesc& get = m[2 * i];
      const FuncDesc& let = m[2 * i + 1];
      EXPECT_EQ(InvokeKind::Get, get.kind);
      EXPECT_EQ(InvokeKind::Let, let.kind);
      EXPECT_EQ(get.name, let.name);
      EXPECT_EQ(0x40030000 + static_cast<int32_t>(i), get.dispid) << get.name;
      EXPECT_EQ(get.dispid, let.dispid) << get.name;
    }
    const auto obj = create(c.cls);
    // Counting starts at 0, so the last identifier is one less than the number of properties: 28
    // in MORIEL give 0x4003001B, and the single one in EdExterne gives 0x40030000.
    EXPECT_EQ(0x40030000 + static_cast<int32_t>(c.properties) - 1, obj->GetIDsOfNames(c.last));
  }
}

// Checks the description of the method that clients see, without calling it.
TEST(ShellAccountingCommercialConstants, RefreshStdLabelIsTheMethodAfterTheMembers) {
  const Members& m = *findClass(u"MORIEL")->members;
  const FuncDesc& f = m.back();
  EXPECT_EQ("RefreshStdLabel", f.name);
  EXPECT_EQ(InvokeKind::Method, f.kind);
  // Methods are numbered from a different base than properties, so adding a property does not move
  // this identifier.
  EXPECT_EQ(0x60030000, f.dispid);
  // An Empty return type means that the method gives no result.
  EXPECT_EQ(VarType::Empty, f.type.vt);
  // The parameter list must have its one entry before params[0] is read.
  ASSERT_EQ(1u, f.params.size());
  EXPECT_EQ("ctl", f.params[0].name);
  EXPECT_EQ(VarType::Object, f.params[0].type.vt);
  EXPECT_TRUE(f.params[0].byref);
  EXPECT_FALSE(f.params[0].optional);
  // The name is given in lower case on purpose, as member lookup ignores case.
  EXPECT_EQ(0x60030000, create(u"MORIEL")->GetIDsOfNames(u"refreshstdlabel"));
}

// A Let changes that object only: a new object and another client's predeclared instance keep the
// initial value.
TEST(ShellAccountingCommercialConstants, LetChangesOneObjectOnly) {
  // value is what gets written, initial what an untouched object must still return. For the long
  // backup message, initial is read from a new object while the table is built, before any Let
  // runs.
  const struct {
    std::u16string_view cls;
    std::u16string_view member;
    Variant value;
    Variant initial;
  } cases[] = {
      {u"MORIEL", u"MIM_APPLYTOSUBMENUS", Variant(int32_t{7}), Variant(int32_t{-2147483647 - 1})},
      {u"MORIEL", u"P_MessageSauv", Variant(u""), create(u"MORIEL")->get(u"P_MessageSauv")},
      {u"TransfertCpt", u"B_IDPiece", Variant(u"26"), Variant(u"25")},
      {u"DevFac", u"TYPE_LIB_O", Variant(u"O"), Variant(u"\u00d6")},
      {u"MajGlob", u"PC_FMG_Activate", Variant(int16_t{12}), Variant(int16_t{-2})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(label(c.cls, c.member));
    const auto a = create(c.cls);
    a->let(c.member, c.value);
    EXPECT_SAME_VALUE(c.value, a->get(c.member));
    EXPECT_SAME_VALUE(c.initial, create(c.cls)->get(c.member));

    // New clients for each row, so no earlier write can be left in their predeclared instances.
    // Both are alive while the first one is written to.
    ClientContext first;
    ClientContext second;
    first.global(c.cls)->let(c.member, c.value);
    // Asking for the instance a second time shows that the client keeps one object and that the
    // write went into it.
    EXPECT_SAME_VALUE(c.value, first.global(c.cls)->get(c.member));
    EXPECT_SAME_VALUE(c.initial, second.global(c.cls)->get(c.member));
  }
}

TEST(ShellAccountingCommercialConstants, LetCoercesToTheMemberType) {
  const auto o = create(u"TransfertCpt");
  // Text that reads as a number is converted to the Integer type of the member: "42" is stored as
  // 42.
  o->let(u"B_FIN", Variant(u"42"));
  EXPECT_SAME_VALUE(Variant(int16_t{42}), o->get(u"B_FIN"));
  // The other direction: the Integer 30 becomes the text "30", because the member is a String.
  o->let(u"B_IDPiece", Variant(int16_t{30}));
  EXPECT_SAME_VALUE(Variant(u"30"), o->get(u"B_IDPiece"));

  EXPECT_EQ(err::TypeMismatch, errorOf([&] { o->let(u"B_FIN", Variant(u"vingt")); }));
  // The member still holds 42, the last accepted value; a refused Let neither clears it nor
  // returns it to the initial 23.
  EXPECT_SAME_VALUE(Variant(int16_t{42}), o->get(u"B_FIN"));
  // An Integer holds at most 32767, so 40000 is a number of the right kind but out of range, which
  // is a different error from the one for "vingt".
  EXPECT_EQ(err::Overflow, errorOf([&] { o->let(u"B_FIN", Variant(int32_t{40000})); }));
  EXPECT_SAME_VALUE(Variant(int16_t{42}), o->get(u"B_FIN"));
}

// The descriptors take their first field from these flags when the object is created. If they were
// built at each read, the two texts below would start with 5 and -3.
TEST(ShellAccountingCommercialConstants, ButtonDescriptorsAreNotRebuiltByALetOfTheirFlag) {
  const auto o = create(u"Compta7_8");
  o->let(u"G_BTL_ESC_FERMER", Variant(int16_t{5}));
  o->let(u"G_BTL_ENT_FERMER", Variant(int16_t{-3}));
  EXPECT_SAME_VALUE(Variant(u"1,&Fermer,Ech,27"), o->get(u"LS_Bt_Fermer_Recherche"));
  EXPECT_SAME_VALUE(Variant(u"0,&Valider,Ent,13"), o->get(u"LS_Bt_Valider_Recherche"));

  // The typed API sees the same members.
  Compta7_8 c;
  // In the typed class the flag is a plain field, and writing to it leaves the finished descriptor
  // unchanged as well.
  c.G_BTL_ESC_FERMER = 9;
  EXPECT_EQ(u"1,&Fermer,Ech,27", c.LS_Bt_Fermer_Recherche);
}

// The four parts are joined by commas without blanks. A negative flag keeps its sign, and the
// ampersand and the accent of the caption pass through unchanged.
TEST(ShellAccountingCommercialConstants, ButtonDescriptorFormat) {
  EXPECT_EQ(u"1,&Fermer,Ech,27", buttonDescriptor(1, u"&Fermer", u"Ech", 27));
  EXPECT_EQ(u"-12,&Cr\u00e9er,Ins,45", buttonDescriptor(-12, u"&Cr\u00e9er", u"Ins", 45));
}

// A stand-in for a form's label: an object of the runtime with a Refresh method of its own.
class TestLabel : public Object {
 public:
  // Counts the calls, failed ones included.
  int refreshes = 0;
  // When set, the next Refresh throws after it has been counted.
  bool fail = false;

  // Both tables are static because the class information is handed out by reference and points to
  // the member list, so they have to outlive the call. The list comes first since info takes its
  // address.
  const ClassInfo& classInfo() const override {
    static const Members members = {
        FuncDesc{"Refresh", InvokeKind::Method, 0x60030000, types::Void, {}, &refresh},
    };
    static const ClassInfo info{"TestLabel", ClassKind::Data, Guid{}, Guid{}, &members, nullptr,
                                &typeid(TestLabel)};
    return info;
  }

 private:
  // A static function, because the member table stores a plain function pointer. The downcast
  // holds because only the table of this class refers to it.
  static Variant refresh(Object& o, std::span<Variant> args) {
    auto& self = static_cast<TestLabel&>(o);
    // Counted before the possible throw, so a test can also see that a failing Refresh was called.
    ++self.refreshes;
    // ADD_FAILURE lets the function go on, whereas the ASSERT macros return without a value and
    // cannot be used in a function that returns a Variant.
    if (!args.empty()) ADD_FAILURE() << "Refresh called with arguments";
    if (self.fail) throw AutomationError(31001, "Label unavailable");
    // A result that cannot be missed, so the test can show that RefreshStdLabel does not pass it
    // on.
    return Variant(int32_t{99});
  }
};

TEST(ShellAccountingCommercialConstants, RefreshStdLabelCallsRefreshOnce) {
  const auto moriel = create(u"MORIEL");
  // Held by its own type so that the counter can be read. The Variant below refers to the same
  // object.
  const auto label = std::make_shared<TestLabel>();

  // The arguments are in a named list because the test looks at them again after the call.
  std::vector<Variant> args{Variant(label)};
  const Variant result = moriel->Invoke(0x60030000, InvokeKind::Method, args);
  EXPECT_EQ(1, label->refreshes);
  // Refresh returned 99, yet the caller gets Empty.
  EXPECT_TRUE(result.isEmpty());
  // The by-reference argument still holds the same object afterwards.
  ASSERT_TRUE(args[0].isObject());
  // Comparing shared pointers compares addresses, so this proves that it is the same object and
  // not an equal one.
  EXPECT_EQ(label, std::static_pointer_cast<TestLabel>(args[0].object()));

  MORIEL typed;
  typed.RefreshStdLabel(label);
  // The late-bound call and the typed call each refreshed the same label once, which makes two.
  EXPECT_EQ(2, label->refreshes);
}

TEST(ShellAccountingCommercialConstants, RefreshStdLabelErrors) {
  const auto moriel = create(u"MORIEL");
  // Two different ways of having no object are refused alike: an object reference that points to
  // nothing, and on the next line a Variant that holds no value at all.
  EXPECT_EQ(err::ObjectRequired, errorOf([&] { moriel->call(u"RefreshStdLabel", {Variant::nothing()}); }));
  EXPECT_EQ(err::ObjectRequired, errorOf([&] { moriel->call(u"RefreshStdLabel", {Variant{}}); }));
  // The typed method makes the same check on a null pointer.
  EXPECT_EQ(err::ObjectRequired, errorOf([&] { MORIEL().RefreshStdLabel(nullptr); }));
  // A catalogue object that has no Refresh.
  EXPECT_EQ(err::NoSuchMember, errorOf([&] { moriel->call(u"RefreshStdLabel", {Variant(create(u"BL"))}); }));
}

TEST(ShellAccountingCommercialConstants, RefreshStdLabelPassesRefreshErrorsThrough) {
  const auto label = std::make_shared<TestLabel>();
  label->fail = true;
  // Written as try and catch because the description is checked along with the number, while
  // errorOf is used for the number alone.
  try {
    create(u"MORIEL")->call(u"RefreshStdLabel", {Variant(label)});
    // Reached only if the call did not throw. FAIL leaves the test at once, so the count below is
    // not checked in that case.
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    // The number and the text are those thrown by the label; the method neither replaces nor wraps
    // the error.
    EXPECT_EQ(31001, e.number());
    EXPECT_STREQ("Label unavailable", e.description());
  }
  // One call only: the method does not try again after an error.
  EXPECT_EQ(1, label->refreshes);
}

}  // namespace
}  // namespace MorielCommuns14

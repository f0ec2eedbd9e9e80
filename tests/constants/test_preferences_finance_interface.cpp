// Preferences keys, finance codes and the interface / window-message sets, read the way clients read
// them: create by programmatic identifier, then Get and Let by name.
//
// Expected texts are written with \u escapes so that a wrong source encoding of the library cannot
// agree with a wrong expectation.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <morielcommuns14/Quotaris.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/object.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/typelib.h>
#include <morielcommuns14/variant.h>

#include "support/error_of.h"

namespace MorielCommuns14 {
namespace {

using mc14test::errorOf;

// Each call goes through the programmatic identifier lookup and gives a new object in its initial
// state. The Let tests depend on this: they compare a changed object with one created afterwards.
ObjectRef create(const String& className) { return CreateObject(u"MorielCommuns14." + className); }

// Failure messages go to narrow streams, so names and texts are turned into UTF-8 first. A
// char16_t pointer from the tables below converts to String at the call.
std::string show(const String& s) { return toUtf8(s); }

// One row names a class, a member and a value. The constructor argument fixes the subtype of the
// value: int16_t gives an Integer, int32_t a Long, double a Double. LetChangesThatObjectOnly uses
// the same type, but there expected is the value to write, not the initial one.
struct ValueCase {
  const char16_t* cls;
  const char16_t* member;
  Variant expected;
};

// The values that are easy to get wrong: accents, blanks, empties, Integer against Long against Double,
// keys that break their pattern, codes that share a letter.
const std::vector<ValueCase>& valueCases() {
  // Built at the first call and kept for the rest of the run, so the returned reference stays
  // valid. The MD5 rows show why the subtype matters: 2147483647 is the largest Long, while
  // 4294967296 is beyond it and can only be held as a Double.
  static const std::vector<ValueCase> cases = {
      {u"Preferences", u"PC_PREF_GEN_PROFIL_EDT", Variant(u"GENPRO01")},
      {u"Preferences", u"PC_PREF_GEN_DEC_MONTANT", Variant(u"GENDEC03")},
      {u"Preferences", u"PC_PREF_GEN_DEC_METRE", Variant(u"GENDEC05")},
      {u"Preferences", u"PC_PREF_CHA_SUI_GESTION", Variant(u"CHASUIV01")},
      {u"Preferences", u"PC_PREF_CHA_SUIMO_JOURFINSEMAINE", Variant(u"CHASUIMO01")},
      {u"Preferences", u"PC_PREF_VEN_GEN_SAISIESEMIAUTOHEURE", Variant(u"VENGEN12")},
      {u"Preferences", u"PC_PREF_VEN_FAC_MODECALCULACOMPTE", Variant(u"VENFAC03")},
      {u"Preferences", u"PC_PREF_STO_SORTIETRAVAUX", Variant(u"STOCK05")},
      {u"Preferences", u"PC_MODESAUVEGARDE_ACTIFSANSCONFIRM", Variant(u"S")},
      {u"Preferences", u"PC_PREF_INTERF_EDISYS", Variant(u"EDISYS1")},
      {u"Preferences", u"PC_PREF_INTERF_CEE_ARTICLE", Variant(u"CEE01")},
      {u"Preferences", u"C_CONFIRMATION", Variant(u"C")},

      {u"FinancierMoriel", u"PC_ExeFinanPME", Variant(u"DUVAVODO")},
      {u"FinancierMoriel", u"PC_MVT_AVOIRCLI_FINANC", Variant(u"nC")},
      {u"FinancierMoriel", u"PC_MVT_AVOIRFOU_FINANC", Variant(u"nF")},
      {u"FinancierMoriel", u"PC_MVT_RELEVECPT", Variant(u"RO")},
      {u"FinancierMoriel", u"G_BT_NUL", Variant(int16_t{-1})},
      {u"FinancierMoriel", u"PC_MULTI_MODEP_PC",
       Variant(u"&Ch\u00E8que;Carte &Bancaire;&Esp\u00E8ces;&Pr\u00E9l\u00E8vement;&Virement")},
      {u"FinancierMoriel", u"P_MULTI_MODEP",
       Variant(u"&Ch\u00E8que;Carte &Bancaire;&Esp\u00E8ces;&Pr\u00E9l\u00E8vement;&Virement;"
               u"&L.C.R.;L.C.&R. papier;&Traite")},
      {u"FinancierMoriel", u"P_MULTI_TYPEP",
       Variant(u"&Comptant;&Net;Net &Le;Fin de &D\u00E9cade;&Fin de Mois;Fin de &Mois Le;F&in de Mois \u00E0")},
      {u"FinancierMoriel", u"P_MULTI_TYPEE", Variant(u"&Pertes et profits;&Escompte;Ecart &Conversion;&Autre")},
      {u"FinancierMoriel", u"P_TYPEE_AUTRE", Variant(u"A")},

      {u"FinMoisPublics", u"FM_TACHE_TRANSCMP", Variant(u"Transfert Compta")},
      {u"FinMoisPublics", u"G_LISTR_JOUCPT", Variant(u"CPTJOURNA")},
      {u"FinMoisPublics", u"G_ECH_NUMCPT", Variant(u"1")},
      {u"FinMoisPublics", u"G_ECH_NUMRET", Variant(u"4")},

      {u"ClsRglBas", u"G_CLS_MODIF", Variant(int16_t{0})},
      {u"ClsRglBas", u"G_MAJ_ANNULE", Variant(int16_t{1})},
      {u"ClsRglBas", u"G_PROVFIC_FAC", Variant(u"F")},
      {u"ClsRglBas", u"G_PROVFIC_ACOMPTE", Variant(u"F")},
      {u"ClsRglBas", u"G_CLS_LIRE", Variant(int16_t{0})},

      {u"Acompte", u"G_JustifCpt_Droite", Variant(u"D")},

      {u"GestionEuro", u"C_DateDebutEuro", Variant(u"01/01/1999")},
      {u"GestionEuro", u"C_DateFinFranc", Variant(u"01/01/2002")},
      {u"GestionEuro", u"Pc_LibFranc", Variant(u"FrF")},
      {u"GestionEuro", u"Pc_LibEuro", Variant(u"")},

      {u"Travest", u"PC_IndexBt_Pref", Variant(int16_t{153})},
      {u"Travest", u"G_BTL_DEPLAC", Variant(int16_t{-1})},
      {u"Travest", u"G_BTL_F2", Variant(int16_t{1})},
      {u"Travest", u"G_BTL_INS", Variant(int16_t{1})},
      {u"Travest", u"G_BTL_MODGLOB", Variant(int16_t{8})},
      {u"Travest", u"LS_Bt_Cr\u00E9er", Variant(u"1,&Cr\u00E9er,Ins,45")},

      {u"MenuIconeMORIEL", u"SECTION_ICONE", Variant(u"Barre Icone")},
      {u"MenuIconeMORIEL", u"ENTREE_Taille", Variant(u" Grande Icone")},
      {u"MenuIconeMORIEL", u"ENTREE_ETIQUETTE", Variant(u" Etiquette Icone")},
      {u"MenuIconeMORIEL", u"ENTREE_AFFICHAGE", Variant(u" Affiche Barre")},
      {u"MenuIconeMORIEL", u"C_FondIcone", Variant(int16_t{1})},

      {u"Multi", u"EM_GETSEL", Variant(int32_t{0xB0})},
      {u"Multi", u"EM_LINEFROMCHAR", Variant(int32_t{0xC9})},

      {u"Entrepreneur", u"EM_SETTARGETDEVICE", Variant(int16_t{0x448})},
      {u"Entrepreneur", u"EM_FORMATRANGE", Variant(int16_t{0x439})},
      {u"Entrepreneur", u"EM_DISPLAYBAND", Variant(int16_t{0x433})},
      {u"Entrepreneur", u"EM_EXSETSEL", Variant(int16_t{0x437})},

      {u"Comm_OLE", u"PC_REG_APP_KEYS", Variant(u"")},
      {u"Comm_OLE", u"PC_SECTION_APPCLI_V5", Variant(u"AppClientV5")},
      {u"Comm_OLE", u"PC_EDITEUR_ZIVEDEDOROR", Variant(u"ZIVEDEDOROR")},
      {u"Comm_OLE", u"PC_REG_APP_PATH", Variant(u"SOFTWARE\\MORIEL\\DORNOLE\\")},

      {u"Quotaris", u"C_BtpCD", Variant(u"Mode CD")},
      {u"Quotaris", u"C_BtpIDEdit", Variant(u"KRN10")},
      {u"Quotaris", u"C_BtpNomLog", Variant(u"CORVANDE")},

      {u"MD5", u"OFFSET_4", Variant(4294967296.0)},
      {u"MD5", u"MAXINT_4", Variant(int32_t{2147483647})},
      {u"MD5", u"S11", Variant(int16_t{7})},
      {u"MD5", u"S24", Variant(int16_t{20})},
      {u"MD5", u"S44", Variant(int16_t{21})},
  };
  return cases;
}

TEST(PrefsFinanceInterfaceConstants, ValuesAndSubtypesOnANewObject) {
  for (const auto& c : valueCases()) {
    SCOPED_TRACE(show(c.cls) + "." + show(c.member));
    // A fresh object per row keeps the rows independent of each other.
    ObjectRef o = create(c.cls);
    Variant v = o->get(c.member);
    // The subtype has its own check, so a failure tells a wrong kind (a Long where an Integer is
    // due) from a wrong value.
    EXPECT_EQ(c.expected.vt(), v.vt());
    EXPECT_EQ(c.expected, v);
  }
}

TEST(PrefsFinanceInterfaceConstants, AccentedTextKeepsItsCodePoints) {
  ObjectRef travest = create(u"Travest");
  // The text is copied into a String so that it does not depend on the life of the Variant that
  // get returned.
  const String bt(travest->get(u"LS_Bt_Cr\u00E9er").str());
  // The 15 units are those of "1,&Créer,Ins,45". If the two UTF-8 bytes of the accented letter had
  // been read as two characters, or the accent stored as a separate combining mark, there would be
  // 16. The size must hold before bt[5] is read.
  ASSERT_EQ(15u, bt.size());  // one UTF-16 unit for the accented letter
  // Units 0 to 4 are '1', ',', '&', 'C' and 'r', so the accented letter is at index 5.
  EXPECT_EQ(char16_t{0x00E9}, bt[5]);

  // The accented member name is found whatever the case of its letters, the accent included.
  EXPECT_EQ(travest->GetIDsOfNames(u"LS_Bt_Cr\u00E9er"), travest->GetIDsOfNames(u"ls_bt_CR\u00C9ER"));

  // This text ends in an accented letter, so a cut or a bad conversion at its very end shows in
  // the last unit.
  const String typep(create(u"FinancierMoriel")->get(u"P_MULTI_TYPEP").str());
  EXPECT_EQ(char16_t{0x00E0}, typep.back());
  // U+FFFD is what a decoder puts in place of bytes it cannot read, for example Latin-1 accents
  // taken as UTF-8.
  EXPECT_EQ(String::npos, typep.find(u'\uFFFD'));
}

// Pairs a member with the identifier it must have. The number is written out in each row rather
// than computed, so the table does not repeat the numbering rule it checks.
struct DispidCase {
  const char16_t* cls;
  const char16_t* member;
  int32_t dispid;
};

// Checks both directions, name to identifier and identifier to value. Where the numbering has no
// gap, the low part is the position counted from 0: C_CONFIRMATION has 0x4B, which is 75, the last
// of the 76 properties of Preferences.
TEST(PrefsFinanceInterfaceConstants, DispatchIdentifiers) {
  const std::vector<DispidCase> cases = {
      // Declaration order, not the order of the keys.
      {u"Preferences", u"PC_PREF_GEN_PROFIL_EDT", 0x40030000},
      {u"Preferences", u"PC_PREF_VEN_DEV_JOURSRELANCE", 0x4003002E},
      {u"Preferences", u"PC_PREF_VEN_FAC_RG", 0x40030036},
      {u"Preferences", u"C_CONFIRMATION", 0x4003004B},
      {u"FinancierMoriel", u"G_BT_NUL", 0x4003001C},
      {u"FinancierMoriel", u"P_TYPEE_AUTRE", 0x40030036},
      {u"ClsRglBas", u"G_CLS_LIRE", 0x4003000E},
      {u"Travest", u"LS_Bt_Cr\u00E9er", 0x4003000D},
      {u"MD5", u"S44", 0x40030011},
      // The two sets whose numbering has gaps.
      {u"Entrepreneur", u"EM_SETTARGETDEVICE", 0x40030001},
      {u"Entrepreneur", u"EM_EXSETSEL", 0x40030004},
      {u"Comm_OLE", u"PC_REG_APP_KEYS", 0x40030000},
      {u"Comm_OLE", u"PC_MAITRE", 0x40030003},
      {u"Comm_OLE", u"PC_GAMME_TOUTE", 0x4003000A},
      {u"Comm_OLE", u"PC_EDITEUR_MORIEL", 0x4003000E},
      {u"Comm_OLE", u"PC_REG_APP_PATH", 0x40030010},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.cls) + "." + show(c.member));
    ObjectRef o = create(c.cls);
    EXPECT_EQ(c.dispid, o->GetIDsOfNames(c.member));
    // The identifier reaches the member it names.
    std::vector<Variant> none;
    // A property Get takes no arguments, hence the empty list. Reading by name and reading by
    // number must give the same value.
    EXPECT_EQ(o->get(c.member), o->Invoke(c.dispid, InvokeKind::Get, none));
  }
}

// A skipped number must be refused. If identifiers were turned into table positions by plain
// subtraction, these calls would reach some other member instead of failing.
TEST(PrefsFinanceInterfaceConstants, IdentifiersInTheGapsReachNothing) {
  ObjectRef ole = create(u"Comm_OLE");
  // Six numbers lie between PC_MAITRE at 0x40030003 and PC_GAMME_TOUTE at 0x4003000A. Both ends of
  // the range are included.
  for (int32_t id = 0x40030004; id <= 0x40030009; ++id) {
    std::vector<Variant> none;
    // The lambda delays the call, so that errorOf can run it and hand back the error as a number
    // to compare. The identifier is printed in hexadecimal to match the tables.
    EXPECT_EQ(err::NoSuchMember, errorOf([&] { ole->Invoke(id, InvokeKind::Get, none); })) << std::hex << id;
  }
  ObjectRef rich = create(u"Entrepreneur");
  std::vector<Variant> none;
  // Numbering starts at 0x40030001 in this class, so the usual first identifier lies just below
  // its range.
  EXPECT_EQ(err::NoSuchMember, errorOf([&] { rich->Invoke(0x40030000, InvokeKind::Get, none); }));
}

// Every member present, each a Get then a Let, in the counts of the catalogue.
TEST(PrefsFinanceInterfaceConstants, EachClassHasAllItsProperties) {
  // The numbers count properties, not entries of the member list: each property takes two entries
  // there.
  const std::vector<std::pair<const char16_t*, size_t>> counts = {
      {u"Acompte", 2},  {u"Travest", 14},         {u"Quotaris", 5},        {u"ClsRglBas", 15},
      {u"Comm_OLE", 11}, {u"FinancierMoriel", 55}, {u"FinMoisPublics", 19}, {u"GestionEuro", 7},
      {u"MD5", 18},     {u"MenuIconeMORIEL", 8},  {u"Multi", 5},           {u"Entrepreneur", 4},
      {u"Preferences", 76},
  };
  for (const auto& [cls, n] : counts) {
    SCOPED_TRACE(show(cls));
    // The object created here is gone at the end of the statement. The reference stays usable only
    // because the member list is reached through a pointer in the class information and is not
    // part of the object.
    const Members& m = *create(cls)->classInfo().members;
    // Eighteen properties in MD5 make 36 entries. This has to be an ASSERT: the loop reads m[i +
    // 1], which would run past the end of a list of odd length.
    ASSERT_EQ(2 * n, m.size());
    for (size_t i = 0; i < m.size(); i += 2) {
      EXPECT_EQ(InvokeKind::Get, m[i].kind);
      EXPECT_EQ(InvokeKind::Let, m[i + 1].kind);
      // A Get and its Let are two entries for one property, so they agree in name and identifier
      // and differ only in kind.
      EXPECT_EQ(m[i].name, m[i + 1].name);
      EXPECT_EQ(m[i].dispid, m[i + 1].dispid);
    }
  }
}

// Counts the matching members and collects their values in a set. Two members with the same key
// would make the set smaller than the count.
TEST(PrefsFinanceInterfaceConstants, PreferenceKeysAreSeventyAndDistinct) {
  ObjectRef prefs = create(u"Preferences");
  std::set<String> keys;
  size_t count = 0;
  for (const FuncDesc& f : *prefs->classInfo().members) {
    // Lets are skipped so that each property counts once. The prefix leaves out six of the 76
    // properties, among them C_CONFIRMATION and PC_MODESAUVEGARDE_ACTIFSANSCONFIRM.
    if (f.kind != InvokeKind::Get || !f.name.starts_with("PC_PREF_")) continue;
    ++count;
    keys.emplace(prefs->get(fromUtf8(f.name)).str());
  }
  EXPECT_EQ(70u, count);
  EXPECT_EQ(70u, keys.size());
  // The numbering of these keys has a hole: PC_PREF_GEN_DEC_MONTANT holds GENDEC03 and
  // PC_PREF_GEN_DEC_METRE holds GENDEC05. A renumbering that closed it would be caught here.
  EXPECT_EQ(0u, keys.count(u"GENDEC04"));
}

// Each one-letter code is the access key of its caption, in upper case, in the order of the captions.
TEST(PrefsFinanceInterfaceConstants, PaymentCodesMatchTheAccessKeysOfTheirCaptions) {
  // Both fields hold member names, not texts. Codes are matched to captions by position, so their
  // order has to follow the caption list.
  struct Group {
    const char16_t* captions;
    std::vector<const char16_t*> codes;
  };
  const std::vector<Group> groups = {
      {u"P_MULTI_MODEP",
       {u"P_MODEP_CHEQUE", u"P_MODEP_CB", u"P_MODEP_ESPECE", u"P_MODEP_PRE", u"P_MODEP_VIR", u"P_MODEP_LCR",
        u"P_MODEP_LCRTRAITE", u"P_MODEP_TRAITE"}},
      {u"P_MULTI_MODEP_TOUT", {u"P_MODEP_TOUT"}},
      {u"P_MULTI_TYPEP",
       {u"P_TYPEP_PC", u"P_TYPEP_NET", u"P_TYPEP_NL", u"P_TYPEP_FD", u"P_TYPEP_FM", u"P_TYPEP_FL", u"P_TYPEP_FMA"}},
      {u"P_MULTI_TYPEE", {u"P_TYPEE_PP", u"P_TYPEE_ESC", u"P_TYPEE_CONV", u"P_TYPEE_AUTRE"}},
  };
  ObjectRef fin = create(u"FinancierMoriel");
  for (const auto& g : groups) {
    SCOPED_TRACE(show(g.captions));
    const String text(fin->get(g.captions).str());
    std::vector<String> keys;
    size_t start = 0;
    // Cuts the text at each semicolon and keeps the letter after the ampersand of each piece. For
    // P_MULTI_TYPEP the seven pieces give C, N, L, D, F, M and I, the last one from "F&in de
    // Mois".
    while (true) {
      size_t end = text.find(u';', start);
      // The last caption has no semicolon after it, so end is npos and the piece runs to the end
      // of the text.
      String caption = text.substr(start, end == String::npos ? String::npos : end - start);
      size_t amp = caption.find(u'&');
      // This must stop the test: npos + 1 wraps to 0, so the next check would pass for a caption
      // without an ampersand and its first letter would be taken as the key.
      ASSERT_NE(String::npos, amp) << show(caption);
      // An ampersand at the very end has no letter after it.
      ASSERT_LT(amp + 1, caption.size());
      // toupper is defined only for values that fit an unsigned char, so the access keys have to
      // be plain letters such as the 'i' that becomes 'I' here.
      keys.push_back(String(1, static_cast<char16_t>(std::toupper(static_cast<int>(caption[amp + 1])))));
      if (end == String::npos) break;
      start = end + 1;
    }
    // Equal lengths are required before both lists are read with the same index.
    ASSERT_EQ(g.codes.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], fin->get(g.codes[i]).str()) << show(g.codes[i]);
  }
}

// After a write, three objects are read: the one written to, a newly created one and the client's
// predeclared one. Only the first may show the new value.
TEST(PrefsFinanceInterfaceConstants, LetChangesThatObjectOnly) {
  const std::vector<ValueCase> lets = {
      {u"Preferences", u"C_OUI", Variant(u"Y")},
      {u"FinancierMoriel", u"G_BT_NUL", Variant(int16_t{4})},
      {u"ClsRglBas", u"G_CLS_LIRE", Variant(int16_t{9})},
      {u"GestionEuro", u"Pc_LibEuro", Variant(u"EUR")},
      {u"Travest", u"LS_Bt_Cr\u00E9er", Variant(u"0,&Ajouter,Ins,45")},
      {u"MenuIconeMORIEL", u"ENTREE_Taille", Variant(u"Grande Icone")},
      {u"Comm_OLE", u"PC_REG_APP_PATH", Variant(u"SOFTWARE\\Autre\\")},
      {u"Quotaris", u"C_BtpCleEdit", Variant(u"0000000000000000")},
      {u"MD5", u"OFFSET_4", Variant(1.5)},
  };
  // One client serves all rows, because its predeclared instances are read here and never written.
  ClientContext client;
  for (const auto& c : lets) {
    SCOPED_TRACE(show(c.cls) + "." + show(c.member));
    ObjectRef first = create(c.cls);
    // Read before the Let, so the later comparisons use the value the library really starts with.
    const Variant original = first->get(c.member);
    // If the new value equalled the old one, the checks below would pass even for a Let without
    // effect.
    ASSERT_NE(original, c.expected);
    first->let(c.member, c.expected);
    EXPECT_EQ(c.expected, first->get(c.member));
    EXPECT_EQ(original, create(c.cls)->get(c.member));
    EXPECT_EQ(original, client.global(c.cls)->get(c.member));
  }
}

// Two clients are alive at the same time, and a write through one must not show in the other.
TEST(PrefsFinanceInterfaceConstants, GlobalInstancesBelongToTheirClient) {
  ClientContext a;
  ClientContext b;
  a.global(u"MenuIconeMORIEL")->let(u"SECTION_ICONE", Variant(u"Autre"));
  // The instance is asked for again, which shows that a client gets the same object at each
  // request and not a new one.
  EXPECT_EQ(Variant(u"Autre"), a.global(u"MenuIconeMORIEL")->get(u"SECTION_ICONE"));
  EXPECT_EQ(Variant(u"Barre Icone"), b.global(u"MenuIconeMORIEL")->get(u"SECTION_ICONE"));
}

// Members built from others are built once, at creation.
TEST(PrefsFinanceInterfaceConstants, BuiltMembersAreNotRebuiltByALet) {
  ObjectRef travest = create(u"Travest");
  // The descriptor starts with 1, the initial value of G_BTL_INS. It must still start with 1 after
  // the flag has become 7.
  travest->let(u"G_BTL_INS", Variant(int16_t{7}));
  travest->let(u"PC_IndexBt_Insere", Variant(int16_t{0}));
  EXPECT_EQ(Variant(u"1,&Cr\u00E9er,Ins,45"), travest->get(u"LS_Bt_Cr\u00E9er"));

  ObjectRef fin = create(u"FinancierMoriel");
  // The first five captions of this text are those of PC_MULTI_MODEP_PC. The whole is kept before
  // its parts are changed, so the last check compares against the untouched text.
  const Variant all = fin->get(u"P_MULTI_MODEP");
  fin->let(u"PC_MULTI_MODEP_PC", Variant(u"&Autre"));
  fin->let(u"PC_MULTI_MODEP_EFFET", Variant(u""));
  EXPECT_EQ(all, fin->get(u"P_MULTI_MODEP"));
}

TEST(PrefsFinanceInterfaceConstants, LetCoercesToTheMemberType) {
  ObjectRef md5 = create(u"MD5");
  // A Long written to a Double member is stored as a Double: 12 comes back as 12.0.
  md5->let(u"OFFSET_4", Variant(int32_t{12}));
  EXPECT_EQ(Variant(12.0), md5->get(u"OFFSET_4"));
  EXPECT_EQ(err::TypeMismatch, errorOf([&] { md5->let(u"S11", Variant(u"sept")); }));
  // A refused Let leaves the member as it was.
  EXPECT_EQ(Variant(int16_t{7}), md5->get(u"S11"));

  // The rich-edit numbers are Integers and the edit-control ones Longs.
  ObjectRef rich = create(u"Entrepreneur");
  // An Integer ends at 32767, so 70000 cannot be stored and must raise an error rather than be cut
  // to 16 bits.
  EXPECT_EQ(err::Overflow, errorOf([&] { rich->let(u"EM_EXSETSEL", Variant(int32_t{70000})); }));
  EXPECT_EQ(Variant(int16_t{1079}), rich->get(u"EM_EXSETSEL"));
  ObjectRef edit = create(u"Multi");
  // The same 70000 fits in a Long, so this write succeeds.
  edit->let(u"EM_GETSEL", Variant(int32_t{70000}));
  EXPECT_EQ(Variant(int32_t{70000}), edit->get(u"EM_GETSEL"));

  // Text members take any value unchanged, a number through its text.
  ObjectRef euro = create(u"GestionEuro");
  // The member keeps its String type: the Integer 1999 is stored as the four characters "1999".
  euro->let(u"C_DateDebutEuro", Variant(int16_t{1999}));
  EXPECT_EQ(Variant(u"1999"), euro->get(u"C_DateDebutEuro"));
}

// Checks the form of the key, then that the late-bound object, the typed class and the free
// function agree on it. The value itself is compared only in a build that defines the macro.
TEST(PrefsFinanceInterfaceConstants, PublisherKeyIsSixteenLowerCaseHexDigits) {
  const Variant key = create(u"Quotaris")->get(u"C_BtpCleEdit");
  ASSERT_EQ(VarType::String, key.vt());
  // This is a view of the text held by key, so key has to stay alive for as long as k is used.
  const std::u16string_view k = key.str();
  ASSERT_EQ(16u, k.size());
  for (char16_t c : k) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) << show(String(k));
  EXPECT_EQ(k, Quotaris().C_BtpCleEdit);
  EXPECT_EQ(k, btpPublisherKey());
#ifdef MC14_BTP_CLE_EDIT
  // The macro holds a narrow string, which is converted before it is compared with the UTF-16 key.
  EXPECT_EQ(fromUtf8(MC14_BTP_CLE_EDIT), k);
#endif
}

}  // namespace
}  // namespace MorielCommuns14

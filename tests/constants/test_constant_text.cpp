// Rules that every member of the 29 constant sets keeps, checked over all of them rather than a sample:
// the text of a value (where a slip in an accent, a blank or the source encoding shows) and the dispatch
// identifiers (where a slip in the member order shows).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <morielcommuns14/object.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/typelib.h>

namespace MorielCommuns14 {
namespace {

const std::vector<std::u16string_view> kConstantSets = {
    u"MORIEL",        u"Compta7_8",     u"CmpLien",         u"TransfertCpt",         u"ServeurComptabilite",
    u"BL",            u"DevFac",        u"TexteStandard",   u"Liste",                u"MajGlob",
    u"RubSupSpec",    u"Pseudo",        u"ActionSommeil",   u"IntegrationDefautCls", u"EdExterne",
    u"PayeLien",      u"Preferences",   u"FinancierMoriel", u"FinMoisPublics",       u"ClsRglBas",
    u"Acompte",       u"GestionEuro",   u"Travest",         u"MenuIconeMORIEL",      u"Multi",
    u"Entrepreneur",  u"Comm_OLE",      u"Quotaris",        u"MD5",
};

// The only values with characters beyond printable ASCII or with blanks at an end; their exact texts
// are checked in the value tables of the other suites.
const std::set<std::pair<std::u16string_view, std::string_view>> kDeliberate = {
    {u"MORIEL", "P_MessageSauv"},
    {u"DevFac", "TYPE_LIB_O"},
    {u"DevFac", "TYPE_LIB_SSO"},
    {u"TexteStandard", "TXTSTD_TYPE_BON_FOURNISSEUR"},
    {u"FinancierMoriel", "PC_MULTI_MODEP_PC"},
    {u"FinancierMoriel", "P_MULTI_MODEP"},
    {u"FinancierMoriel", "P_MULTI_TYPEP"},
    {u"Travest", "LS_Bt_Cr\xC3\xA9" "er"},
    {u"MenuIconeMORIEL", "ENTREE_Taille"},
    {u"MenuIconeMORIEL", "ENTREE_ETIQUETTE"},
    {u"MenuIconeMORIEL", "ENTREE_AFFICHAGE"},
};

bool plainAscii(const String& s) {
  for (char16_t c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

TEST(ConstantSets, OnlyTheDeliberateValuesLeavePlainText) {
  std::set<std::pair<std::u16string_view, std::string_view>> seen;
  for (const auto cls : kConstantSets) {
    const ClassInfo* info = findClass(cls);
    ASSERT_NE(nullptr, info) << toUtf8(cls);
    const ObjectRef o = CreateObject(u"MorielCommuns14." + String(cls));
    for (const FuncDesc& f : *info->members) {
      if (f.kind != InvokeKind::Get || f.type.vt != VarType::String) continue;
      SCOPED_TRACE(toUtf8(cls) + "." + std::string(f.name));
      const String v(o->get(fromUtf8(f.name)).str());
      if (kDeliberate.count({cls, f.name})) {
        seen.insert({cls, f.name});
        // Accented letters yes, but no replacement character, no C1 control, and none of the letters
        // that UTF-8 read as Latin-1 starts with.
        for (char16_t c : v) {
          EXPECT_TRUE(c >= 0x20 && c != 0xFFFD && !(c >= 0x7F && c <= 0x9F) && c != 0xC2 && c != 0xC3)
              << std::hex << static_cast<int>(c);
        }
        continue;
      }
      EXPECT_TRUE(plainAscii(v)) << toUtf8(v);
      if (v.empty()) continue;
      EXPECT_NE(u' ', v.front()) << '"' << toUtf8(v) << '"';
      EXPECT_NE(u' ', v.back()) << '"' << toUtf8(v) << '"';
      EXPECT_EQ(String::npos, v.find(u"  ")) << '"' << toUtf8(v) << '"';
    }
  }
  EXPECT_EQ(kDeliberate, seen);
}

TEST(ConstantSets, MemberNamesArePlainAsciiButOne) {
  for (const auto cls : kConstantSets) {
    for (const FuncDesc& f : *findClass(cls)->members) {
      const String name = fromUtf8(f.name);
      if (cls == u"Travest" && name == u"LS_Bt_Cr\u00E9er") continue;
      EXPECT_TRUE(plainAscii(name) && name.find(u' ') == String::npos) << toUtf8(cls) << "." << f.name;
    }
  }
}

// Declaration order gives 0x40030000, 0x40030001, ...; Entrepreneur starts one higher and Comm_OLE
// skips 0x40030004 to 0x40030009. A Get and its Let share the identifier; the one method comes last.
TEST(ConstantSets, DispatchIdentifiersFollowDeclarationOrder) {
  for (const auto cls : kConstantSets) {
    SCOPED_TRACE(toUtf8(cls));
    const Members& m = *findClass(cls)->members;
    size_t index = 0;
    for (size_t i = 0; i < m.size(); ++i) {
      const FuncDesc& f = m[i];
      if (f.kind == InvokeKind::Method) {
        EXPECT_EQ(m.size() - 1, i) << f.name;
        EXPECT_EQ(0x60030000, f.dispid) << f.name;
        continue;
      }
      const int32_t k = static_cast<int32_t>(index);
      int32_t want = 0x40030000 + k;
      if (cls == u"Entrepreneur") want = 0x40030001 + k;
      if (cls == u"Comm_OLE" && k >= 4) want = 0x4003000A + (k - 4);
      EXPECT_EQ(want, f.dispid) << f.name;
      EXPECT_EQ(i % 2 == 0 ? InvokeKind::Get : InvokeKind::Let, f.kind) << f.name;
      if (f.kind == InvokeKind::Let) ++index;
    }
  }
}

}  // namespace
}  // namespace MorielCommuns14

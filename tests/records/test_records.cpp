/*
 * Checks the library's descriptions of its enumerations and records against fixed tables, then the
 * C++ structs behind them and the access to their fields by name. The descriptions come from
 * enums(), records() and findRecord(). Record joins them to the structs: a path such as
 * "Tva(99).Taux" is resolved through the description and leads to the field that as<>() shows in
 * the typed struct. Expected failures go through errorOf, whose result is compared with the err
 * constants. Each test builds its own records, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include <morielcommuns14/enums.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/records.h>
#include <morielcommuns14/typelib.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

// Throws on an unknown name, so callers can use the reference unchecked and a misspelt name in a
// table fails its test.
const EnumInfo& enumNamed(std::string_view name) {
  for (const auto& e : enums())
    if (e.name == name) return e;
  throw std::runtime_error("no enumeration " + std::string(name));
}

const RecordInfo& recordNamed(std::string_view name) {
  const RecordInfo* r = findRecord(name);
  if (!r) throw std::runtime_error("no record " + std::string(name));
  return *r;
}

}  // namespace

// ---- enumerations ----------------------------------------------------------------

TEST(Enums, DeclaredInOrderWithDistinctIdentifiers) {
  std::vector<std::string_view> names;
  std::set<std::string> guids;
  for (const auto& e : enums()) {
    names.push_back(e.name);
    EXPECT_NE(Guid{}, e.guid) << e.name;
    guids.insert(e.guid.str());
  }
  EXPECT_EQ((std::vector<std::string_view>{"TypeDocument", "TypePieceCommerciale", "Type_ErreurSupprDoc",
                                           "ModeMajTVABiblio", "TypeEditeur", "eSrcETarifRequery",
                                           "eIndArtReturn"}),
            names);
  EXPECT_EQ(names.size(), guids.size());
}

TEST(Enums, RunWithoutGapFromTheirFirstValue) {
  struct Case {
    std::string_view name;
    int32_t first;
    size_t count;
    std::string_view firstName;
    std::string_view lastName;
  };
  const Case cases[] = {
      {"TypeDocument", 1, 17, "TypeDoc_DevisClient", "TypeDoc_Acompte"},
      {"TypePieceCommerciale", 1, 6, "TypePiece_Achat", "TypePiece_Intervention"},
      {"Type_ErreurSupprDoc", 0, 10, "TypeErr_Aucune", "TypeErr_SAV"},
      {"ModeMajTVABiblio", 0, 3, "MajTVABiblio_Tous", "MajTVABiblio_Aucun"},
      {"TypeEditeur", 0, 2, "teVELA", "teLUMA"},
      {"eSrcETarifRequery", 0, 3, "Biblio", "Estimate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const auto& values = enumNamed(c.name).values;
    ASSERT_EQ(c.count, values.size());
    // The value follows from the position: TypeDocument starts at 1 with 17 members, so its last
    // one, TypeDoc_Acompte, must be 17. The count is asserted first, since front() and back() need
    // a list that is not empty.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(c.first + static_cast<int32_t>(i), values[i].value);
    EXPECT_EQ(c.firstName, values.front().name);
    EXPECT_EQ(c.lastName, values.back().name);
  }
}

// Position and value are not the same thing here: up to index 32 they agree, but PrixAchatBrutList
// at index 33 has the value 34 and AutoUpdate at index 34 has 33. Sorting the list by value or
// numbering it by position would break this.
TEST(Enums, ArticleFieldIndexesKeepTheirDeclarationOrder) {
  const auto& values = enumNamed("eIndArtReturn").values;
  ASSERT_EQ(35u, values.size());
  for (int32_t i = 0; i < 33; ++i) EXPECT_EQ(i, values[i].value) << values[i].name;
  EXPECT_EQ("CommentBibList", values[32].name);
  EXPECT_EQ("PrixAchatBrutList", values[33].name);
  EXPECT_EQ(34, values[33].value);
  EXPECT_EQ("AutoUpdate", values[34].name);
  EXPECT_EQ(33, values[34].value);
}

TEST(Enums, CppEnumeratorsCarryTheLibraryValues) {
  static_assert(std::is_same_v<std::underlying_type_t<TypeDocument>, int32_t>);
  static_assert(std::is_same_v<std::underlying_type_t<eIndArtReturn>, int32_t>);
  const std::pair<std::string_view, int32_t> spot[] = {
      {"TypeDoc_FactureAvt", TypeDoc_FactureAvt},
      {"TypePiece_Comptoir", TypePiece_Comptoir},
      {"TypeErr_EcheanceRegle", TypeErr_EcheanceRegle},
      {"MajTVABiblio_Modif", MajTVABiblio_Modif},
      {"teLUMA", teLUMA},
      {"Order", static_cast<int32_t>(eSrcETarifRequery::Order)},
      {"PrixAchatBrutList", static_cast<int32_t>(eIndArtReturn::PrixAchatBrutList)},
      {"CodeFourList", static_cast<int32_t>(eIndArtReturn::CodeFourList)},
  };
  for (const auto& [name, value] : spot) {
    bool found = false;
    // Searches every enumeration, as the table gives only the member's name. This ties the
    // compiled constant to the described one; found catches a name that matches nothing, which
    // would otherwise pass unnoticed.
    for (const auto& e : enums())
      for (const auto& v : e.values)
        if (v.name == name) {
          found = true;
          EXPECT_EQ(value, v.value) << name;
        }
    EXPECT_TRUE(found) << name;
  }
  EXPECT_EQ(26, static_cast<int32_t>(eIndArtReturn::CodeFourList));
  EXPECT_EQ(31, static_cast<int32_t>(eIndArtReturn::PrixTransactionList));
}

// ---- record descriptions -----------------------------------------------------------

TEST(Records, ThirtyOneInDeclarationOrderWithTheirFieldCounts) {
  const std::pair<std::string_view, size_t> expected[] = {
      {"Type_TypeElem", 5},         {"Type_CalcArt", 5},          {"Type_CalcOuv", 5},
      {"CEEMenu", 4},               {"CmpPc", 13},                {"CmpJou", 3},
      {"Typ_RenseignementCompte", 27}, {"Type_Jou1E", 2},         {"Structure_EBPV5", 11},
      {"Stucture_CompteEBPV5", 10}, {"Date_ModeReg", 5},          {"Structure_TabEcheance", 14},
      {"TypInfoTiers", 10},         {"IntArticle", 9},            {"IntFamille", 2},
      {"IntUnite", 2},              {"IntFournisseur", 5},        {"IntRemise", 2},
      {"IntLot", 2},                {"IntArtFour", 5},            {"TypeChampMajGlob", 17},
      {"TypeChampSupSpec", 5},      {"TypeSaisChampSupSpec", 9},  {"TypeTableNomClair", 2},
      {"Type_VarSysPaye", 3},       {"Type_TableIndex", 11},      {"Type_ImageIndex", 3},
      {"StructErreurTVA", 13},      {"Type_TVARepart", 6},        {"Type_TabTVARepart", 3},
      {"PoliceDevFac", 12},
  };
  auto all = records();
  ASSERT_EQ(31u, all.size());
  std::set<std::string> guids;
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(expected[i].first, all[i].name);
    EXPECT_EQ(expected[i].second, all[i].fields.size()) << all[i].name;
    EXPECT_NE(Guid{}, all[i].guid) << all[i].name;
    guids.insert(all[i].guid.str());
  }
  // Adding the enumerations' identifiers to the same set shows that the two kinds do not overlap:
  // 31 records and 7 enumerations must leave 38.
  for (const auto& e : enums()) guids.insert(e.guid.str());
  EXPECT_EQ(all.size() + enums().size(), guids.size()) << "every record and enumeration has its own identifier";
}

TEST(Records, FieldTypesNameAutomationTypesOrEarlierDeclarations) {
  const std::set<std::string_view> automation = {"Integer", "Long",   "Single",  "Double", "Currency",
                                                 "Date",    "String", "Boolean", "Variant"};
  std::set<std::string_view> enumNames;
  for (const auto& e : enums()) enumNames.insert(e.name);
  // Grows as the loop goes on: a record enters it only after its own fields are checked, so a
  // field naming its own record or a later one fails.
  std::set<std::string_view> declared;
  for (const auto& r : records()) {
    std::set<std::string> folded;
    for (const auto& f : r.fields) {
      SCOPED_TRACE(std::string(r.name) + "." + std::string(f.name));
      // The type is described twice, by name and by vt. For an automation type the two must agree;
      // an enumeration is held as a Long; anything else has to be a record declared earlier.
      if (automation.count(f.type.name)) {
        EXPECT_EQ(f.type.name, typeName(f.type.vt));
      } else if (enumNames.count(f.type.name)) {
        EXPECT_EQ(VarType::Long, f.type.vt);
      } else {
        EXPECT_TRUE(declared.count(f.type.name)) << "nested record declared before use";
      }
      // Field paths are matched without regard to case, so two names that differ only in case
      // could not both be reached.
      std::string lower(f.name);
      for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_TRUE(folded.insert(lower).second) << "field names must differ without regard to case";
    }
    declared.insert(r.name);
  }
}

TEST(Records, TrickyFieldsKeepTheirNamesOrderAndTypes) {
  struct Case {
    std::string_view record;
    size_t index;
    std::string_view field;
    std::string_view type;
    int32_t arrayCount;
  };
  // The index counts from zero in declaration order, and an arrayCount of 0 marks a plain field.
  // Similar names do not imply one type: MontantEcheance is a Currency while MontantRgl in the
  // same record is a Double, and Tva is a Single in IntArticle but an array of 100 records in
  // Type_TabTVARepart.
  const Case cases[] = {
      {"Type_TypeElem", 0, "f", "Double", 0},
      {"Type_TypeElem", 1, "MO", "Double", 0},
      {"Type_TypeElem", 4, "SST", "Double", 0},
      {"Type_CalcOuv", 0, "Deb", "Type_TypeElem", 0},
      {"CmpPc", 2, "TxTva", "Variant", 0},
      {"CmpPc", 3, "Tiers", "Boolean", 0},
      {"Date_ModeReg", 1, "NbJour", "Integer", 0},
      {"Structure_TabEcheance", 0, "DateEcheance", "Date", 0},
      {"Structure_TabEcheance", 2, "MontantEcheance", "Currency", 0},
      {"Structure_TabEcheance", 7, "MontantRgl", "Double", 0},
      {"Structure_TabEcheance", 9, "TypModReg", "Date_ModeReg", 0},
      {"IntArticle", 5, "PA", "Double", 0},
      {"IntArticle", 6, "Tva", "Single", 0},
      {"IntRemise", 1, "Taux", "Single", 0},
      {"IntFournisseur", 3, "MontantPort", "Double", 0},
      {"IntLot", 1, "NbPieces", "Double", 0},
      {"StructErreurTVA", 0, "TypeDoc", "TypeDocument", 0},
      {"StructErreurTVA", 1, "TypePiece", "TypePieceCommerciale", 0},
      {"StructErreurTVA", 4, "Date", "Date", 0},
      {"Type_TabTVARepart", 0, "Tva", "Type_TVARepart", 100},
      {"Type_TabTVARepart", 1, "FormatTVA", "String", 0},
      {"PoliceDevFac", 3, "charSet", "Integer", 0},
      {"PoliceDevFac", 10, "ForeColor", "Long", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + "." + std::string(c.field));
    const auto& fields = recordNamed(c.record).fields;
    ASSERT_LT(c.index, fields.size());
    EXPECT_EQ(c.field, fields[c.index].name);
    EXPECT_EQ(c.type, fields[c.index].type.name);
    EXPECT_EQ(c.arrayCount, fields[c.index].arrayCount);
  }
}

// Record names, unlike field names, must match to the letter. The spelling Stucture_CompteEBPV5,
// without the first r, is the one declared; the regular spelling is not accepted as a second name,
// so correcting it would break callers that ask by name.
TEST(Records, LookUpByExactNameOnly) {
  EXPECT_NE(nullptr, findRecord("Stucture_CompteEBPV5"));
  EXPECT_EQ(nullptr, findRecord("Structure_CompteEBPV5"));
  EXPECT_EQ(nullptr, findRecord("stucture_compteebpv5"));
  EXPECT_NE(nullptr, findRecord("Structure_EBPV5"));
  EXPECT_EQ(err::InvalidProcedureCall, errorOf([] { Record::create("Structure_CompteEBPV5"); }));
  EXPECT_EQ(err::InvalidProcedureCall, errorOf([] { Record::create(""); }));
  EXPECT_EQ("Stucture_CompteEBPV5", Record::create("Stucture_CompteEBPV5").name());
}

// ---- layout ----------------------------------------------------------------------------

template <class... R>
constexpr bool allAlignedAtMostFour() {
  // A fold over all the types given, evaluated while compiling, so a record that loses its packing
  // stops the build and not just a test.
  return ((alignof(R) <= 4) && ...);
}
static_assert(allAlignedAtMostFour<Type_TypeElem, Type_CalcArt, Type_CalcOuv, CEEMenu, CmpPc, CmpJou,
                                   Typ_RenseignementCompte, Type_Jou1E, Structure_EBPV5, Stucture_CompteEBPV5,
                                   Date_ModeReg, Structure_TabEcheance, TypInfoTiers, IntArticle, IntFamille,
                                   IntUnite, IntFournisseur, IntRemise, IntLot, IntArtFour, TypeChampMajGlob,
                                   TypeChampSupSpec, TypeSaisChampSupSpec, TypeTableNomClair, Type_VarSysPaye,
                                   Type_TableIndex, Type_ImageIndex, StructErreurTVA, Type_TVARepart,
                                   Type_TabTVARepart, PoliceDevFac>());

TEST(Records, FieldsFollowDeclarationOrderWithFourBytePacking) {
  // Date, Double and Currency, then a String (a pointer: 4 bytes on i686, 8 on x86_64). The three one-byte
  // Booleans after it end at 27 + the pointer's size (35 on x86_64, where a naturally aligned MontantRgl
  // would start at 40).
  constexpr size_t pointer = sizeof(void*);
  EXPECT_EQ(24u + pointer, offsetof(Structure_TabEcheance, EcheanceManuelle));
  // The end of the Booleans is rounded up to the next multiple of four: 35 becomes 36 on x86_64,
  // and 31 becomes 32 on i686.
  EXPECT_EQ(28u + pointer, offsetof(Structure_TabEcheance, MontantRgl));
  EXPECT_LT(offsetof(Structure_TabEcheance, TypModReg), offsetof(Structure_TabEcheance, NumRelance));
  EXPECT_EQ(0u, offsetof(Type_TypeElem, f));
  EXPECT_EQ(32u, offsetof(Type_TypeElem, SST));
  // The array lives inside the record, not behind a reference.
  Type_TabTVARepart t;
  EXPECT_EQ(100u, t.Tva.size());
  // FormatTVA starts right after the hundredth element, so neither a count nor a pointer sits
  // before or behind the array.
  EXPECT_EQ(100 * sizeof(Type_TVARepart), offsetof(Type_TabTVARepart, FormatTVA));
}

// ---- new records are zeroed -----------------------------------------------------------

// Builds a record with default initialisation over memory full of garbage.
template <class R, class Check>
void checkDefaultInitialised(Check check) {
  // The 8 extra bytes leave room for the shift by 4, which is allowed because the records ask for
  // an alignment of four at most.
  auto raw = std::make_unique<std::byte[]>(sizeof(R) + 8);
  std::byte* at = raw.get() + 4;  // a 4-byte aligned address that is not 8-byte aligned
  std::memset(at, 0xAB, sizeof(R));
  // Without parentheses this is default initialisation. Writing R() could zero plain members first
  // and so hide a field that does not clear itself; as it stands, such a field would show the 0xAB
  // bytes.
  R* r = new (at) R;
  check(*r);
  // Placement new leaves the destruction to the caller; it must run before the buffer is freed, so
  // that what the fields own is released.
  r->~R();
}

TEST(Records, DefaultInitialisedRecordsAreZeroed) {
  checkDefaultInitialised<Structure_TabEcheance>([](const Structure_TabEcheance& r) {
    EXPECT_EQ(0.0, Date(r.DateEcheance).value);
    EXPECT_EQ(0.0, double(r.Pourcentage));
    EXPECT_EQ(0, Currency(r.MontantEcheance).scaled);
    EXPECT_TRUE(r.ModePaiement.empty());
    EXPECT_FALSE(bool(r.EcheanceManuelle) || bool(r.RetenueGarantie) || bool(r.RGFT) || bool(r.Euro));
    EXPECT_EQ(0.0, double(r.MontantRgl));
    EXPECT_TRUE(r.TypModReg.DateJ.isEmpty());
    EXPECT_EQ(0, int16_t(r.TypModReg.NbJour));
    EXPECT_FALSE(bool(r.TypModReg.MoisEntier));
    EXPECT_EQ(0.0, double(r.NumEchCad));
  });
  checkDefaultInitialised<Type_TabTVARepart>([](const Type_TabTVARepart& r) {
    for (const auto& line : r.Tva) {
      EXPECT_EQ(0.0, double(line.Taux));
      EXPECT_EQ(0.0, double(line.MontantTVA));
      EXPECT_TRUE(line.Compte.empty());
    }
  });
  checkDefaultInitialised<StructErreurTVA>([](const StructErreurTVA& r) {
    // Zero is no member of TypeDocument or TypePieceCommerciale, whose values start at 1, so code
    // that reads a new record must be ready for a value outside the list.
    EXPECT_EQ(0, static_cast<int32_t>(TypeDocument(r.TypeDoc)));
    EXPECT_EQ(0, static_cast<int32_t>(TypePieceCommerciale(r.TypePiece)));
    EXPECT_EQ(0.0, double(r.TauxEnErreur));
  });
}

// Every leaf field of every record, reached by name, reads as the zero of its type.
TEST(Records, EveryFieldOfANewRecordReadsAsZero) {
  std::set<std::string_view> enumNames;
  for (const auto& e : enums()) enumNames.insert(e.name);
  int checked = 0;
  // Recursive, hence a std::function that captures itself by reference. A field whose type is a
  // record is entered with its path as the prefix, for instance "Deb." and then "Deb.f"; rec stays
  // the outermost record, because get takes the full path from there.
  std::function<void(const Record&, const RecordInfo&, const std::string&)> walk =
      [&](const Record& rec, const RecordInfo& info, const std::string& prefix) {
        for (const auto& f : info.fields) {
          std::string path = prefix + std::string(f.name);
          // An array is checked through its last element: 100 elements give Tva(99), the highest
          // index allowed.
          if (f.arrayCount > 0) path += "(" + std::to_string(f.arrayCount - 1) + ")";
          if (const RecordInfo* nested = findRecord(f.type.name)) {
            walk(rec, *nested, path + ".");
            continue;
          }
          SCOPED_TRACE(path);
          Variant v = rec.get(path);
          ++checked;
          if (f.type.vt == VarType::Variant) {
            EXPECT_TRUE(v.isEmpty());
          } else if (f.type.vt == VarType::String) {
            EXPECT_EQ(Variant(String()), v);
          } else {
            EXPECT_EQ(f.type.vt, v.vt());
            // Converting a 16-bit zero to the field's type gives the expected value for numbers,
            // dates, Currency and Boolean alike.
            EXPECT_EQ(coerce(Variant(int16_t(0)), f.type.vt), v);
          }
        }
      };
  for (const auto& info : records()) walk(Record::create(info.name), info, "");
  // A nested record replaces one field by its own: TypModReg by 5, which adds 4, and Tva by 6,
  // which adds 5. The other 20 come from the remaining nested fields, such as Deb in Type_CalcOuv,
  // which adds 4. The total has to change with the declarations.
  EXPECT_EQ(254, checked);  // 225 declared fields, nested records and the array element expanded
}

// ---- typed fields ------------------------------------------------------------------------

TEST(Records, StringAndVariantFieldsCopyDeeply) {
  CmpPc a;
  a.Nom = u"Dupont";
  a.TxTva = 20.0;
  a.Tiers = true;
  // From here on a change to b must not show in a, and the same holds after the assignment further
  // down.
  CmpPc b = a;
  b.Nom = u"Durand";
  b.TxTva = Variant(u"5,5");
  EXPECT_EQ(u"Dupont", a.Nom.str());
  EXPECT_EQ(Variant(20.0), a.TxTva.value());
  EXPECT_EQ(u"Durand", b.Nom.str());
  EXPECT_EQ(Variant(u"5,5"), b.TxTva.value());
  a = b;
  EXPECT_EQ(u"Durand", a.Nom.str());
  b.Nom = String();
  EXPECT_TRUE(b.Nom.empty());
  EXPECT_EQ(u"Durand", String(a.Nom));
  CmpPc moved = std::move(a);
  EXPECT_EQ(u"Durand", moved.Nom.str());
}

TEST(Records, ArrayElementsAreHeldByValue) {
  auto t = std::make_unique<Type_TabTVARepart>();
  t->Tva[99].Taux = 20.0;
  t->Tva[99].Compte = u"445710";
  auto copy = std::make_unique<Type_TabTVARepart>(*t);
  // Changed in the original after the copy, so a shared string would turn up as 445711 in the
  // copy.
  t->Tva[99].Compte = u"445711";
  EXPECT_EQ(20.0, double(copy->Tva[99].Taux));
  EXPECT_EQ(u"445710", copy->Tva[99].Compte.str());
}

// ---- generic access by name -----------------------------------------------------------

TEST(RecordAccess, SetCoercesToTheFieldType) {
  // The conversions between text and numbers follow the user's separators, so the test fixes them:
  // with a comma for decimals and a space for groups, "1 234,5" reads as 1234.5 and 12.5 is
  // written "12,5".
  ScopedUserLocale comma({u',', u' '});
  struct Case {
    std::string_view record;
    std::string_view path;
    Variant value;
    Variant stored;
  };
  // Each row gives what is written and what the field then holds in its own type. Halves round to
  // the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Currency keeps four decimals in a
  // whole number, 12,3456 as 123456. DateJ is a Variant and takes text or Null unconverted, while
  // Tva(0).Compte turns the number 445710 into text.
  const Case cases[] = {
      {"Type_CalcOuv", "Deb.f", Variant(int16_t(3)), Variant(3.0)},
      {"Type_CalcOuv", "Pv.SST", Variant(u"1 234,5"), Variant(1234.5)},
      {"IntArticle", "Tva", Variant(19.6), Variant(19.6f)},
      {"IntUnite", "Decimales", Variant(2.5), Variant(int16_t(2))},
      {"IntUnite", "Decimales", Variant(3.5), Variant(int16_t(4))},
      {"PoliceDevFac", "ForeColor", Variant(u"16777215"), Variant(int32_t(16777215))},
      {"PoliceDevFac", "Bold", Variant(int16_t(-1)), Variant(true)},
      {"PoliceDevFac", "Name", Variant(12.5), Variant(u"12,5")},
      {"Structure_TabEcheance", "MontantEcheance", Variant(u"12,3456"), Variant(Currency{123456})},
      {"Structure_TabEcheance", "MontantRgl", Variant(Currency{123456}), Variant(12.3456)},
      {"Structure_TabEcheance", "DateEcheance", Variant(45000.25), Variant(Date{45000.25})},
      {"Structure_TabEcheance", "TypModReg.NbJour", Variant(int32_t(30)), Variant(int16_t(30))},
      {"Structure_TabEcheance", "TypModReg.DateJ", Variant(u"texte"), Variant(u"texte")},
      {"Structure_TabEcheance", "TypModReg.DateJ", Variant::null(), Variant::null()},
      {"StructErreurTVA", "TypeDoc", Variant(u"17"), Variant(int32_t(17))},
      {"Type_TabTVARepart", "Tva(0).Compte", Variant(int32_t(445710)), Variant(u"445710")},
      {"Type_TabTVARepart", "Tva(99).Taux", Variant(u"5,5"), Variant(5.5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.record) + "." + std::string(c.path));
    Record r = Record::create(c.record);
    r.set(c.path, c.value);
    EXPECT_EQ(c.stored, r.get(c.path));
  }
}

TEST(RecordAccess, WritesReachTheTypedStruct) {
  Record r = Record::create("Type_TabTVARepart");
  r.set("tva(42).taux", 5.5);  // field names without regard to case
  r.set("FormatTVA", Variant(u"0.00"));
  const auto& t = r.as<Type_TabTVARepart>();
  EXPECT_EQ(5.5, double(t.Tva[42].Taux));
  // The neighbour of the element written stays zero, which shows that the index is not off by one.
  EXPECT_EQ(0.0, double(t.Tva[41].Taux));
  EXPECT_EQ(u"0.00", t.FormatTVA.str());

  Record e = Record::create("StructErreurTVA");
  e.set("TypeDoc", int32_t(TypeDoc_Acompte));
  e.set("TypePiece", int32_t(TypePiece_Vente));
  EXPECT_EQ(TypeDoc_Acompte, TypeDocument(e.as<StructErreurTVA>().TypeDoc));
  EXPECT_EQ(TypePiece_Vente, TypePieceCommerciale(e.as<StructErreurTVA>().TypePiece));

  Type_CalcOuv typed;
  typed.Ben.Mat = 7.25;
  Record fromTyped = Record::from(typed);
  EXPECT_EQ(Variant(7.25), fromTyped.get("Ben.Mat"));
  // The addresses are compared, not the names: from() must lead to the same description that
  // findRecord returns.
  EXPECT_EQ(&recordNamed("Type_CalcOuv"), &fromTyped.info());
}

TEST(RecordAccess, BadPathsAndValuesFailWithTheRuntimeErrors) {
  struct Case {
    std::string_view path;
    int error;
  };
  // The error tells which step failed. An index outside 0 to 99 is out of range, even one that
  // does not fit in 32 bits. Stopping at an array or a nested record, leaving out an array's
  // index, or indexing a plain field is a type mismatch. Text that does not follow the path
  // grammar is an invalid call.
  const Case cases[] = {
      {"Tva(100).Taux", err::SubscriptOutOfRange},
      {"Tva(-1).Taux", err::SubscriptOutOfRange},
      {"Tva(99999999999).Taux", err::SubscriptOutOfRange},
      {"Nope", err::NoSuchMember},
      {"Tva(3).Nope", err::NoSuchMember},
      {"Tva", err::TypeMismatch},
      {"Tva(3)", err::TypeMismatch},
      {"Tva.Taux", err::TypeMismatch},
      {"FormatTVA(1)", err::TypeMismatch},
      {"FormatTVA.Length", err::ObjectRequired},
      {"", err::InvalidProcedureCall},
      {"Tva(3).", err::InvalidProcedureCall},
      {"Tva().Taux", err::InvalidProcedureCall},
      {"Tva(x).Taux", err::InvalidProcedureCall},
      {"Tva(3", err::InvalidProcedureCall},
      {"Tva(3)Taux", err::InvalidProcedureCall},
      {".FormatTVA", err::InvalidProcedureCall},
  };
  Record r = Record::create("Type_TabTVARepart");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path));
    EXPECT_EQ(c.error, errorOf([&] { r.get(c.path); }));
    // A numeric field would accept 1.0, so the error has to come from the path, and reading and
    // writing must agree on it.
    EXPECT_EQ(c.error, errorOf([&] { r.set(c.path, Variant(1.0)); }));
  }

  Record u = Record::create("IntUnite");
  u.set("Decimales", int16_t(2));
  // 40000 is above 32767, the largest 16-bit value, and must be refused instead of wrapping to
  // -25536.
  EXPECT_EQ(err::Overflow, errorOf([&] { u.set("Decimales", int32_t(40000)); }));
  EXPECT_EQ(err::TypeMismatch, errorOf([&] { u.set("Decimales", Variant(u"deux")); }));
  EXPECT_EQ(Variant(int16_t(2)), u.get("Decimales")) << "a failed write leaves the field as it was";
  // IntUnite and IntLot both have two fields, but as<>() goes by the record type, not by the
  // number of fields.
  EXPECT_EQ(err::TypeMismatch, errorOf([&] { u.as<IntLot>(); }));
  Record c = Record::create("Type_CalcOuv");
  // Only single values can be read or written by path; a nested record as a whole is refused in
  // both directions.
  EXPECT_EQ(err::TypeMismatch, errorOf([&] { c.get("Deb"); }));
  EXPECT_EQ(err::TypeMismatch, errorOf([&] { c.set("Deb", 1.0); }));
}

TEST(RecordAccess, CopiesAreDeepAndMovedFromRecordsRefuse) {
  Record a = Record::create("Date_ModeReg");
  a.set("TypeEffet", Variant(u"FM"));
  a.set("DateJ", Variant(Date{1.5}));
  Record b = a;
  b.set("TypeEffet", Variant(u"NET"));
  EXPECT_EQ(Variant(u"FM"), a.get("TypeEffet"));
  EXPECT_EQ(Variant(Date{1.5}), b.get("DateJ"));
  a = b;
  EXPECT_EQ(Variant(u"NET"), a.get("TypeEffet"));
  // Assignment may change the record type: a held a Date_ModeReg and is now an IntLot.
  a = Record::create("IntLot");
  EXPECT_EQ("IntLot", a.name());
  Record c = std::move(b);
  EXPECT_EQ(Variant(u"NET"), c.get("TypeEffet"));
  // After the move b holds no record any more, and access to it ends in a defined error that
  // callers can catch.
  EXPECT_EQ(err::ObjectVariableNotSet, errorOf([&] { b.get("TypeEffet"); }));  // NOLINT(bugprone-use-after-move)
}

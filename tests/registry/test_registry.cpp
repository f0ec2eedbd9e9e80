// VelaMorieliment: its fixed values, the build for each range, the two lookups and their errors.
// The expected field values below are written out in full from the document-type tables, never
// derived from the library's own table.
#include <gtest/gtest.h>

#include <morielcommuns14/morielcommuns14.h>

#include "support/variant_printer.h"

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

// Reads the TypeDoc of each item in collection order. The registry must have been built, because
// G_ColDocument is null before that, and the cast is unchecked, so it suits a collection that
// holds nothing but StructDoc items.
std::vector<int32_t> typesInOrder(VelaMorieliment& reg) {
  std::vector<int32_t> out;
  for (const Variant& item : reg.G_ColDocument()->items())
    out.push_back(std::static_pointer_cast<StructDoc>(item.object())->TypeDoc());
  return out;
}

TEST(RegistryValues, DataMembersThroughLateBinding) {
  ObjectRef reg = CreateObject(u"MorielCommuns14.VelaMorieliment");
  struct Case {
    const char16_t* name;
    Variant value;
  };
  // The order of the rows matters. The first 36 are the data members in the order of their
  // identifiers, so SW_RESTORE, at index 4, is expected at 0x40030004. A row inserted or moved
  // shifts the expected identifier of those after it.
  const Case cases[] = {
      {u"C_FICHE_PREFIXE", Variant(u"FICHE_")},
      {u"C_FICHE_CLIENT", Variant(u"FICHE_CLIENT")},
      {u"C_FICHE_FOURNISSEUR", Variant(u"FICHE_FOURNISSEUR")},
      {u"C_FICHE_CHANTIER", Variant(u"FICHE_CHANTIER")},
      {u"SW_RESTORE", Variant(int32_t{9})},
      {u"MONITORINFOF_PRIMARY", Variant(int32_t{1})},
      {u"MONITOR_DEFAULTTONEAREST", Variant(int32_t{2})},
      {u"MONITOR_DEFAULTTONULL", Variant(int32_t{0})},
      {u"MONITOR_DEFAULTTOPRIMARY", Variant(int32_t{1})},
      {u"GreenVela", Variant(int32_t{6915072})},
      {u"GreenVelaLight", Variant(int32_t{12703135})},
      {u"GreyVela", Variant(int32_t{6773843})},
      {u"GreyVelaLight", Variant(int32_t{14737638})},
      {u"gray0", Variant(int32_t{15921906})},
      {u"gray1", Variant(int32_t{15132390})},
      {u"gray2", Variant(int32_t{13421772})},
      {u"gray3", Variant(int32_t{11776947})},
      {u"gray4", Variant(int32_t{10066329})},
      {u"gray5", Variant(int32_t{6906978})},
      {u"orange0", Variant(int32_t{15137529})},
      {u"orange1", Variant(int32_t{11137272})},
      {u"orange2", Variant(int32_t{8249079})},
      {u"orange3", Variant(int32_t{10474945})},
      {u"orange4", Variant(int32_t{45042})},
      {u"orange5", Variant(int32_t{33769})},
      {u"green0", Variant(int32_t{16119542})},
      {u"green1", Variant(int32_t{14282470})},
      {u"green2", Variant(int32_t{12378835})},
      {u"green3", Variant(int32_t{10474945})},
      {u"green4", Variant(int32_t{8175266})},
      {u"green5", Variant(int32_t{3838569})},
      {u"PC_CodeTVAMultiple", Variant(uint8_t{99})},
      {u"C_JockerCodeTVA", Variant(u"%%%CODETVA%%%")},
      {u"C_JockerTauxTVA", Variant(u"%%%TAUXTVA%%%")},
      {u"C_JockerDateTVA", Variant(u"%%%DATETVA%%%")},
      {u"C_TableElement", Variant(u"")},
      {u"PC_IndMaxTVA", Variant(int16_t{9})},
  };
  int32_t index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.name));
    Variant v = reg->get(c.name);
    // The subtype is part of the contract: PC_CodeTVAMultiple is a byte 99 and PC_IndMaxTVA an
    // Integer, not a Long.
    EXPECT_EQ(v.vt(), c.value.vt());
    EXPECT_EQ(v, c.value);
    // Index 36 is PC_IndMaxTVA, a property and not a data member; its identifier belongs to
    // another range, 0x68030000, and is checked in the layout test.
    if (index < 36) {
      EXPECT_EQ(reg->GetIDsOfNames(c.name), 0x40030000 + index);
    }
    ++index;
  }
}

// The card names do not follow a later change of the prefix: C_FICHE_CLIENT keeps the text it got
// when the object was created. The prefix belongs to the instance, so a second registry still
// starts with FICHE_.
TEST(RegistryValues, RecordCardNamesAreComposedOnceAtCreation) {
  VelaMorieliment reg;
  reg.C_FICHE_PREFIXE = u"CARD_";
  EXPECT_EQ(reg.C_FICHE_CLIENT, u"FICHE_CLIENT");
  EXPECT_EQ(VelaMorieliment().C_FICHE_PREFIXE, u"FICHE_");
}

// Each of the 36 data members has a Get and a Let, which fills indexes 0 to 71; the five
// operations come after them at 72 to 76.
TEST(RegistryLayout, OperationsFollowTheDataMembers) {
  ObjectRef reg = CreateObject(u"MorielCommuns14.VelaMorieliment");
  const Members& m = *reg->classInfo().members;
  // Fatal, since the fixed indexes below go up to 76.
  ASSERT_EQ(m.size(), 36u * 2 + 5);
  EXPECT_EQ(m[70].name, "C_TableElement");
  EXPECT_EQ(m[71].kind, InvokeKind::Let);
  struct Op {
    const char* name;
    InvokeKind kind;
    int32_t dispid;
    std::string_view type;
    std::string_view param;
    std::string_view paramType;
  };
  // Slot order and identifier order are not the same here: InitSuivantGamme, as a method, has an
  // identifier of the 0x6003 range and sits between two properties of the 0x6803 range.
  const Op ops[] = {
      {"G_ColDocument", InvokeKind::Get, 0x68030003, "Collection", "", ""},
      {"G_Document", InvokeKind::Get, 0x68030002, "StructDoc", "TypeDoc", "TypeDocument"},
      {"G_DocumentByTypeEXE", InvokeKind::Get, 0x68030001, "StructDoc", "TypeDocEXE", "String"},
      {"InitSuivantGamme", InvokeKind::Method, 0x60030004, "void", "Orvane", "Boolean"},
      {"PC_IndMaxTVA", InvokeKind::Get, 0x68030000, "Integer", "", ""},
  };
  for (size_t i = 0; i < 5; ++i) {
    const FuncDesc& f = m[72 + i];
    SCOPED_TRACE(ops[i].name);
    EXPECT_EQ(f.name, ops[i].name);
    EXPECT_EQ(f.kind, ops[i].kind);
    EXPECT_EQ(f.dispid, ops[i].dispid);
    EXPECT_EQ(f.type.name, ops[i].type);
    if (ops[i].param.empty()) {
      EXPECT_TRUE(f.params.empty());
    } else {
      ASSERT_EQ(f.params.size(), 1u);
      EXPECT_EQ(f.params[0].name, ops[i].param);
      EXPECT_EQ(f.params[0].type.name, ops[i].paramType);
      // The registry's operations take their argument by reference, unlike the descriptors' Lets,
      // which take it by value.
      EXPECT_TRUE(f.params[0].byref);
    }
  }
}

// Runs both builds on one registry to show that a build replaces the previous collection: the
// second leaves 8 items, not 17 + 8.
TEST(RegistryBuild, OrderCountAndTableElementForEachRange) {
  VelaMorieliment reg;
  EXPECT_EQ(reg.G_ColDocument(), nullptr);
  EXPECT_EQ(reg.C_TableElement, u"");
  reg.InitSuivantGamme(true);
  // The collection is not sorted by type: 16 and 17 come right after 4. A code shared by several
  // descriptors is answered by the first one, so this order decides lookups.
  EXPECT_EQ(typesInOrder(reg), (std::vector<int32_t>{1, 2, 3, 4, 16, 17, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(reg.C_TableElement, u"ElementDef");
  reg.InitSuivantGamme(false);
  // The base range has neither 6 nor 8 to 15; looking one of them up there is an error.
  EXPECT_EQ(typesInOrder(reg), (std::vector<int32_t>{1, 2, 3, 4, 16, 17, 5, 7}));
  EXPECT_EQ(reg.C_TableElement, u"ElementArt");
  EXPECT_EQ(reg.PC_IndMaxTVA(), 9);
  // Every descriptor sits under "X" and its type, keys compared without regard to case.
  for (const Variant& item : reg.G_ColDocument()->items()) {
    auto doc = std::static_pointer_cast<StructDoc>(item.object());
    // Built with a small "x", such as "x16" for type 16, so that the lookup succeeds only through
    // the case-insensitive comparison.
    String key = u"x" + toString(Variant(doc->TypeDoc()));
    EXPECT_EQ(reg.G_ColDocument()->Item(Variant(key)).object(), item.object());
  }
}

// The flag is converted to Boolean before the build: 5 and -1.5 count as True, while the text "0"
// is read as a number and counts as False. One registry is rebuilt for each row, so switching from
// one range to the other is exercised too.
TEST(RegistryBuild, AnyNonZeroFlagSelectsOrvaneThroughLateBinding) {
  ObjectRef reg = CreateObject(u"MorielCommuns14.VelaMorieliment");
  struct Case {
    Variant flag;
    int32_t count;
    bool gere;
  };
  for (const Case& c : {Case{Variant(int16_t{5}), 17, true}, Case{Variant(true), 17, true},
                        Case{Variant(int16_t{0}), 8, false}, Case{Variant(u"0"), 8, false}, Case{Variant(-1.5), 17, true}}) {
    reg->call(u"InitSuivantGamme", {c.flag});
    ObjectRef col = reg->get(u"G_ColDocument").object();
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->call(u"Count"), Variant(c.count));
    // Tells the ranges apart by content as well as by count: type 1 exists in both, but its
    // IsGereTVAPoste is True in the Orvane range alone.
    EXPECT_EQ(reg->get(u"G_Document", {Variant(int32_t{1})}).object()->get(u"IsGereTVAPoste"), Variant(c.gere));
  }
}

// ---- the fields of the descriptors ------------------------------------------------------------

struct FieldCase {
  bool orvane;
  int32_t typeDoc;
  const char16_t* field;
  // Compared with its subtype, so an Empty, an empty String and False are three different
  // expectations.
  Variant expected;
};

// A selection of fields, by range and type, which the test below reads by name. The literals are
// exact: trailing blanks count, as in the "<> 0 " that ends some ConditionTVATransfert texts, and
// so does the case of the first word, Taux for the client documents and TAUX for types 5 to 15.
// The %%%...%%% tokens are the initial values of the registry's three C_Jocker members.
const std::vector<FieldCase>& fieldCases() {
  static const std::vector<FieldCase> cases = {
      // client quotation
      {true, 1, u"TypePiece", Variant(int32_t{2})},
      {true, 1, u"LibelleDoc", Variant(u"Devis Client")},
      {true, 1, u"TableEntete", Variant(u"Devis")},
      {true, 1, u"TableLigne", Variant(u"DevisLigne")},
      {true, 1, u"TypeDocPCEXE", Variant(u"DEVCLI")},
      {true, 1, u"TypeDocPCAvoirEXE", Variant(u"")},
      {true, 1, u"ValeurTypeAvoir", Variant()},
      {true, 1, u"TablePostes", Variant(u"DevisPoste")},
      {true, 1, u"IsGereTVAPoste", Variant(true)},
      {false, 1, u"IsGereTVAPoste", Variant(false)},
      {true, 1, u"ConditionTVA",
       Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND TransLiv = 0 AND TransCde = 0 AND TransFac = 0 AND Etat <> 3")},
      {false, 1, u"ConditionTVA",
       Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND TransBl = 0 AND TransCde = 0 AND TransFac = 0 AND Etat <> 3")},
      {true, 1, u"ConditionTVATransfert", Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 ")},
      {true, 1, u"ConditionTVALigne", Variant(u"TVA = %%%CODETVA%%% AND RegulTVA = False")},
      // client order
      {false, 2, u"ConditionTVA",
       Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND TransBl = 0 AND TransFac = 0 AND Etat <> 3")},
      {true, 2, u"ConditionTVA",
       Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND TransLiv = 0 AND TransFac = 0 AND Etat <> 3")},
      // client delivery note: base names its own header and line tables only
      {false, 3, u"TableEntete", Variant(u"BLCli")},
      {false, 3, u"TableLigne", Variant(u"BLCliLigne")},
      {false, 3, u"TableFrais", Variant(u"BonLivraisonFrais")},
      {false, 3, u"TableFraisLigne", Variant(u"BonLivraisonFraisLigne")},
      {false, 3, u"TablePostes", Variant(u"BonLivraisonPoste")},
      {true, 3, u"TableEntete", Variant(u"BonLivraison")},
      {true, 3, u"TableLigne", Variant(u"BonLivraisonLigne")},
      {true, 3, u"ChampAvoir", Variant(u"Retour")},
      {true, 3, u"ValeurTypeAvoir", Variant(true)},
      {true, 3, u"LibelleDocAvoir", Variant(u"BR Client")},
      {true, 3, u"ConditionTVA", Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND TransFac = 0")},
      {false, 3, u"ConditionTVA",
       Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND TransBl = 0 AND TransFac = 0")},
      // client invoice
      {true, 4, u"ConditionTVA",
       Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND (DateDiff(\"d\", [Date] , "
               u"FORMAT(#%%%DATETVA%%%#, \"MM/DD/YY\")) <= 0 OR Avt <> -1) AND TransCompta = 0")},
      {false, 4, u"ConditionTVA",
       Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TVA%%%CODETVA%%% <> 0 AND DateDiff(\"d\", [Date] , "
               u"FORMAT(#%%%DATETVA%%%#, \"MM/DD/YY\")) <= 0 AND FacSuiv = '' AND TransCompta = 0")},
      {false, 4, u"TypeDocPCAvoirEXE", Variant(u"AVOIRCLI")},
      {false, 4, u"IsGereTVAPoste", Variant(false)},
      {true, 4, u"TableFraisLigne", Variant(u"FactureFraisLigne")},
      // progress invoice
      {true, 16, u"LibelleDoc", Variant(u"Facture Client")},
      {true, 16, u"TableEntete", Variant(u"Facture")},
      {true, 16, u"TableLigne", Variant(u"FactureLigne")},
      {true, 16, u"TypeDocPCEXE", Variant(u"FACCLIAVT")},
      {true, 16, u"TypeDocPCAvoirEXE", Variant(u"")},
      {true, 16, u"ValeurTypeAvoir", Variant(true)},
      {true, 16, u"MajTVA", Variant(false)},
      {true, 16, u"IsGereTVAPoste", Variant(false)},
      {true, 16, u"TableFrais", Variant(u"")},
      {false, 16, u"ConditionTVA", Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%% AND TransCompta = 0")},
      {false, 16, u"ConditionTVATransfert", Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%%")},
      {false, 16, u"ConditionTVALigne", Variant(u"TVA = %%%CODETVA%%% AND RegulTVA = False")},
      // deposit
      {true, 17, u"TableLigne", Variant(u"")},
      {true, 17, u"ChampCodeDocLigne", Variant(u"")},
      {true, 17, u"ConditionTVA", Variant(u"Taux%%%CODETVA%%% = %%%TAUXTVA%%%")},
      {true, 17, u"ConditionTVATransfert", Variant(u"")},
      {true, 17, u"ConditionTVALigne", Variant(u"")},
      {true, 17, u"DocTvaCollecte", Variant(true)},
      {true, 17, u"MajTVA", Variant(false)},
      {true, 17, u"TypeDocPCEXE", Variant(u"ACOMPTECLI")},
      // supplier order
      {true, 5, u"TypePiece", Variant(int32_t{1})},
      {true, 5, u"LibelleDoc", Variant(u"Commande Four.")},
      {true, 5, u"ChampCompteFraisPortTVA", Variant(u"CompteFraisPort")},
      {false, 5, u"ChampCompteFraisPortTVA", Variant(u"")},
      {true, 5, u"ChampDateDoc", Variant(u"DateCmd")},
      {true, 5, u"ConditionTVA", Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND FlagLivrTot <> 'T' AND FlagDejaFacturee <> 'T'")},
      {false, 5, u"ConditionTVA", Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND FlagTransfert = 0")},
      {false, 5, u"ConditionTVATransfert", Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% ")},
      {false, 5, u"ConditionTVALigne", Variant(u"CodeTVA = %%%CODETVA%%% AND PA <> 0")},
      {false, 5, u"DocTvaCollecte", Variant(false)},
      // goods receipt
      {true, 6, u"LibelleDoc", Variant(u"Bon Recep. Four.")},
      {true, 6, u"LibelleDocAvoir", Variant(u"Bon Retour Four.")},
      {true, 6, u"ChampDateDoc", Variant(u"DateLivr")},
      {true, 6, u"ChampCompteFraisPortTVA", Variant(u"CompteFraisPort")},
      {true, 6, u"TypeDocPCAvoirEXE", Variant(u"BRETFOU")},
      {true, 6, u"ConditionTVA", Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND FlagDejaFacturee <> 'T'")},
      // supplier invoice
      {false, 7, u"ConditionTVA",
       Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND DateDiff(\"d\", [Date] , FORMAT(#%%%DATETVA%%%#, \"MM/DD/YY\")) <= 0 ")},
      {true, 7, u"ConditionTVA",
       Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND DateDiff(\"d\", [Date] , FORMAT(#%%%DATETVA%%%#, \"MM/DD/YY\")) <= 0 ")},
      {false, 7, u"ChampCompteFraisPortTVA", Variant(u"")},
      {true, 7, u"TableTiers", Variant(u"Fournisseur")},
      {true, 7, u"ChampCodeTiers", Variant(u"CodeFou")},
      // subcontracting
      {true, 8, u"TypePiece", Variant(int32_t{3})},
      {true, 8, u"ChampCompteFraisPortTVA", Variant(u"")},
      {true, 8, u"TableEntete", Variant(u"CmdSsTrait")},
      {true, 9, u"ChampCodeTiers", Variant(u"CodeSSTrait")},
      {true, 9, u"LibelleDocAvoir", Variant(u"Avoir SST.")},
      {true, 9, u"ValeurTypeAvoir", Variant(true)},
      {true, 9, u"TypeDocPCAvoirEXE", Variant(u"")},
      {true, 9, u"ConditionTVA",
       Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND DateDiff(\"d\", [Date] , FORMAT(#%%%DATETVA%%%#, \"MM/DD/YY\")) <= 0 ")},
      // counter documents
      {true, 10, u"TypePiece", Variant(int32_t{4})},
      {true, 10, u"TypeDocPCEXE", Variant(u"DEVCLI")},
      {true, 10, u"ChampCodeDocLigne", Variant(u"CodeFacture")},
      {true, 11, u"TypeDocPCEXE", Variant(u"CMDCLI")},
      {true, 12, u"TypeDocPCEXE", Variant(u"BLCLI")},
      {true, 12, u"ChampCodeDocLigne", Variant(u"CodeFacture")},
      {true, 11, u"ConditionTVA",
       Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND ( HT%%%CODETVA%%% <> 0  OR ( CodeTVAPort = %%%CODETVA%%% AND PortHT <> 0 )) "
               u"AND CalculTVA AND PieceTrans = 0")},
      {true, 12, u"ConditionTVATransfert",
       Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND ( HT%%%CODETVA%%% <> 0  OR ( CodeTVAPort = %%%CODETVA%%% AND PortHT <> 0 )) "
               u"AND CalculTVA ")},
      {true, 12, u"ConditionTVALigne", Variant(u"")},
      {true, 13, u"ConditionTVA",
       Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND ( HT%%%CODETVA%%% <> 0  OR ( CodeTVAPort = %%%CODETVA%%% AND PortHT <> 0 )) "
               u"AND CalculTVA AND DateDiff(\"d\", [Date] , FORMAT(#%%%DATETVA%%%#, \"MM/DD/YY\")) <= 0 AND Type = 'T'")},
      {true, 13, u"ConditionTVALigne", Variant(u"CodeTVA = %%%CODETVA%%% AND TotalLigneHT <> 0")},
      {true, 13, u"ChampAvoir", Variant(u"Type")},
      {true, 13, u"ValeurTypeAvoir", Variant(u"A")},
      {true, 13, u"TypeDocPCEXE", Variant(u"FACFOU")},
      {true, 13, u"LibelleDocAvoir", Variant(u"Avoir Comptoir")},
      {true, 13, u"DocTvaCollecte", Variant(false)},
      // contract and intervention
      {true, 14, u"TypePiece", Variant(int32_t{5})},
      {true, 14, u"TableLigne", Variant(u"CadentierFact")},
      {true, 14, u"TableTiers", Variant(u"ClientDef")},
      {true, 14, u"ChampCodeTiers", Variant(u"Codeclient")},
      {true, 14, u"ChampDateDoc", Variant(u"DateSous")},
      {true, 14, u"ChampCodeDocLigne", Variant(u"CodeContrat")},
      {true, 14, u"ConditionTVA", Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND Etat = 'A'")},
      {true, 14, u"ConditionTVATransfert", Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND Etat = 'A'")},
      {true, 14, u"ConditionTVALigne", Variant(u"")},
      {true, 14, u"DocTvaCollecte", Variant(true)},
      {true, 15, u"TypePiece", Variant(int32_t{6})},
      {true, 15, u"TableEntete", Variant(u"Interv")},
      {true, 15, u"ChampDateDoc", Variant(u"DateEff")},
      {true, 15, u"ChampCodeDocLigne", Variant(u"CodeDoc")},
      {true, 15, u"TypeDocPCEXE", Variant(u"")},
      {true, 15, u"ConditionTVA", Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND HT%%%CODETVA%%% <> 0 AND EtatFact <> 'F'")},
      {true, 15, u"ConditionTVATransfert",
       Variant(u"TAUX%%%CODETVA%%% = %%%TAUXTVA%%% AND HT%%%CODETVA%%% <> 0 AND EtatFact <> 'F'")},
  };
  return cases;
}

// One registry per range, both built before the loop, so a row picks its registry instead of
// forcing a rebuild.
TEST(RegistryBuild, DescriptorFieldsForBothRanges) {
  ObjectRef orvane = CreateObject(u"MorielCommuns14.VelaMorieliment");
  ObjectRef base = CreateObject(u"MorielCommuns14.VelaMorieliment");
  orvane->call(u"InitSuivantGamme", {Variant(true)});
  base->call(u"InitSuivantGamme", {Variant(false)});
  for (const FieldCase& c : fieldCases()) {
    SCOPED_TRACE((c.orvane ? "Orvane X" : "base X") + std::to_string(c.typeDoc) + " " + toUtf8(c.field));
    ObjectRef doc = (c.orvane ? orvane : base)->get(u"G_Document", {Variant(c.typeDoc)}).object();
    ASSERT_NE(doc, nullptr);
    Variant v = doc->get(c.field);
    // Needed next to the equality for rows such as ValeurTypeAvoir, whose subtype varies by
    // document: Empty for type 1, True for type 3, the text "A" for type 13.
    EXPECT_EQ(v.vt(), c.expected.vt());
    EXPECT_EQ(v, c.expected);
  }
}

// What a client reads first to find a document type's data: its family, label and tables, for every
// descriptor of the Orvane range in collection order (the base range differs only in "X3"'s tables,
// covered above).
TEST(RegistryBuild, FamilyLabelsAndTablesOfEveryDescriptor) {
  struct Row {
    int32_t typeDoc, typePiece;
    const char16_t *libelle, *libelleAvoir, *entete, *ligne, *tiers, *champDate;
  };
  // In collection order, not by type number, because the loop pairs rows and items by index. Types
  // 4 and 16 share labels and tables and differ in other fields, such as MajTVA.
  const Row rows[] = {
      {1, 2, u"Devis Client", u"", u"Devis", u"DevisLigne", u"", u"Date"},
      {2, 2, u"Commande Client", u"", u"Commande", u"CommandeLigne", u"", u"Date"},
      {3, 2, u"BL Client", u"BR Client", u"BonLivraison", u"BonLivraisonLigne", u"", u"Date"},
      {4, 2, u"Facture Client", u"Avoir Client", u"Facture", u"FactureLigne", u"", u"Date"},
      {16, 2, u"Facture Client", u"Avoir Client", u"Facture", u"FactureLigne", u"", u"Date"},
      {17, 2, u"Acompte Client", u"", u"Acompte", u"", u"", u"Date"},
      {5, 1, u"Commande Four.", u"", u"CmdFou", u"CmdFouLigne", u"Fournisseur", u"DateCmd"},
      {6, 1, u"Bon Recep. Four.", u"Bon Retour Four.", u"BonReception", u"BonReceptionLigne", u"Fournisseur", u"DateLivr"},
      {7, 1, u"Facture Four.", u"Avoir Four.", u"FactureFour", u"FactureFourLigne", u"Fournisseur", u"Date"},
      {8, 3, u"Commande SST.", u"", u"CmdSsTrait", u"CmdSsTraitLigne", u"SousTraitant", u"DateCmd"},
      {9, 3, u"Facture SST.", u"Avoir SST.", u"FactureSsTrait", u"FactureSsTraitLigne", u"SousTraitant", u"Date"},
      {10, 4, u"Devis Comptoir", u"", u"ComptoirEnteteDevis", u"ComptoirLigneDevis", u"", u"Date"},
      {11, 4, u"Commande Comptoir", u"", u"ComptoirEnteteCommande", u"ComptoirLigneCommande", u"", u"Date"},
      {12, 4, u"BL Comptoir", u"", u"ComptoirEnteteBL", u"ComptoirLigneBL", u"", u"Date"},
      {13, 4, u"Facture Comptoir", u"Avoir Comptoir", u"ComptoirEnteteFacture", u"ComptoirLigneFacture", u"", u"Date"},
      {14, 5, u"Contrat", u"", u"Contrat", u"CadentierFact", u"ClientDef", u"DateSous"},
      {15, 6, u"Intervention", u"", u"Interv", u"IntervLigne", u"", u"DateEff"},
  };
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  // A reference into the collection the registry owns; it holds as long as reg is not built again.
  const auto& items = reg.G_ColDocument()->items();
  // Fatal, since the loop runs over items and would read past the end of rows if there were more
  // of them.
  ASSERT_EQ(items.size(), std::size(rows));
  for (size_t i = 0; i < items.size(); ++i) {
    auto doc = std::static_pointer_cast<StructDoc>(items[i].object());
    const Row& r = rows[i];
    SCOPED_TRACE(r.typeDoc);
    EXPECT_EQ(doc->TypeDoc(), r.typeDoc);
    EXPECT_EQ(doc->TypePiece(), r.typePiece);
    EXPECT_EQ(doc->LibelleDoc(), r.libelle);
    EXPECT_EQ(doc->LibelleDocAvoir(), r.libelleAvoir);
    EXPECT_EQ(doc->TableEntete(), r.entete);
    EXPECT_EQ(doc->TableLigne(), r.ligne);
    EXPECT_EQ(doc->TableTiers(), r.tiers);
    EXPECT_EQ(doc->ChampDateDoc(), r.champDate);
    // Only the progress invoice and the deposit stay out of the VAT-rate update.
    EXPECT_EQ(doc->MajTVA(), r.typeDoc != 16 && r.typeDoc != 17);
  }
}

// Runs over both ranges, 17 and 8 descriptors. ChampTauxTVA is TAUX throughout, even for the
// client documents whose conditions spell the word Taux.
TEST(RegistryBuild, FieldsCommonToEveryDescriptor) {
  for (bool orvane : {true, false}) {
    VelaMorieliment reg;
    reg.InitSuivantGamme(orvane);
    for (const Variant& item : reg.G_ColDocument()->items()) {
      auto doc = std::static_pointer_cast<StructDoc>(item.object());
      SCOPED_TRACE(doc->TypeDoc());
      EXPECT_EQ(doc->IndexEnteteCode(), u"Code");
      EXPECT_EQ(doc->ChampTauxTVA(), u"TAUX");
      EXPECT_EQ(doc->ChampCompteTVA(), u"Compte");
      EXPECT_EQ(doc->ChampCompteTVAEnc(), u"CompteEnc");
      // Only the supplier side carries the carriage-costs account, and only in the Orvane range.
      const bool carriage = orvane && doc->TypeDoc() >= 5 && doc->TypeDoc() <= 7;
      EXPECT_EQ(doc->ChampCompteFraisPortTVA(), carriage ? u"CompteFraisPort" : u"");
      // Follows from the family: 2, 5 and 6 give True, 1, 3 and 4 False. The deposit, type 17 of
      // family 2, is True; the counter invoice, type 13 of family 4, is False.
      EXPECT_EQ(doc->DocTvaCollecte(), doc->TypePiece() == 2 || doc->TypePiece() >= 5);
    }
  }
}

// ---- lookups ---------------------------------------------------------------------------------

TEST(RegistryLookups, BeforeTheFirstBuild) {
  ObjectRef reg = CreateObject(u"MorielCommuns14.VelaMorieliment");
  Variant col = reg->get(u"G_ColDocument");
  // Before a build the property answers with an Object variant that holds null, not with Empty, so
  // a client sees an object type with nothing in it.
  EXPECT_EQ(col.vt(), VarType::Object);
  EXPECT_EQ(col.object(), nullptr);
  // Both lookups need the collection and fail with 91 without it, which keeps "not built yet"
  // apart from the 5 or the null of an unsuccessful search.
  EXPECT_EQ(errorOf([&] { reg->get(u"G_Document", {Variant(int32_t{1})}); }), 91);
  EXPECT_EQ(errorOf([&] { reg->get(u"G_DocumentByTypeEXE", {Variant(u"DEVCLI")}); }), 91);
  EXPECT_EQ(reg->get(u"PC_IndMaxTVA"), Variant(int16_t{9}));
}

// G_DocumentByTypeEXE goes through the collection in order and answers with the first descriptor
// whose TypeDocPCEXE or TypeDocPCAvoirEXE equals the code, compared exactly. An unknown code gives
// a null object, unlike G_Document, which fails.
TEST(RegistryLookups, ByTypeCode) {
  struct Case {
    bool orvane;
    const char16_t* code;
    int32_t expected;  // 0: no descriptor
  };
  // The empty code finds type 1, because the quotation has an empty credit-note code and stands
  // first. DEVCLI also belongs to type 10 and FACFOU to type 13, but 1 and 7 come earlier.
  // "devcli" and "DEVCLI " with a blank match nothing.
  const Case cases[] = {
      {true, u"", 1},          {true, u"DEVCLI", 1},   {true, u"AVOIRCLI", 4}, {true, u"BRCLI", 3},
      {true, u"FACFOU", 7},    {true, u"AVOIRFOU", 7}, {true, u"BRETFOU", 6},  {true, u"FACCLIAVT", 16},
      {true, u"CMDSST", 8},    {true, u"devcli", 0},   {true, u"DEVCLI ", 0},  {true, u"FACTURE", 0},
      {false, u"BRETFOU", 0},  {false, u"FACFOU", 7},  {false, u"", 1},        {false, u"FACSST", 0},
      {false, u"ACOMPTECLI", 17}, {true, u"CMDCLI", 2},    {true, u"BLCLI", 3},    {true, u"FACCLI", 4},
      {true, u"CMDFOU", 5},    {true, u"BRECEPFOU", 6}, {true, u"FACSST", 9},  {true, u"ACOMPTECLI", 17},
  };
  ObjectRef orvane = CreateObject(u"MorielCommuns14.VelaMorieliment");
  ObjectRef base = CreateObject(u"MorielCommuns14.VelaMorieliment");
  orvane->call(u"InitSuivantGamme", {Variant(true)});
  base->call(u"InitSuivantGamme", {Variant(false)});
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.code) + (c.orvane ? " Orvane" : " base"));
    Variant found = (c.orvane ? orvane : base)->get(u"G_DocumentByTypeEXE", {Variant(c.code)});
    ASSERT_EQ(found.vt(), VarType::Object);
    if (c.expected == 0) {
      EXPECT_EQ(found.object(), nullptr);
    } else {
      ASSERT_NE(found.object(), nullptr);
      EXPECT_EQ(found.object()->get(u"TypeDoc"), Variant(c.expected));
    }
  }
}

TEST(RegistryLookups, ByTypeMissesFailWithTheCollectionsError) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(false);
  // 6, 8, 9, 10, 13, 14 and 15 are absent from the base range; 0, 18 and -1 lie outside 1 to 17
  // altogether. The error is that of a missing collection key, which the lookup lets through.
  for (int32_t t : {6, 8, 9, 10, 13, 14, 15, 0, 18, -1}) EXPECT_EQ(errorOf([&] { reg.G_Document(t); }), 5) << t;
  reg.InitSuivantGamme(true);
  // After the Orvane build each type from 1 to 17 is found on the same registry, so the earlier
  // failures left nothing behind.
  for (int32_t t = 1; t <= 17; ++t) EXPECT_EQ(reg.G_Document(t)->TypeDoc(), t);
  EXPECT_EQ(errorOf([&] { reg.G_Document(0); }), 5);
}

// Late binding converts the argument to the parameter's type even though the parameter is by
// reference. The text "13" and the Integer 16 both find their descriptor, and text that is no
// number fails with 13, not with the 5 of a missing key.
TEST(RegistryLookups, ByReferenceArgumentsAreCoerced) {
  ObjectRef reg = CreateObject(u"MorielCommuns14.VelaMorieliment");
  reg->call(u"InitSuivantGamme", {Variant(true)});
  EXPECT_EQ(reg->get(u"G_Document", {Variant(u"13")}).object()->get(u"LibelleDoc"), Variant(u"Facture Comptoir"));
  EXPECT_EQ(reg->get(u"G_Document", {Variant(int16_t{16})}).object()->get(u"TypeDocPCEXE"), Variant(u"FACCLIAVT"));
  EXPECT_EQ(errorOf([&] { reg->get(u"G_Document", {Variant(u"quatre")}); }), 13);
}

// The lookups hand out the registry's own objects, not copies, so a client's change is seen by
// later lookups.
TEST(RegistryLookups, DescriptorsAreTheRegistrysOwnUntilTheNextBuild) {
  ObjectRef reg = CreateObject(u"MorielCommuns14.VelaMorieliment");
  reg->call(u"InitSuivantGamme", {Variant(true)});
  ObjectRef held = reg->get(u"G_Document", {Variant(int32_t{4})}).object();
  held->let(u"TypeDocPCEXE", Variant(u"CHANGED"));
  held->let(u"LibelleDoc", Variant(u"Mine"));
  EXPECT_EQ(reg->get(u"G_Document", {Variant(int32_t{4})}).object()->get(u"LibelleDoc"), Variant(u"Mine"));
  // The search reads the descriptor's present code: the new one finds this very object, and the
  // old FACCLI finds nothing, as no other descriptor carries it.
  EXPECT_EQ(reg->get(u"G_DocumentByTypeEXE", {Variant(u"CHANGED")}).object(), held);
  EXPECT_EQ(reg->get(u"G_DocumentByTypeEXE", {Variant(u"FACCLI")}).object(), nullptr);
  // The next build starts afresh; the descriptor the client holds lives on with its change.
  reg->call(u"InitSuivantGamme", {Variant(true)});
  ObjectRef fresh = reg->get(u"G_Document", {Variant(int32_t{4})}).object();
  // held keeps the old descriptor alive through shared ownership; the new build made another
  // object for type 4 and left this one untouched.
  EXPECT_NE(fresh, held);
  EXPECT_EQ(fresh->get(u"LibelleDoc"), Variant(u"Facture Client"));
  EXPECT_EQ(held->get(u"LibelleDoc"), Variant(u"Mine"));
}

TEST(RegistryLookups, ClientChangesToTheCollectionAreSeen) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  auto col = reg.G_ColDocument();
  // The same pointer each time: the client works on the registry's live collection, and Add and
  // Remove take effect on the lookups.
  EXPECT_EQ(col, reg.G_ColDocument());
  col->Remove(Variant(u"X7"));
  EXPECT_EQ(errorOf([&] { reg.G_Document(7); }), 5);
  // With the supplier invoice gone, the counter invoice answers for its code.
  EXPECT_EQ(reg.G_DocumentByTypeEXE(u"FACFOU")->TypeDoc(), 13);
  auto mine = std::make_shared<StructDoc>();
  mine->TypeDoc(42);
  // The key is what G_Document searches by, so a descriptor added by a client has to be stored
  // under "X" and its number to be found.
  col->Add(Variant(mine), Variant(u"X42"));
  EXPECT_EQ(reg.G_Document(42), mine);
  // Something other than a descriptor is not an answer.
  col->Add(Variant(u"text"), Variant(u"X43"));
  col->Add(Variant(std::make_shared<StructVariable>()), Variant(u"X44"));
  EXPECT_EQ(errorOf([&] { reg.G_Document(43); }), 13);
  EXPECT_EQ(errorOf([&] { reg.G_Document(44); }), 13);
  // No descriptor has this code, so the search goes on to the foreign items at the end and fails
  // with 13 on them. Without those items the same miss would answer null.
  EXPECT_EQ(errorOf([&] { reg.G_DocumentByTypeEXE(u"none"); }), 13);
}

// The lookups remember their answers: each change below comes after the same lookups were made once, and
// the answers after it must be those of a registry that never looked before.
TEST(RegistryLookups, NoAnswerOutlivesAChange) {
  // One change to a built registry and the two lookups made after it, which may be affected by the
  // change or have to be left alone by it. In the first row FACFOU moves from type 7 to type 1,
  // while type 7 itself must still be found.
  struct Case {
    const char* change;
    std::function<void(VelaMorieliment&)> apply;
    const char16_t* code;  // looked up by code after the change
    int32_t byCode;        // TypeDoc of the answer; 0 for none
    int32_t type;          // looked up by type after the change
    int32_t byType;        // TypeDoc of the answer
    int byTypeError;       // the error instead of an answer, or 0
  };
  // Returns the registry's own descriptor, so the setters below change it in place, without going
  // through a member of the registry.
  auto doc = [](VelaMorieliment& r, int32_t t) { return r.G_Document(t); };
  const Case cases[] = {
      {"an earlier descriptor takes the code by its setter",
       [&](VelaMorieliment& r) { doc(r, 1)->TypeDocPCEXE(u"FACFOU"); }, u"FACFOU", 1, 7, 7, 0},
      {"a credit-note code given through late binding",
       [&](VelaMorieliment& r) { doc(r, 2)->let(u"TypeDocPCAvoirEXE", Variant(u"NOUVEAU")); }, u"NOUVEAU", 2, 2, 2, 0},
      {"the code given up by its descriptor",
       [&](VelaMorieliment& r) { doc(r, 7)->TypeDocPCEXE(u""); }, u"FACFOU", 13, 7, 7, 0},
      {"a descriptor assigned whole",
       [&](VelaMorieliment& r) {
         // Assigning the whole object replaces the fields without a setter call on the target, and
         // the pointer in the collection stays the same. The new code must be found all the same.
         StructDoc other;
         other.TypeDoc(3);
         other.TypeDocPCEXE(u"NOUVEAU");
         *doc(r, 3) = other;
       },
       u"NOUVEAU", 3, 3, 3, 0},
      {"the item under the key removed",
       [&](VelaMorieliment& r) { r.G_ColDocument()->Remove(Variant(u"X7")); }, u"FACFOU", 13, 7, 0, 5},
      {"a descriptor put before the others",
       [&](VelaMorieliment& r) {
         auto mine = std::make_shared<StructDoc>();
         mine->TypeDoc(40);
         mine->TypeDocPCAvoirEXE(u"FACFOU");
         // The third argument puts the item before position 1. Type 40 then stands ahead of type
         // 7, and its credit-note code FACFOU wins the search, which shows that both code fields
         // count equally.
         r.G_ColDocument()->Add(Variant(mine), Variant(u"X40"), Variant(int32_t{1}));
       },
       u"FACFOU", 40, 40, 40, 0},
      {"a key removed and given to another descriptor",
       [&](VelaMorieliment& r) {
         auto mine = std::make_shared<StructDoc>();
         // The number 70 differs from the key on purpose: G_Document(7) has to answer with what is
         // stored under "x7", and its TypeDoc shows which object that was.
         mine->TypeDoc(70);
         r.G_ColDocument()->Remove(Variant(u"X7"));
         r.G_ColDocument()->Add(Variant(mine), Variant(u"x7"));
       },
       u"NOUVEAU", 0, 7, 70, 0},
      {"a type 32 places on, which shares a remembered slot with type 1",
       [&](VelaMorieliment& r) {
         auto mine = std::make_shared<StructDoc>();
         mine->TypeDoc(33);
         r.G_ColDocument()->Add(Variant(mine), Variant(u"X33"));
         // 1 and 33 are 32 apart and share a slot. Looking up type 1 last leaves its answer there,
         // so the following lookup of 33 has to notice that the slot belongs to another type.
         doc(r, 1);
       },
       u"DEVCLI", 1, 33, 33, 0},
      {"a build of the other range", [&](VelaMorieliment& r) { r.InitSuivantGamme(false); }, u"FACFOU", 7, 13, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    VelaMorieliment reg;
    reg.InitSuivantGamme(true);
    // Makes the lookups before the change, with hits and a miss: NOUVEAU is carried by no
    // descriptor yet, so the rows that introduce it would also expose a "none" kept from here.
    for (const char16_t* code : {u"FACFOU", u"NOUVEAU", u"DEVCLI", u""}) reg.G_DocumentByTypeEXE(code);
    for (int32_t t : {1, 2, 3, 7, 13}) reg.G_Document(t);
    // The failed lookup is made beforehand too, so an error kept from here would show in the row
    // that adds X33.
    EXPECT_EQ(errorOf([&] { reg.G_Document(33); }), 5);
    c.apply(reg);
    const auto found = reg.G_DocumentByTypeEXE(c.code);
    EXPECT_EQ(found ? found->TypeDoc() : 0, c.byCode);
    if (c.byTypeError != 0) {
      EXPECT_EQ(errorOf([&] { reg.G_Document(c.type); }), c.byTypeError);
    } else {
      EXPECT_EQ(reg.G_Document(c.type)->TypeDoc(), c.byType);
    }
  }
}

TEST(RegistryLookups, LongCodesAreComparedWhole) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  reg.G_Document(2)->TypeDocPCEXE(u"FACT-0001-CLI");
  EXPECT_EQ(reg.G_DocumentByTypeEXE(u"FACT-0001-CLI")->TypeDoc(), 2);
  // The same length, beginning and end: only the middle differs.
  EXPECT_EQ(reg.G_DocumentByTypeEXE(u"FACT-0002-CLI"), nullptr);
  // Asked again after the miss, to show that the nearly identical code has not spoiled the answer
  // given before.
  EXPECT_EQ(reg.G_DocumentByTypeEXE(u"FACT-0001-CLI")->TypeDoc(), 2);
}

// A build writes the current C_Jocker values into the condition texts; descriptors do not look at
// the members again. New tokens therefore need a further InitSuivantGamme call after they are set.
TEST(RegistryBuild, TokensAreTakenAtBuildTime) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  // Holds a descriptor of the first build across the second, to check at the end that its text
  // still has the old tokens.
  auto before = reg.G_Document(4);
  reg.C_JockerCodeTVA = u"$C$";
  reg.C_JockerTauxTVA = u"$T$";
  reg.C_JockerDateTVA = u"$DATE$";
  // The descriptors of the earlier build keep the old tokens.
  EXPECT_EQ(reg.G_Document(4)->ConditionTVALigne(), u"TVA = %%%CODETVA%%% AND RegulTVA = False");
  reg.InitSuivantGamme(true);
  // Every occurrence is replaced, not just the first: $C$ appears twice here, and three times in
  // the transfer condition of type 13.
  EXPECT_EQ(reg.G_Document(4)->ConditionTVA(),
            u"Taux$C$ = $T$ AND TVA$C$ <> 0 AND (DateDiff(\"d\", [Date] , FORMAT(#$DATE$#, \"MM/DD/YY\")) <= 0 OR Avt <> -1) "
            u"AND TransCompta = 0");
  EXPECT_EQ(reg.G_Document(13)->ConditionTVATransfert(),
            u"TAUX$C$ = $T$ AND ( HT$C$ <> 0  OR ( CodeTVAPort = $C$ AND PortHT <> 0 )) AND CalculTVA ");
  EXPECT_EQ(reg.G_Document(5)->ConditionTVALigne(), u"CodeTVA = $C$ AND PA <> 0");
  EXPECT_EQ(reg.G_Document(15)->ConditionTVATransfert(), u"TAUX$C$ = $T$ AND HT$C$ <> 0 AND EtatFact <> 'F'");
  EXPECT_EQ(before->ConditionTVA().find(u"%%%DATETVA%%%") != String::npos, true);
  // No template of the new build carries an initial token.
  for (const Variant& item : reg.G_ColDocument()->items()) {
    auto doc = std::static_pointer_cast<StructDoc>(item.object());
    // Empty conditions, such as the line condition of type 17, pass as well because nothing is
    // found in them.
    for (const String& t : {doc->ConditionTVA(), doc->ConditionTVALigne(), doc->ConditionTVATransfert()})
      EXPECT_EQ(t.find(u"%%%"), String::npos) << toUtf8(t);
  }
}



// A Variant member and a collection keep the subtype a client gave, whatever the runtime would have
// made of it: late binding neither widens nor narrows it.
TEST(RegistryValues, VariantMembersKeepTheClientsSubtype) {
  // Several values sit at the edge of their type, where a conversion on the way would change them:
  // 4294967295 does not fit an int32_t, and INT64_MAX cannot be held exactly by a double.
  const Variant values[] = {
      Variant(Decimal{25, 0, 1, false}),  // 2.5, not the Double 2.5
      Variant(Decimal{250, 0, 2, true}),  // -2.50 keeps its scale
      Variant(int8_t{-128}),
      Variant(uint16_t{65535}),
      Variant(uint32_t{4294967295u}),
      Variant(int64_t{INT64_MAX}),
      Variant(uint64_t{UINT64_MAX}),
      Variant(IntValue{-7}),
      Variant(UIntValue{7}),
  };
  ObjectRef var = CreateObject(u"MorielCommuns14.StructVariable");
  auto col = std::make_shared<Collection>();
  for (const Variant& v : values) {
    SCOPED_TRACE(typeName(v.vt()));
    var->let(u"Valeur", v);
    const Variant back = var->get(u"Valeur");
    EXPECT_EQ(back.vt(), v.vt());
    EXPECT_EQ(back, v);
    col->Add(v);
    // Items count from 1, so the size after the Add is the position of the value just added.
    const Variant item = col->Item(Variant(static_cast<int32_t>(col->items().size())));
    EXPECT_EQ(item.vt(), v.vt());
    EXPECT_EQ(item, v);
  }
}

}  // namespace

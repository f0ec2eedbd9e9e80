/*
 * Turns a static table of document types into StructDoc descriptors and files them in a Collection
 * for one product range. buildDescriptors walks documentRows in order, drops the Orvane-only rows
 * when the base range is asked for, and has makeDescriptor copy each remaining row through the
 * assign helpers, which skip the values a row leaves unset. The SQL filters are kept as lists of
 * pieces, and compose joins them at build time, putting in the caller's tokens and the shared
 * fragments. The table is read-only after its first use, so a build depends only on the range flag
 * and the tokens it is given.
 */
#include "registry/DocumentTypes.h"

#include <string>

#include <morielcommuns14/enums.h>

namespace MorielCommuns14::doctypes {

namespace {

// The date piece: documents dated on or after the substituted date.
constexpr std::u16string_view kDateDiffOpen = u"DateDiff(\"d\", [Date] , FORMAT(#";
// Closes both FORMAT and DateDiff, so the two date pieces with a date token between them form a
// complete comparison. DateDiff counts the days from [Date] to the token's date: a document of the
// 15th against the 10th gives -5 and is kept, one of the 10th gives 0 and is kept, one of the 8th
// gives 2 and is left out. A row that opens a bracket of its own before the date piece, as the
// client invoice does in the Orvane range, must close it in its own text.
constexpr std::u16string_view kDateDiffClose = u"#, \"MM/DD/YY\")) <= 0";

// Gives the piece list behind a shared fragment kind. The lists hold only text, code tokens and
// rate tokens, never another fragment, and that is what ends the recursion in compose after one
// level. They are function statics, so the returned reference stays valid after the call.
const Pieces& fragment(PieceKind kind) {
  // With code 1 and rate 20 this reads "Taux1 = 20 AND TVA1 <> 0 ". The closing blank is the
  // separator for what a row appends, since the appended texts start directly with AND; without it
  // the 0 and the AND would run together.
  static const Pieces sales = {lit(u"Taux"), tokCode, lit(u" = "), tokRate, lit(u" AND TVA"), tokCode, lit(u" <> 0 ")};
  // Tests the rate alone, with no condition on an amount: code 1 and rate 20 give "TAUX1 = 20 ".
  // The closing blank serves the same purpose as in the sales filter.
  static const Pieces purchase = {lit(u"TAUX"), tokCode, lit(u" = "), tokRate, lit(u" ")};
  // Composed in three steps in the original; hence the two blanks before OR.
  static const Pieces counter = {lit(u"TAUX"), tokCode, lit(u" = "), tokRate, lit(u" AND ( HT"), tokCode,
                                 lit(u" <> 0 "), lit(u" OR ( CodeTVAPort = "), tokCode, lit(u" AND PortHT <> 0 ))"),
                                 lit(u" AND CalculTVA ")};
  // The line filters stand alone in the rows that use them, so they carry no closing blank. A row
  // that appended text to one would have to bring its own separator. Here the code is compared as
  // a value, "TVA = 1", whereas the header filters glue it to a column name, "TVA1".
  static const Pieces salesLineFilter = {lit(u"TVA = "), tokCode, lit(u" AND RegulTVA = False")};
  // Same form as the sales line filter but on other columns: code 1 gives "CodeTVA = 1 AND PA <>
  // 0".
  static const Pieces purchaseLineFilter = {lit(u"CodeTVA = "), tokCode, lit(u" AND PA <> 0")};
  switch (kind) {
    case PieceKind::SalesBase: return sales;
    case PieceKind::PurchaseBase: return purchase;
    case PieceKind::CounterBase: return counter;
    case PieceKind::SalesLine: return salesLineFilter;
    // Stands for PurchaseLine, the one fragment kind without a case of its own. A new fragment
    // kind needs a case here as well as in compose, or it would silently yield the purchase line
    // filter.
    default: return purchaseLineFilter;
  }
}

}  // namespace

// Row order is part of the result, because descriptors are added in this order. The counter rows
// share codes such as DEVCLI with client rows, so moving them ahead of those would change which
// one a search from the front finds first. There are 17 rows, of which 8 are not orvaneOnly and so
// also make up the base range.
const std::vector<DocumentRow>& documentRows() {
  // Filled at the first call and shared by later ones. Designated initializers must follow the
  // member order of DocumentRow, and a field left out takes the default written there, for example
  // "Date" for champDateDoc. One value in a Text or Template field serves both ranges, while a
  // pair or Template::ranged gives the Orvane value first. Texts and pieces only point at their
  // characters, so they must come from string literals or other storage that outlives the table.
  static const std::vector<DocumentRow> rows = {
      // ---- client documents, both ranges -------------------------------------------------------
      {.typeDoc = TypeDoc_DevisClient,
       .typePiece = TypePiece_Vente,
       .libelleDoc = u"Devis Client",
       .tableEntete = u"Devis",
       .tableLigne = u"DevisLigne",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"DEVCLI",
       .docTvaCollecte = Flag::True,
       .tableFrais = u"DevisFrais",
       .tableFraisLigne = u"DevisFraisLigne",
       .tablePostes = u"DevisPoste",
       .isGereTVAPoste = Flag::RangeFlag,
       .conditionTVA = Template::ranged(
           {salesBase, lit(u"AND TransLiv = 0 AND TransCde = 0 AND TransFac = 0 AND Etat <> 3")},
           {salesBase, lit(u"AND TransBl = 0 AND TransCde = 0 AND TransFac = 0 AND Etat <> 3")}),
       .conditionTVATransfert = {salesBase},
       .conditionTVALigne = {salesLine}},
      {.typeDoc = TypeDoc_CommandeClient,
       .typePiece = TypePiece_Vente,
       .libelleDoc = u"Commande Client",
       .tableEntete = u"Commande",
       .tableLigne = u"CommandeLigne",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"CMDCLI",
       .docTvaCollecte = Flag::True,
       .tableFrais = u"CommandeFrais",
       .tableFraisLigne = u"CommandeFraisLigne",
       .tablePostes = u"CommandePoste",
       .isGereTVAPoste = Flag::RangeFlag,
       .conditionTVA = Template::ranged({salesBase, lit(u"AND TransLiv = 0 AND TransFac = 0 AND Etat <> 3")},
                                        {salesBase, lit(u"AND TransBl = 0 AND TransFac = 0 AND Etat <> 3")}),
       .conditionTVATransfert = {salesBase},
       .conditionTVALigne = {salesLine}},
      {.typeDoc = TypeDoc_BLClient,
       .typePiece = TypePiece_Vente,
       .libelleDoc = u"BL Client",
       .libelleDocAvoir = u"BR Client",
       .tableEntete = {u"BonLivraison", u"BLCli"},
       .tableLigne = {u"BonLivraisonLigne", u"BLCliLigne"},
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Retour",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"BLCLI",
       .typeDocPCAvoirEXE = u"BRCLI",
       .docTvaCollecte = Flag::True,
       // The cost and section tables keep their BonLivraison names in the base range too.
       .tableFrais = u"BonLivraisonFrais",
       .tableFraisLigne = u"BonLivraisonFraisLigne",
       .tablePostes = u"BonLivraisonPoste",
       .isGereTVAPoste = Flag::RangeFlag,
       .conditionTVA = Template::ranged({salesBase, lit(u"AND TransFac = 0")},
                                        {salesBase, lit(u"AND TransBl = 0 AND TransFac = 0")}),
       .conditionTVATransfert = {salesBase},
       .conditionTVALigne = {salesLine}},
      {.typeDoc = TypeDoc_FactureClient,
       .typePiece = TypePiece_Vente,
       .libelleDoc = u"Facture Client",
       .libelleDocAvoir = u"Avoir Client",
       .tableEntete = u"Facture",
       .tableLigne = u"FactureLigne",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACCLI",
       .typeDocPCAvoirEXE = u"AVOIRCLI",
       .docTvaCollecte = Flag::True,
       .tableFrais = u"FactureFrais",
       .tableFraisLigne = u"FactureFraisLigne",
       .tablePostes = u"FacturePoste",
       .isGereTVAPoste = Flag::RangeFlag,
       .conditionTVA = Template::ranged(
           {salesBase, lit(u"AND ("), lit(kDateDiffOpen), tokDate, lit(kDateDiffClose),
            lit(u" OR Avt <> -1) AND TransCompta = 0")},
           {salesBase, lit(u"AND "), lit(kDateDiffOpen), tokDate, lit(kDateDiffClose),
            lit(u" AND FacSuiv = '' AND TransCompta = 0")}),
       .conditionTVATransfert = {salesBase},
       .conditionTVALigne = {salesLine}},
      {.typeDoc = TypeDoc_FactureAvt,
       .typePiece = TypePiece_Vente,
       .libelleDoc = u"Facture Client",
       .libelleDocAvoir = u"Avoir Client",
       .tableEntete = u"Facture",
       .tableLigne = u"FactureLigne",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACCLIAVT",
       .majTVA = Flag::False,
       .docTvaCollecte = Flag::True,
       .conditionTVA = {lit(u"Taux"), tokCode, lit(u" = "), tokRate, lit(u" AND TransCompta = 0")},
       .conditionTVATransfert = {lit(u"Taux"), tokCode, lit(u" = "), tokRate},
       .conditionTVALigne = {salesLine}},
      {.typeDoc = TypeDoc_Acompte,
       .typePiece = TypePiece_Vente,
       .libelleDoc = u"Acompte Client",
       .tableEntete = u"Acompte",
       .tableLigne = u"",  // assigned empty: a deposit has no lines
       .typeDocPCEXE = u"ACOMPTECLI",
       .majTVA = Flag::False,
       .docTvaCollecte = Flag::True,
       .conditionTVA = {lit(u"Taux"), tokCode, lit(u" = "), tokRate}},

      // ---- supplier documents; goods receipt in the Orvane range only --------------------------
      {.typeDoc = TypeDoc_CommandeFour,
       .typePiece = TypePiece_Achat,
       .libelleDoc = u"Commande Four.",
       .tableEntete = u"CmdFou",
       .tableLigne = u"CmdFouLigne",
       .tableTiers = u"Fournisseur",
       .champCodeTiers = u"CodeFou",
       .champDateDoc = u"DateCmd",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"CMDFOU",
       .champCompteFraisPortTVA = {u"CompteFraisPort", nullptr},
       .docTvaCollecte = Flag::False,
       .conditionTVA =
           Template::ranged({purchaseBase, lit(u"AND FlagLivrTot <> 'T' AND FlagDejaFacturee <> 'T'")},
                            {purchaseBase, lit(u"AND FlagTransfert = 0")}),
       .conditionTVATransfert = {purchaseBase},
       .conditionTVALigne = {purchaseLine}},
      {.typeDoc = TypeDoc_BLFour,
       .orvaneOnly = true,
       .typePiece = TypePiece_Achat,
       .libelleDoc = u"Bon Recep. Four.",
       .libelleDocAvoir = u"Bon Retour Four.",
       .tableEntete = u"BonReception",
       .tableLigne = u"BonReceptionLigne",
       .tableTiers = u"Fournisseur",
       .champCodeTiers = u"CodeFou",
       .champDateDoc = u"DateLivr",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Retour",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"BRECEPFOU",
       .typeDocPCAvoirEXE = u"BRETFOU",
       .champCompteFraisPortTVA = u"CompteFraisPort",
       .docTvaCollecte = Flag::False,
       .conditionTVA = {purchaseBase, lit(u"AND FlagDejaFacturee <> 'T'")},
       .conditionTVATransfert = {purchaseBase},
       .conditionTVALigne = {purchaseLine}},
      {.typeDoc = TypeDoc_FactureFour,
       .typePiece = TypePiece_Achat,
       .libelleDoc = u"Facture Four.",
       .libelleDocAvoir = u"Avoir Four.",
       .tableEntete = u"FactureFour",
       .tableLigne = u"FactureFourLigne",
       .tableTiers = u"Fournisseur",
       .champCodeTiers = u"CodeFou",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACFOU",
       .typeDocPCAvoirEXE = u"AVOIRFOU",
       .champCompteFraisPortTVA = {u"CompteFraisPort", nullptr},
       .docTvaCollecte = Flag::False,
       .conditionTVA = {purchaseBase, lit(u"AND "), lit(kDateDiffOpen), tokDate, lit(kDateDiffClose), lit(u" ")},
       .conditionTVATransfert = {purchaseBase},
       .conditionTVALigne = {purchaseLine}},

      // ---- subcontracting documents, Orvane range only ----------------------------------------
      {.typeDoc = TypeDoc_CommandeSST,
       .orvaneOnly = true,
       .typePiece = TypePiece_SousTrait,
       .libelleDoc = u"Commande SST.",
       .tableEntete = u"CmdSsTrait",
       .tableLigne = u"CmdSsTraitLigne",
       .tableTiers = u"SousTraitant",
       .champCodeTiers = u"CodeSSTrait",
       .champDateDoc = u"DateCmd",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"CMDSST",
       .docTvaCollecte = Flag::False,
       .conditionTVA = {purchaseBase, lit(u"AND FlagDejaFacturee <> 'T'")},
       .conditionTVATransfert = {purchaseBase},
       .conditionTVALigne = {purchaseLine}},
      {.typeDoc = TypeDoc_FactureSST,
       .orvaneOnly = true,
       .typePiece = TypePiece_SousTrait,
       .libelleDoc = u"Facture SST.",
       .libelleDocAvoir = u"Avoir SST.",
       .tableEntete = u"FactureSsTrait",
       .tableLigne = u"FactureSsTraitLigne",
       .tableTiers = u"SousTraitant",
       .champCodeTiers = u"CodeSSTrait",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACSST",
       .docTvaCollecte = Flag::False,
       .conditionTVA = {purchaseBase, lit(u"AND "), lit(kDateDiffOpen), tokDate, lit(kDateDiffClose), lit(u" ")},
       .conditionTVATransfert = {purchaseBase},
       .conditionTVALigne = {purchaseLine}},

      // ---- counter documents, Orvane range only ------------------------------------------------
      // They reuse the type codes of client and supplier documents built before them, so the
      // lookup by type code never reaches them.
      {.typeDoc = TypeDoc_DevisCpt,
       .orvaneOnly = true,
       .typePiece = TypePiece_Comptoir,
       .libelleDoc = u"Devis Comptoir",
       .tableEntete = u"ComptoirEnteteDevis",
       .tableLigne = u"ComptoirLigneDevis",
       .champCodeDocLigne = u"CodeFacture",
       .typeDocPCEXE = u"DEVCLI",
       .docTvaCollecte = Flag::False,
       .conditionTVA = {counterBase, lit(u"AND PieceTrans = 0")},
       .conditionTVATransfert = {counterBase}},
      {.typeDoc = TypeDoc_CommandeCpt,
       .orvaneOnly = true,
       .typePiece = TypePiece_Comptoir,
       .libelleDoc = u"Commande Comptoir",
       .tableEntete = u"ComptoirEnteteCommande",
       .tableLigne = u"ComptoirLigneCommande",
       .champCodeDocLigne = u"CodeFacture",
       .typeDocPCEXE = u"CMDCLI",
       .docTvaCollecte = Flag::False,
       .conditionTVA = {counterBase, lit(u"AND PieceTrans = 0")},
       .conditionTVATransfert = {counterBase}},
      {.typeDoc = TypeDoc_BlCpt,
       .orvaneOnly = true,
       .typePiece = TypePiece_Comptoir,
       .libelleDoc = u"BL Comptoir",
       .tableEntete = u"ComptoirEnteteBL",
       .tableLigne = u"ComptoirLigneBL",
       .champCodeDocLigne = u"CodeFacture",
       .typeDocPCEXE = u"BLCLI",
       .docTvaCollecte = Flag::False,
       .conditionTVA = {counterBase, lit(u"AND PieceTrans = 0")},
       .conditionTVATransfert = {counterBase}},
      {.typeDoc = TypeDoc_FactureCpt,
       .orvaneOnly = true,
       .typePiece = TypePiece_Comptoir,
       .libelleDoc = u"Facture Comptoir",
       .libelleDocAvoir = u"Avoir Comptoir",
       .tableEntete = u"ComptoirEnteteFacture",
       .tableLigne = u"ComptoirLigneFacture",
       .champCodeDocLigne = u"CodeFacture",
       .champAvoir = u"Type",  // a counter credit note is marked by the letter A, not by a Boolean
       .valeurTypeAvoir = Variant(u"A"),
       .typeDocPCEXE = u"FACFOU",
       .docTvaCollecte = Flag::False,
       .conditionTVA = {counterBase, lit(u"AND "), lit(kDateDiffOpen), tokDate, lit(kDateDiffClose),
                        lit(u" AND Type = 'T'")},
       .conditionTVATransfert = {counterBase},
       .conditionTVALigne = {lit(u"CodeTVA = "), tokCode, lit(u" AND TotalLigneHT <> 0")}},

      // ---- contract and intervention, Orvane range only ----------------------------------------
      {.typeDoc = TypeDoc_Contrat,
       .orvaneOnly = true,
       .typePiece = TypePiece_Contrat,
       .libelleDoc = u"Contrat",
       .tableEntete = u"Contrat",
       .tableLigne = u"CadentierFact",
       .tableTiers = u"ClientDef",
       .champCodeTiers = u"Codeclient",
       .champDateDoc = u"DateSous",
       .champCodeDocLigne = u"CodeContrat",
       .docTvaCollecte = Flag::True,
       .conditionTVA = {lit(u"TAUX"), tokCode, lit(u" = "), tokRate, lit(u" AND Etat = 'A'")},
       .conditionTVATransfert = {conditionTVA}},
      {.typeDoc = TypeDoc_Intervention,
       .orvaneOnly = true,
       .typePiece = TypePiece_Intervention,
       .libelleDoc = u"Intervention",
       .tableEntete = u"Interv",
       .tableLigne = u"IntervLigne",
       .champDateDoc = u"DateEff",
       .champCodeDocLigne = u"CodeDoc",
       .docTvaCollecte = Flag::True,
       .conditionTVA = {lit(u"TAUX"), tokCode, lit(u" = "), tokRate, lit(u" AND HT"), tokCode,
                        lit(u" <> 0 AND EtatFact <> 'F'")},
       .conditionTVATransfert = {conditionTVA}},
  };
  return rows;
}

// Joins the pieces from left to right into one filter text. With code 1 and rate 20, the list
// {salesBase, "AND TransFac = 0"} becomes "Taux1 = 20 AND TVA1 <> 0 AND TransFac = 0". Token
// values go in as they are, with no quoting or escaping, so they must already be in the form the
// filter needs.
String compose(const Pieces& pieces, const Tokens& tokens, const String& readBack) {
  String out;
  // No separator is put between pieces; the blanks come from the literals themselves.
  for (const Piece& p : pieces) {
    switch (p.kind) {
      case PieceKind::Text: out += p.text; break;
      case PieceKind::CodeToken: out += tokens.code; break;
      case PieceKind::RateToken: out += tokens.rate; break;
      case PieceKind::DateToken: out += tokens.date; break;
      // The text read back is already composed, so it is appended whole and not expanded again. A
      // template with this piece needs the third argument; a caller that leaves it out gets the
      // default for it.
      case PieceKind::ConditionTVA: out += readBack; break;
      case PieceKind::SalesBase:
      case PieceKind::PurchaseBase:
      case PieceKind::CounterBase:
      case PieceKind::SalesLine:
      // Fragments are expanded with the same tokens as the list around them, so the code in a
      // shared base filter and the code in the row's own text cannot differ.
      case PieceKind::PurchaseLine: out += compose(fragment(p.kind), tokens, readBack); break;
    }
  }
  return out;
}

namespace {

// Passes the range's value to the setter, or does nothing when that value is null. Null and empty
// text differ here: the deposit row's empty tableLigne is not null, so its setter runs and
// overwrites the default with an empty text.
template <class Setter>
void assign(const Text& value, bool isOrvane, Setter set) {
  // The pair {"CompteFraisPort", nullptr} of the supplier order shows both outcomes: Orvane calls
  // the setter, base leaves the field as StructDoc constructed it.
  if (const char16_t* v = value.forRange(isOrvane)) set(String(v));
}

// Flag counterpart of the text overload. Four states are needed because a plain bool could not
// tell "leave the default" from "set to false".
template <class Setter>
void assign(Flag flag, bool isOrvane, Setter set) {
  switch (flag) {
    // The setter is not called, so StructDoc's own default for the field stands.
    case Flag::Unset: break;
    case Flag::False: set(false); break;
    case Flag::True: set(true); break;
    // Passes the range itself as the value: true for Orvane and false for base. In the base range
    // this still calls the setter, unlike Unset.
    case Flag::RangeFlag: set(isOrvane); break;
  }
}

}  // namespace

// Makes a fresh descriptor at each call, so changing one does not touch the table or a descriptor
// from an earlier call. It does not look at orvaneOnly; leaving such rows out of the base range is
// up to the caller.
std::shared_ptr<StructDoc> makeDescriptor(const DocumentRow& row, bool isOrvane, const Tokens& tokens) {
  auto doc = std::make_shared<StructDoc>();
  StructDoc& d = *doc;
  d.TypeDoc(row.typeDoc);
  d.TypePiece(row.typePiece);
  // The setters are passed as lambdas that take the String by value and move it on, so the text
  // built in assign is not copied again on its way through the lambda.
  assign(row.libelleDoc, isOrvane, [&](String v) { d.LibelleDoc(std::move(v)); });
  assign(row.libelleDocAvoir, isOrvane, [&](String v) { d.LibelleDocAvoir(std::move(v)); });
  assign(row.tableEntete, isOrvane, [&](String v) { d.TableEntete(std::move(v)); });
  assign(row.tableLigne, isOrvane, [&](String v) { d.TableLigne(std::move(v)); });
  assign(row.tableTiers, isOrvane, [&](String v) { d.TableTiers(std::move(v)); });
  assign(row.champCodeTiers, isOrvane, [&](String v) { d.ChampCodeTiers(std::move(v)); });
  assign(row.champDateDoc, isOrvane, [&](String v) { d.ChampDateDoc(std::move(v)); });
  // No row writes this field, so "Code" from DocumentRow reaches each descriptor. The same holds
  // below for the rate and the two VAT account fields, which get "TAUX", "Compte" and "CompteEnc".
  assign(row.indexEnteteCode, isOrvane, [&](String v) { d.IndexEnteteCode(std::move(v)); });
  assign(row.champCodeDocLigne, isOrvane, [&](String v) { d.ChampCodeDocLigne(std::move(v)); });
  assign(row.champAvoir, isOrvane, [&](String v) { d.ChampAvoir(std::move(v)); });
  // This value has no range variant. It is the Boolean true for most rows with a credit note or
  // return, but the text "A" for the counter invoice, which is why the field is a Variant. Rows
  // without one leave the default in place.
  if (row.valeurTypeAvoir) d.ValeurTypeAvoir(*row.valeurTypeAvoir);
  // This setter and the one for the credit-note code also raise the process-wide edit count in
  // StructDoc, so building descriptors moves that count too.
  assign(row.typeDocPCEXE, isOrvane, [&](String v) { d.TypeDocPCEXE(std::move(v)); });
  assign(row.typeDocPCAvoirEXE, isOrvane, [&](String v) { d.TypeDocPCAvoirEXE(std::move(v)); });
  assign(row.champTauxTVA, isOrvane, [&](String v) { d.ChampTauxTVA(std::move(v)); });
  assign(row.champCompteTVA, isOrvane, [&](String v) { d.ChampCompteTVA(std::move(v)); });
  assign(row.champCompteTVAEnc, isOrvane, [&](String v) { d.ChampCompteTVAEnc(std::move(v)); });
  assign(row.champCompteFraisPortTVA, isOrvane, [&](String v) { d.ChampCompteFraisPortTVA(std::move(v)); });
  // DocumentRow defaults this flag to True, so rows that say nothing set it to true; the advance
  // invoice and the deposit turn it off.
  assign(row.majTVA, isOrvane, [&](bool v) { d.MajTVA(v); });
  assign(row.docTvaCollecte, isOrvane, [&](bool v) { d.DocTvaCollecte(v); });
  assign(row.tableFrais, isOrvane, [&](String v) { d.TableFrais(std::move(v)); });
  assign(row.tableFraisLigne, isOrvane, [&](String v) { d.TableFraisLigne(std::move(v)); });
  assign(row.tablePostes, isOrvane, [&](String v) { d.TablePostes(std::move(v)); });
  assign(row.isGereTVAPoste, isOrvane, [&](bool v) { d.IsGereTVAPoste(v); });
  // ConditionTVA first: the transfer filter of some descriptors reads it back.
  if (const auto& t = row.conditionTVA.forRange(isOrvane)) d.ConditionTVA(compose(*t, tokens));
  // For the contract and intervention rows the transfer template is the single piece conditionTVA,
  // so the transfer filter comes out equal to the main one, for instance "TAUX1 = 20 AND Etat =
  // 'A'". If this ran before the main filter was set, they would pick up the field's default
  // instead.
  if (const auto& t = row.conditionTVATransfert.forRange(isOrvane))
    d.ConditionTVATransfert(compose(*t, tokens, d.ConditionTVA()));
  // Needs no text to read back, since no line template uses the ConditionTVA piece. Rows without a
  // line filter, such as the deposit and the contract, leave the field at its default.
  if (const auto& t = row.conditionTVALigne.forRange(isOrvane)) d.ConditionTVALigne(compose(*t, tokens));
  return doc;
}

// Appends to the collection without clearing it first, so what it already holds stays in front.
// Nothing is rolled back either: if a step throws midway, the descriptors added before it remain.
void buildDescriptors(Collection& into, bool isOrvane, const Tokens& tokens) {
  for (const DocumentRow& row : documentRows()) {
    // Skipping keeps the relative order of the others: in the base range the supplier invoice
    // directly follows the supplier order, because the goods receipt between them is left out.
    if (row.orvaneOnly && !isOrvane) continue;
    auto doc = makeDescriptor(row, isOrvane, tokens);
    // Decimal digits are plain ASCII, so copying them one char at a time into the UTF-16 String is
    // exact. A TypeDoc of 3 is filed under "X3".
    std::string number = std::to_string(doc->TypeDoc());
    into.Add(Variant(doc), Variant(u"X" + String(number.begin(), number.end())));
  }
}

}  // namespace MorielCommuns14::doctypes

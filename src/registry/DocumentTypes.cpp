#include "registry/DocumentTypes.h"

#include <string>

namespace MorielCommuns14::doctypes {

namespace {

// TypeDocument
constexpr int32_t TypeDoc_DevisClient = 1, TypeDoc_CommandeClient = 2, TypeDoc_BLClient = 3,
                  TypeDoc_FactureClient = 4, TypeDoc_CommandeFour = 5, TypeDoc_BLFour = 6, TypeDoc_FactureFour = 7,
                  TypeDoc_CommandeSST = 8, TypeDoc_FactureSST = 9, TypeDoc_DevisCpt = 10, TypeDoc_CommandeCpt = 11,
                  TypeDoc_BlCpt = 12, TypeDoc_FactureCpt = 13, TypeDoc_Contrat = 14, TypeDoc_Intervention = 15,
                  TypeDoc_FactureAvt = 16, TypeDoc_Acompte = 17;
// TypePieceCommerciale
constexpr int32_t TypePiece_Achat = 1, TypePiece_Vente = 2, TypePiece_SousTrait = 3, TypePiece_Comptoir = 4,
                  TypePiece_Contrat = 5, TypePiece_Intervention = 6;

// The date piece: documents dated on or after the substituted date.
constexpr std::u16string_view kDateDiffOpen = u"DateDiff(\"d\", [Date] , FORMAT(#";
constexpr std::u16string_view kDateDiffClose = u"#, \"MM/DD/YY\")) <= 0";

const Pieces& fragment(PieceKind kind) {
  static const Pieces sales = {lit(u"Taux"), tokCode, lit(u" = "), tokRate, lit(u" AND TVA"), tokCode, lit(u" <> 0 ")};
  static const Pieces purchase = {lit(u"TAUX"), tokCode, lit(u" = "), tokRate, lit(u" ")};
  // Composed in three steps in the original; hence the two blanks before OR.
  static const Pieces counter = {lit(u"TAUX"), tokCode, lit(u" = "), tokRate, lit(u" AND ( HT"), tokCode,
                                 lit(u" <> 0 "), lit(u" OR ( CodeTVAPort = "), tokCode, lit(u" AND PortHT <> 0 ))"),
                                 lit(u" AND CalculTVA ")};
  static const Pieces salesLineFilter = {lit(u"TVA = "), tokCode, lit(u" AND RegulTVA = False")};
  static const Pieces purchaseLineFilter = {lit(u"CodeTVA = "), tokCode, lit(u" AND PA <> 0")};
  switch (kind) {
    case PieceKind::SalesBase: return sales;
    case PieceKind::PurchaseBase: return purchase;
    case PieceKind::CounterBase: return counter;
    case PieceKind::SalesLine: return salesLineFilter;
    default: return purchaseLineFilter;
  }
}

}  // namespace

const std::vector<DocumentRow>& documentRows() {
  static const std::vector<DocumentRow> rows = {
      // ---- client documents, both ranges -------------------------------------------------------
      {.typeDoc = TypeDoc_DevisClient,
       .typePiece = TypePiece_Vente,
       .libelleDoc = u"Devis Client",
       .tableEntete = u"Devis",
       .tableLigne = u"DevisLigne",
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"DEVCLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"CMDCLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Retour",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"BLCLI",
       .typeDocPCAvoirEXE = u"BRCLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACCLI",
       .typeDocPCAvoirEXE = u"AVOIRCLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACCLIAVT",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .typeDocPCEXE = u"ACOMPTECLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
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
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"CMDFOU",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .champCompteFraisPortTVA = {u"CompteFraisPort", nullptr},
       .majTVA = Flag::True,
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
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Retour",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"BRECEPFOU",
       .typeDocPCAvoirEXE = u"BRETFOU",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .champCompteFraisPortTVA = u"CompteFraisPort",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACFOU",
       .typeDocPCAvoirEXE = u"AVOIRFOU",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .champCompteFraisPortTVA = {u"CompteFraisPort", nullptr},
       .majTVA = Flag::True,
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
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .typeDocPCEXE = u"CMDSST",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"Code",
       .champAvoir = u"Avoir",
       .valeurTypeAvoir = Variant(true),
       .typeDocPCEXE = u"FACSST",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"CodeFacture",
       .typeDocPCEXE = u"DEVCLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
       .docTvaCollecte = Flag::False,
       .conditionTVA = {counterBase, lit(u"AND PieceTrans = 0")},
       .conditionTVATransfert = {counterBase}},
      {.typeDoc = TypeDoc_CommandeCpt,
       .orvaneOnly = true,
       .typePiece = TypePiece_Comptoir,
       .libelleDoc = u"Commande Comptoir",
       .tableEntete = u"ComptoirEnteteCommande",
       .tableLigne = u"ComptoirLigneCommande",
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"CodeFacture",
       .typeDocPCEXE = u"CMDCLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
       .docTvaCollecte = Flag::False,
       .conditionTVA = {counterBase, lit(u"AND PieceTrans = 0")},
       .conditionTVATransfert = {counterBase}},
      {.typeDoc = TypeDoc_BlCpt,
       .orvaneOnly = true,
       .typePiece = TypePiece_Comptoir,
       .libelleDoc = u"BL Comptoir",
       .tableEntete = u"ComptoirEnteteBL",
       .tableLigne = u"ComptoirLigneBL",
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"CodeFacture",
       .typeDocPCEXE = u"BLCLI",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .champDateDoc = u"Date",
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"CodeFacture",
       .champAvoir = u"Type",  // a counter credit note is marked by the letter A, not by a Boolean
       .valeurTypeAvoir = Variant(u"A"),
       .typeDocPCEXE = u"FACFOU",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"CodeContrat",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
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
       .indexEnteteCode = u"Code",
       .champCodeDocLigne = u"CodeDoc",
       .champTauxTVA = u"TAUX",
       .champCompteTVA = u"Compte",
       .champCompteTVAEnc = u"CompteEnc",
       .majTVA = Flag::True,
       .docTvaCollecte = Flag::True,
       .conditionTVA = {lit(u"TAUX"), tokCode, lit(u" = "), tokRate, lit(u" AND HT"), tokCode,
                        lit(u" <> 0 AND EtatFact <> 'F'")},
       .conditionTVATransfert = {conditionTVA}},
  };
  return rows;
}

String compose(const Pieces& pieces, const Tokens& tokens, const String& readBack) {
  String out;
  for (const Piece& p : pieces) {
    switch (p.kind) {
      case PieceKind::Text: out += p.text; break;
      case PieceKind::CodeToken: out += tokens.code; break;
      case PieceKind::RateToken: out += tokens.rate; break;
      case PieceKind::DateToken: out += tokens.date; break;
      case PieceKind::ConditionTVA: out += readBack; break;
      case PieceKind::SalesBase:
      case PieceKind::PurchaseBase:
      case PieceKind::CounterBase:
      case PieceKind::SalesLine:
      case PieceKind::PurchaseLine: out += compose(fragment(p.kind), tokens, readBack); break;
    }
  }
  return out;
}

namespace {

template <class Setter>
void assign(const Text& value, bool isOrvane, Setter set) {
  if (const char16_t* v = value.forRange(isOrvane)) set(String(v));
}

template <class Setter>
void assign(Flag flag, bool isOrvane, Setter set) {
  switch (flag) {
    case Flag::Unset: break;
    case Flag::False: set(false); break;
    case Flag::True: set(true); break;
    case Flag::RangeFlag: set(isOrvane); break;
  }
}

}  // namespace

std::shared_ptr<StructDoc> makeDescriptor(const DocumentRow& row, bool isOrvane, const Tokens& tokens) {
  auto doc = std::make_shared<StructDoc>();
  StructDoc& d = *doc;
  d.TypeDoc(row.typeDoc);
  d.TypePiece(row.typePiece);
  assign(row.libelleDoc, isOrvane, [&](String v) { d.LibelleDoc(std::move(v)); });
  assign(row.libelleDocAvoir, isOrvane, [&](String v) { d.LibelleDocAvoir(std::move(v)); });
  assign(row.tableEntete, isOrvane, [&](String v) { d.TableEntete(std::move(v)); });
  assign(row.tableLigne, isOrvane, [&](String v) { d.TableLigne(std::move(v)); });
  assign(row.tableTiers, isOrvane, [&](String v) { d.TableTiers(std::move(v)); });
  assign(row.champCodeTiers, isOrvane, [&](String v) { d.ChampCodeTiers(std::move(v)); });
  assign(row.champDateDoc, isOrvane, [&](String v) { d.ChampDateDoc(std::move(v)); });
  assign(row.indexEnteteCode, isOrvane, [&](String v) { d.IndexEnteteCode(std::move(v)); });
  assign(row.champCodeDocLigne, isOrvane, [&](String v) { d.ChampCodeDocLigne(std::move(v)); });
  assign(row.champAvoir, isOrvane, [&](String v) { d.ChampAvoir(std::move(v)); });
  if (row.valeurTypeAvoir) d.ValeurTypeAvoir(*row.valeurTypeAvoir);
  assign(row.typeDocPCEXE, isOrvane, [&](String v) { d.TypeDocPCEXE(std::move(v)); });
  assign(row.typeDocPCAvoirEXE, isOrvane, [&](String v) { d.TypeDocPCAvoirEXE(std::move(v)); });
  assign(row.champTauxTVA, isOrvane, [&](String v) { d.ChampTauxTVA(std::move(v)); });
  assign(row.champCompteTVA, isOrvane, [&](String v) { d.ChampCompteTVA(std::move(v)); });
  assign(row.champCompteTVAEnc, isOrvane, [&](String v) { d.ChampCompteTVAEnc(std::move(v)); });
  assign(row.champCompteFraisPortTVA, isOrvane, [&](String v) { d.ChampCompteFraisPortTVA(std::move(v)); });
  assign(row.majTVA, isOrvane, [&](bool v) { d.MajTVA(v); });
  assign(row.docTvaCollecte, isOrvane, [&](bool v) { d.DocTvaCollecte(v); });
  assign(row.tableFrais, isOrvane, [&](String v) { d.TableFrais(std::move(v)); });
  assign(row.tableFraisLigne, isOrvane, [&](String v) { d.TableFraisLigne(std::move(v)); });
  assign(row.tablePostes, isOrvane, [&](String v) { d.TablePostes(std::move(v)); });
  assign(row.isGereTVAPoste, isOrvane, [&](bool v) { d.IsGereTVAPoste(v); });
  // ConditionTVA first: the transfer filter of some descriptors reads it back.
  if (const auto& t = row.conditionTVA.forRange(isOrvane)) d.ConditionTVA(compose(*t, tokens));
  if (const auto& t = row.conditionTVATransfert.forRange(isOrvane))
    d.ConditionTVATransfert(compose(*t, tokens, d.ConditionTVA()));
  if (const auto& t = row.conditionTVALigne.forRange(isOrvane)) d.ConditionTVALigne(compose(*t, tokens));
  return doc;
}

void buildDescriptors(Collection& into, bool isOrvane, const Tokens& tokens) {
  for (const DocumentRow& row : documentRows()) {
    if (row.orvaneOnly && !isOrvane) continue;
    auto doc = makeDescriptor(row, isOrvane, tokens);
    std::string number = std::to_string(doc->TypeDoc());
    into.Add(Variant(doc), Variant(u"X" + String(number.begin(), number.end())));
  }
}

}  // namespace MorielCommuns14::doctypes

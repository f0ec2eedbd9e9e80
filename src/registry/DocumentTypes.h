// The document-type tables of the registry, held as data: one row per descriptor, in the order the
// registry adds them, with the values of both product ranges (Orvane, the extended one, and base).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include <morielcommuns14/StructDoc.h>
#include <morielcommuns14/collection.h>

namespace MorielCommuns14::doctypes {

// A filter template is a list of pieces. Tokens and shared fragments are resolved when the registry
// is built, from the token members' values at that moment, so a client that changed a token before
// the build finds its own token in every template.
enum class PieceKind : uint8_t {
  Text,
  CodeToken,     // C_JockerCodeTVA
  RateToken,     // C_JockerTauxTVA
  DateToken,     // C_JockerDateTVA
  SalesBase,     // base filter of the client documents
  PurchaseBase,  // base filter of the supplier and subcontracting documents
  CounterBase,   // base filter of the counter documents
  SalesLine,     // line filter of the client documents
  PurchaseLine,  // line filter of the supplier and subcontracting documents
  ConditionTVA,  // the descriptor's ConditionTVA, read back after it was assigned
};

struct Piece {
  PieceKind kind;
  std::u16string_view text{};
};
using Pieces = std::vector<Piece>;

constexpr Piece lit(std::u16string_view text) { return {PieceKind::Text, text}; }
inline constexpr Piece tokCode{PieceKind::CodeToken};
inline constexpr Piece tokRate{PieceKind::RateToken};
inline constexpr Piece tokDate{PieceKind::DateToken};
inline constexpr Piece salesBase{PieceKind::SalesBase};
inline constexpr Piece purchaseBase{PieceKind::PurchaseBase};
inline constexpr Piece counterBase{PieceKind::CounterBase};
inline constexpr Piece salesLine{PieceKind::SalesLine};
inline constexpr Piece purchaseLine{PieceKind::PurchaseLine};
inline constexpr Piece conditionTVA{PieceKind::ConditionTVA};

// A text field: its value in each range; null means the build leaves the field at its default.
struct Text {
  const char16_t* orvane = nullptr;
  const char16_t* base = nullptr;
  Text() = default;
  Text(const char16_t* both) : orvane(both), base(both) {}
  Text(const char16_t* orvaneValue, const char16_t* baseValue) : orvane(orvaneValue), base(baseValue) {}
  const char16_t* forRange(bool isOrvane) const { return isOrvane ? orvane : base; }
};

// A template field; an absent range leaves the field at its default.
struct Template {
  std::optional<Pieces> orvane;
  std::optional<Pieces> base;
  Template() = default;
  Template(std::initializer_list<Piece> both) : orvane(both), base(both) {}
  static Template ranged(std::initializer_list<Piece> orvaneValue, std::initializer_list<Piece> baseValue) {
    Template t;
    t.orvane = Pieces(orvaneValue);
    t.base = Pieces(baseValue);
    return t;
  }
  const std::optional<Pieces>& forRange(bool isOrvane) const { return isOrvane ? orvane : base; }
};

enum class Flag : uint8_t {
  Unset,
  False,
  True,
  RangeFlag,  // the flag passed to the build
};

// The values most documents share are the defaults here; a row writes only what is its own.
struct DocumentRow {
  int32_t typeDoc = 0;
  bool orvaneOnly = false;
  int32_t typePiece = 0;
  Text libelleDoc{}, libelleDocAvoir{}, tableEntete{}, tableLigne{}, tableTiers{}, champCodeTiers{};
  Text champDateDoc{u"Date"};
  Text indexEnteteCode{u"Code"};
  Text champCodeDocLigne{}, champAvoir{};
  std::optional<Variant> valeurTypeAvoir{};
  Text typeDocPCEXE{}, typeDocPCAvoirEXE{};
  Text champTauxTVA{u"TAUX"};
  Text champCompteTVA{u"Compte"};
  Text champCompteTVAEnc{u"CompteEnc"};
  Text champCompteFraisPortTVA{};
  Flag majTVA = Flag::True;
  Flag docTvaCollecte = Flag::Unset;
  Text tableFrais{}, tableFraisLigne{}, tablePostes{};
  Flag isGereTVAPoste = Flag::Unset;
  Template conditionTVA{}, conditionTVATransfert{}, conditionTVALigne{};
};

// Every descriptor of the Orvane range in the order of addition; the base range takes the rows that
// are not orvaneOnly, in the same order.
const std::vector<DocumentRow>& documentRows();

struct Tokens {
  String code;
  String rate;
  String date;
};

// The text of a template; `readBack` is the descriptor's ConditionTVA for the ConditionTVA piece.
String compose(const Pieces& pieces, const Tokens& tokens, const String& readBack = {});

// A new descriptor holding the row's values for the range.
std::shared_ptr<StructDoc> makeDescriptor(const DocumentRow& row, bool isOrvane, const Tokens& tokens);

// Builds every descriptor of the range in order into `into`, each under "X" and its TypeDoc.
void buildDescriptors(Collection& into, bool isOrvane, const Tokens& tokens);

}  // namespace MorielCommuns14::doctypes

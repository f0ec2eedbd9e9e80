// StructDoc: the descriptor of one commercial document type: its tables, key and date fields,
// labels, type code strings and the SQL filter templates that a VAT-rate update runs.
//
// The registry (VelaMorieliment) fills one per document type; clients may also create and fill their
// own. A new object holds the type defaults: empty strings, 0, False and an Empty ValeurTypeAvoir.
// Nothing is validated: a TypeDoc or TypePiece outside its enumeration is stored as given.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <utility>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT StructDoc final : public Dispatch<StructDoc> {
 public:
  static const Members& members();

  // TypeDoc holds a TypeDocument value and TypePiece a TypePieceCommerciale value (both Long).
  // ValeurTypeAvoir keeps the exact subtype stored (a Boolean True stays Boolean, "A" stays a String).
  const String& ChampCompteFraisPortTVA() const { return champCompteFraisPortTVA_; }
  void ChampCompteFraisPortTVA(String v) { champCompteFraisPortTVA_ = std::move(v); }
  int32_t TypeDoc() const { return typeDoc_; }
  void TypeDoc(int32_t v) { typeDoc_ = v; }
  const String& LibelleDoc() const { return libelleDoc_; }
  void LibelleDoc(String v) { libelleDoc_ = std::move(v); }
  const String& LibelleDocAvoir() const { return libelleDocAvoir_; }
  void LibelleDocAvoir(String v) { libelleDocAvoir_ = std::move(v); }
  const String& ChampAvoir() const { return champAvoir_; }
  void ChampAvoir(String v) { champAvoir_ = std::move(v); }
  const String& TableEntete() const { return tableEntete_; }
  void TableEntete(String v) { tableEntete_ = std::move(v); }
  const String& ConditionTVA() const { return conditionTVA_; }
  void ConditionTVA(String v) { conditionTVA_ = std::move(v); }
  bool MajTVA() const { return majTVA_; }
  void MajTVA(bool v) { majTVA_ = v; }
  int32_t TypePiece() const { return typePiece_; }
  void TypePiece(int32_t v) { typePiece_ = v; }
  const String& TableLigne() const { return tableLigne_; }
  void TableLigne(String v) { tableLigne_ = std::move(v); }
  const String& ConditionTVALigne() const { return conditionTVALigne_; }
  void ConditionTVALigne(String v) { conditionTVALigne_ = std::move(v); }
  const String& TableTiers() const { return tableTiers_; }
  void TableTiers(String v) { tableTiers_ = std::move(v); }
  const String& ChampDateDoc() const { return champDateDoc_; }
  void ChampDateDoc(String v) { champDateDoc_ = std::move(v); }
  const String& IndexEnteteCode() const { return indexEnteteCode_; }
  void IndexEnteteCode(String v) { indexEnteteCode_ = std::move(v); }
  const String& TypeDocPCEXE() const { return typeDocPCEXE_; }
  void TypeDocPCEXE(String v);
  const Variant& ValeurTypeAvoir() const { return valeurTypeAvoir_; }
  void ValeurTypeAvoir(Variant v) { valeurTypeAvoir_ = std::move(v); }
  const String& ChampCodeTiers() const { return champCodeTiers_; }
  void ChampCodeTiers(String v) { champCodeTiers_ = std::move(v); }
  const String& ChampCodeDocLigne() const { return champCodeDocLigne_; }
  void ChampCodeDocLigne(String v) { champCodeDocLigne_ = std::move(v); }
  const String& ChampTauxTVA() const { return champTauxTVA_; }
  void ChampTauxTVA(String v) { champTauxTVA_ = std::move(v); }
  const String& ChampCompteTVA() const { return champCompteTVA_; }
  void ChampCompteTVA(String v) { champCompteTVA_ = std::move(v); }
  const String& ChampCompteTVAEnc() const { return champCompteTVAEnc_; }
  void ChampCompteTVAEnc(String v) { champCompteTVAEnc_ = std::move(v); }
  bool DocTvaCollecte() const { return docTvaCollecte_; }
  void DocTvaCollecte(bool v) { docTvaCollecte_ = v; }
  const String& TableFrais() const { return tableFrais_; }
  void TableFrais(String v) { tableFrais_ = std::move(v); }
  const String& TableFraisLigne() const { return tableFraisLigne_; }
  void TableFraisLigne(String v) { tableFraisLigne_ = std::move(v); }
  const String& ConditionTVATransfert() const { return conditionTVATransfert_; }
  void ConditionTVATransfert(String v) { conditionTVATransfert_ = std::move(v); }
  const String& TypeDocPCAvoirEXE() const { return typeDocPCAvoirEXE_; }
  void TypeDocPCAvoirEXE(String v);
  const String& TablePostes() const { return tablePostes_; }
  void TablePostes(String v) { tablePostes_ = std::move(v); }
  bool IsGereTVAPoste() const { return isGereTVAPoste_; }
  void IsGereTVAPoste(bool v) { isGereTVAPoste_ = v; }

  // Counts the changes of type codes in all descriptors (a setter, or a descriptor assigned whole): an
  // index of the codes stays true while the count is the same.
  static uint64_t codeEdits() noexcept;

 private:
  struct CodeWatch {
    CodeWatch() = default;
    CodeWatch(const CodeWatch&) = default;
    CodeWatch& operator=(const CodeWatch&) noexcept;  // counts a change
  };

  String champCompteFraisPortTVA_;
  int32_t typeDoc_{};
  String libelleDoc_;
  String libelleDocAvoir_;
  String champAvoir_;
  String tableEntete_;
  String conditionTVA_;
  bool majTVA_{};
  int32_t typePiece_{};
  String tableLigne_;
  String conditionTVALigne_;
  String tableTiers_;
  String champDateDoc_;
  String indexEnteteCode_;
  String typeDocPCEXE_;
  Variant valeurTypeAvoir_;
  String champCodeTiers_;
  String champCodeDocLigne_;
  String champTauxTVA_;
  String champCompteTVA_;
  String champCompteTVAEnc_;
  bool docTvaCollecte_{};
  String tableFrais_;
  String tableFraisLigne_;
  String conditionTVATransfert_;
  String typeDocPCAvoirEXE_;
  String tablePostes_;
  bool isGereTVAPoste_{};
  // Used only through the class's copy assignment, which counts the change.
  [[maybe_unused]] CodeWatch codeWatch_;

};

}  // namespace MorielCommuns14

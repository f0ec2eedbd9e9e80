// StructTVA: one VAT rate with the accounts attached to it.
//
// AncienTaux() and TauxTVA() do not return the stored doubles: they pass (stored, 2) to this thread's
// numeric service (NumericService.h) and return its answer, failing with the service's error when it
// cannot be created or fails; the setters store the value unchanged. AModifier() compares the two
// stored doubles as they are, before any rounding, so two rates that round alike still differ.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <utility>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT StructTVA final : public Dispatch<StructTVA> {
 public:
  static const Members& members();

  int32_t CodeTVA() const { return codeTVA_; }
  void CodeTVA(int32_t v) { codeTVA_ = v; }
  double AncienTaux() const;
  void AncienTaux(double v) { ancienTaux_ = v; }
  bool AModifier() const { return ancienTaux_ != tauxTVA_; }
  double TauxTVA() const;
  void TauxTVA(double v) { tauxTVA_ = v; }
  const String& CompteTVACol() const { return compteTVACol_; }
  void CompteTVACol(String v) { compteTVACol_ = std::move(v); }
  const String& CompteTVADed() const { return compteTVADed_; }
  void CompteTVADed(String v) { compteTVADed_ = std::move(v); }
  const String& CompteTVAEncCol() const { return compteTVAEncCol_; }
  void CompteTVAEncCol(String v) { compteTVAEncCol_ = std::move(v); }
  const String& CompteTVAEncDed() const { return compteTVAEncDed_; }
  void CompteTVAEncDed(String v) { compteTVAEncDed_ = std::move(v); }
  const String& CompteVenteF() const { return compteVenteF_; }
  void CompteVenteF(String v) { compteVenteF_ = std::move(v); }
  const String& CompteAchatF() const { return compteAchatF_; }
  void CompteAchatF(String v) { compteAchatF_ = std::move(v); }
  const String& CompteMO() const { return compteMO_; }
  void CompteMO(String v) { compteMO_ = std::move(v); }
  const String& CompteMat() const { return compteMat_; }
  void CompteMat(String v) { compteMat_ = std::move(v); }
  const String& CompteDiv() const { return compteDiv_; }
  void CompteDiv(String v) { compteDiv_ = std::move(v); }
  const String& CompteSST() const { return compteSST_; }
  void CompteSST(String v) { compteSST_ = std::move(v); }
  const String& CompteAchatDiv() const { return compteAchatDiv_; }
  void CompteAchatDiv(String v) { compteAchatDiv_ = std::move(v); }
  const String& CompteAchatSST() const { return compteAchatSST_; }
  void CompteAchatSST(String v) { compteAchatSST_ = std::move(v); }
  const String& CompteFraisPortAch() const { return compteFraisPortAch_; }
  void CompteFraisPortAch(String v) { compteFraisPortAch_ = std::move(v); }
  const String& CompteOuv() const { return compteOuv_; }
  void CompteOuv(String v) { compteOuv_ = std::move(v); }

 private:
  int32_t codeTVA_{};
  double ancienTaux_{};
  double tauxTVA_{};
  String compteTVACol_;
  String compteTVADed_;
  String compteTVAEncCol_;
  String compteTVAEncDed_;
  String compteVenteF_;
  String compteAchatF_;
  String compteMO_;
  String compteMat_;
  String compteDiv_;
  String compteSST_;
  String compteAchatDiv_;
  String compteAchatSST_;
  String compteFraisPortAch_;
  String compteOuv_;
};

}  // namespace MorielCommuns14

// StructTVADoc: one VAT line of a document.
//
// TauxTVA() goes through this thread's numeric service with (stored, 2), like the rates of StructTVA;
// Pourcentage is plain.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <utility>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT StructTVADoc final : public Dispatch<StructTVADoc> {
 public:
  static const Members& members();

  const String& CompteFraisPort() const { return compteFraisPort_; }
  void CompteFraisPort(String v) { compteFraisPort_ = std::move(v); }
  double Pourcentage() const { return pourcentage_; }
  void Pourcentage(double v) { pourcentage_ = v; }
  int16_t CodeTVA() const { return codeTVA_; }
  void CodeTVA(int16_t v) { codeTVA_ = v; }
  double TauxTVA() const;
  void TauxTVA(double v) { tauxTVA_ = v; }
  const String& Compte() const { return compte_; }
  void Compte(String v) { compte_ = std::move(v); }
  const String& CompteEnc() const { return compteEnc_; }
  void CompteEnc(String v) { compteEnc_ = std::move(v); }

 private:
  String compteFraisPort_;
  double pourcentage_{};
  int16_t codeTVA_{};
  double tauxTVA_{};
  String compte_;
  String compteEnc_;
};

}  // namespace MorielCommuns14

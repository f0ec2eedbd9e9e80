// StructEquivTVADoc: the equivalence of an old VAT code to a new one. All members are plain.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT StructEquivTVADoc final : public Dispatch<StructEquivTVADoc> {
 public:
  static const Members& members();

  int32_t AncienCode() const { return ancienCode_; }
  void AncienCode(int32_t v) { ancienCode_ = v; }
  int32_t NouveauCode() const { return nouveauCode_; }
  void NouveauCode(int32_t v) { nouveauCode_ = v; }
  double AncienTaux() const { return ancienTaux_; }
  void AncienTaux(double v) { ancienTaux_ = v; }

 private:
  int32_t ancienCode_{};
  int32_t nouveauCode_{};
  double ancienTaux_{};
};

}  // namespace MorielCommuns14

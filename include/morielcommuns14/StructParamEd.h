// StructParamEd: one edition parameter. Key() is "TypeParam@NumParam", the number in plain decimal
// (a negative one keeps its minus sign): "@0" for a new object.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <utility>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT StructParamEd final : public Dispatch<StructParamEd> {
 public:
  static const Members& members();

  String Key() const;
  const String& TypeParam() const { return typeParam_; }
  void TypeParam(String v) { typeParam_ = std::move(v); }
  int32_t NumParam() const { return numParam_; }
  void NumParam(int32_t v) { numParam_ = v; }
  const String& NomParam() const { return nomParam_; }
  void NomParam(String v) { nomParam_ = std::move(v); }
  bool Sel() const { return sel_; }
  void Sel(bool v) { sel_ = v; }
  const String& TypeEnClair() const { return typeEnClair_; }
  void TypeEnClair(String v) { typeEnClair_ = std::move(v); }

 private:
  String typeParam_;
  int32_t numParam_{};
  String nomParam_;
  bool sel_{};
  String typeEnClair_;
};

}  // namespace MorielCommuns14

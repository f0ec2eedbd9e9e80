// StructVariable: a named value. uNom is stored as given (no case conversion); Valeur keeps the exact
// subtype stored, an object being shared rather than copied.
#pragma once
#include <morielcommuns14/export.h>
#include <utility>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT StructVariable final : public Dispatch<StructVariable> {
 public:
  static const Members& members();

  const String& Nom() const { return nom_; }
  void Nom(String v) { nom_ = std::move(v); }
  const String& uNom() const { return uNom_; }
  void uNom(String v) { uNom_ = std::move(v); }
  const Variant& Valeur() const { return valeur_; }
  void Valeur(Variant v) { valeur_ = std::move(v); }

 private:
  String nom_;
  String uNom_;
  Variant valeur_;
};

}  // namespace MorielCommuns14

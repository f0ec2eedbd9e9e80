/*
 * Exposes six read-write properties through one member table and registers the class; TauxTVA is
 * normalised on its way out.
 */
#include <morielcommuns14/StructTVADoc.h>

#include <morielcommuns14/NumericService.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Runs at each read and leaves tauxTVA_ untouched.
double StructTVADoc::TauxTVA() const { return callNumericService(tauxTVA_, 2); }

// The carriage-costs account has its Get in the first slot and its Let in the last one.
const Members& StructTVADoc::members() {
  using S = StructTVADoc;
  // CompteFraisPort has to stay first in the chain for its Get to hold the first slot, while
  // GetLetLast sends its Let behind the slots of the five properties listed after it. A property
  // added to the chain moves that Let further down.
  static const Members m =
      ClassBuilder<S>()
          .def_property<getterOf(&S::CompteFraisPort), setterOf(&S::CompteFraisPort)>(
              "CompteFraisPort", arg("sCompteFraisPort"), SlotOrder::GetLetLast)
          .def_property<getterOf(&S::Pourcentage), setterOf(&S::Pourcentage)>("Pourcentage", arg("dPourcentage"))
          .def_property<getterOf(&S::CodeTVA), setterOf(&S::CodeTVA)>("CodeTVA", arg("iCodeTVA"))
          .def_property<getterOf(&S::TauxTVA), setterOf(&S::TauxTVA)>("TauxTVA", arg("dTauxTVA"))
          .def_property<getterOf(&S::Compte), setterOf(&S::Compte)>("Compte", arg("sCompte"))
          .def_property<getterOf(&S::CompteEnc), setterOf(&S::CompteEnc)>("CompteEnc", arg("sCompteEnc"))
          .build();
  return m;
}

MC14_REGISTER_CLASS(34, StructTVADoc, Data, "{DD44B644-9D1C-4868-AB2E-A0CB301546C7}", "{6B94C6DA-2FFD-4510-BA45-D81A09A10FE0}");

}  // namespace MorielCommuns14

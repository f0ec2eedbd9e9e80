/*
 * Publishes a code, two rates and a series of Compte properties through one member table, and
 * registers the class. The two rate getters pass their stored field through callNumericService at
 * each read. The table binds those same getters, so a client that goes through it and a C++ caller
 * read the same normalised rate.
 */
#include <morielcommuns14/StructTVA.h>

#include <morielcommuns14/NumericService.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Rates reach clients normalised to two decimals by the shared numeric service.
double StructTVA::AncienTaux() const { return callNumericService(ancienTaux_, 2); }
// Only the returned value is normalised: tauxTVA_ keeps the digits it was given, so code inside
// the class that reads the field directly can see a different rate from the one clients get.
double StructTVA::TauxTVA() const { return callNumericService(tauxTVA_, 2); }

// AModifier is the one entry bound without a setter, so clients can read it through the table but
// not assign it. Elsewhere the getter and the setter share one name in the class, and getterOf and
// setterOf pick the one that each half of the property needs.
const Members& StructTVA::members() {
  using S = StructTVA;
  // The first call builds the table. Threads that arrive meanwhile wait for it, and a build that
  // throws is tried again on the next call.
  static const Members m =
      ClassBuilder<S>()
          .def_property<getterOf(&S::CodeTVA), setterOf(&S::CodeTVA)>("CodeTVA", arg("lCodeTVA"))
          .def_property<getterOf(&S::AncienTaux), setterOf(&S::AncienTaux)>("AncienTaux", arg("dAncienTaux"))
          .def_property_readonly<&StructTVA::AModifier>("AModifier")
          .def_property<getterOf(&S::TauxTVA), setterOf(&S::TauxTVA)>("TauxTVA", arg("dTauxTVA"))
          .def_property<getterOf(&S::CompteTVACol), setterOf(&S::CompteTVACol)>("CompteTVACol", arg("sCompteTVACol"))
          .def_property<getterOf(&S::CompteTVADed), setterOf(&S::CompteTVADed)>("CompteTVADed", arg("sCompteTVADed"))
          .def_property<getterOf(&S::CompteTVAEncCol), setterOf(&S::CompteTVAEncCol)>("CompteTVAEncCol",
                                                                                      arg("sCompteTVAEncCol"))
          .def_property<getterOf(&S::CompteTVAEncDed), setterOf(&S::CompteTVAEncDed)>("CompteTVAEncDed",
                                                                                      arg("sCompteTVAEncDed"))
          .def_property<getterOf(&S::CompteVenteF), setterOf(&S::CompteVenteF)>("CompteVenteF", arg("sCompteVenteF"))
          .def_property<getterOf(&S::CompteAchatF), setterOf(&S::CompteAchatF)>("CompteAchatF", arg("sCompteAchatF"))
          .def_property<getterOf(&S::CompteMO), setterOf(&S::CompteMO)>("CompteMO", arg("sCompteMO"))
          .def_property<getterOf(&S::CompteMat), setterOf(&S::CompteMat)>("CompteMat", arg("sCompteMat"))
          .def_property<getterOf(&S::CompteDiv), setterOf(&S::CompteDiv)>("CompteDiv", arg("sCompteDiv"))
          .def_property<getterOf(&S::CompteSST), setterOf(&S::CompteSST)>("CompteSST", arg("sCompteSST"))
          .def_property<getterOf(&S::CompteAchatDiv), setterOf(&S::CompteAchatDiv)>("CompteAchatDiv",
                                                                                    arg("sCompteAchatDiv"))
          .def_property<getterOf(&S::CompteAchatSST), setterOf(&S::CompteAchatSST)>("CompteAchatSST",
                                                                                    arg("sCompteAchatSST"))
          .def_property<getterOf(&S::CompteFraisPortAch), setterOf(&S::CompteFraisPortAch)>("CompteFraisPortAch",
                                                                                            arg("sCompteFraisPortAch"))
          .def_property<getterOf(&S::CompteOuv), setterOf(&S::CompteOuv)>("CompteOuv", arg("sCompteOuv"))
          .build();
  return m;
}

MC14_REGISTER_CLASS(30, StructTVA, Data, "{156E9DA7-62D8-4132-AB82-01ADDDD6BE39}", "{71CF8925-100C-4F13-A2C3-01BF51C12245}");

}  // namespace MorielCommuns14

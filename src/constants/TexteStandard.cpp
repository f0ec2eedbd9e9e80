/*
 * Publishes nine TXTSTD_TYPE_ constants by name and registers TexteStandard under number 25, with
 * the table built once at the first call to members().
 */
#include <morielcommuns14/TexteStandard.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& TexteStandard::members() {
  // The names end in the party concerned: four in CLIENT, three in FOURNISSEUR and two in
  // SOUSTRAITANT. The sets are not parallel, since BON exists only with FOURNISSEUR and DEVIS only
  // with CLIENT, so don't assume that a name in one group has a counterpart in another.
  static const Members m =
      ClassBuilder<TexteStandard>()
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_DEVIS_CLIENT>("TXTSTD_TYPE_DEVIS_CLIENT")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_CDE_CLIENT>("TXTSTD_TYPE_CDE_CLIENT")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_BL_CLIENT>("TXTSTD_TYPE_BL_CLIENT")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_FACTURE_CLIENT>("TXTSTD_TYPE_FACTURE_CLIENT")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_COMMANDE_FOURNISSEUR>("TXTSTD_TYPE_COMMANDE_FOURNISSEUR")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_FACTURE_FOURNISSEUR>("TXTSTD_TYPE_FACTURE_FOURNISSEUR")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_BON_FOURNISSEUR>("TXTSTD_TYPE_BON_FOURNISSEUR")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_COMMANDE_SOUSTRAITANT>("TXTSTD_TYPE_COMMANDE_SOUSTRAITANT")
          .def_readwrite<&TexteStandard::TXTSTD_TYPE_FACTURE_SOUSTRAITANT>("TXTSTD_TYPE_FACTURE_SOUSTRAITANT")
          .build();
  return m;
}

MC14_REGISTER_CLASS(25, TexteStandard, Global, "{2026B018-C9A4-4396-AF5E-A60DD0382C63}", "{3797B229-50FE-4AA6-8171-D310CF788705}");

}  // namespace MorielCommuns14

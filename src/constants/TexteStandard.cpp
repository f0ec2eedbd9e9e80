#include <morielcommuns14/TexteStandard.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& TexteStandard::members() {
  static const Members m = constantMembers({
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_DEVIS_CLIENT),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_CDE_CLIENT),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_BL_CLIENT),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_FACTURE_CLIENT),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_COMMANDE_FOURNISSEUR),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_FACTURE_FOURNISSEUR),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_BON_FOURNISSEUR),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_COMMANDE_SOUSTRAITANT),
      MC14_FIELD(TexteStandard, TXTSTD_TYPE_FACTURE_SOUSTRAITANT),
  });
  return m;
}

}  // namespace MorielCommuns14

// Document-type labels under which standard texts are filed.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Supplies French labels for client, supplier and subcontractor documents as ordinary string
// fields, set anew in each object, so assigning one changes that object alone.
class MC14_EXPORT TexteStandard final : public Dispatch<TexteStandard> {
 public:
  String TXTSTD_TYPE_DEVIS_CLIENT = u"Devis client";
  String TXTSTD_TYPE_CDE_CLIENT = u"Commande client";
  String TXTSTD_TYPE_BL_CLIENT = u"Bon de livraison client";
  String TXTSTD_TYPE_FACTURE_CLIENT = u"Facture client";
  String TXTSTD_TYPE_COMMANDE_FOURNISSEUR = u"Commande fournisseur";
  String TXTSTD_TYPE_FACTURE_FOURNISSEUR = u"Facture fournisseur";
  // The é lies outside ASCII, so the compiler must read this source in its saved encoding or the
  // label's text changes.
  String TXTSTD_TYPE_BON_FOURNISSEUR = u"Bon de réception fournisseur";
  String TXTSTD_TYPE_COMMANDE_SOUSTRAITANT = u"Commande sous-traitant";
  String TXTSTD_TYPE_FACTURE_SOUSTRAITANT = u"Facture sous-traitant";

  static const Members& members();
};

}  // namespace MorielCommuns14

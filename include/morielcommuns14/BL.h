// Delivery-note printing columns and the keys that describe a document's tables and header fields.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT BL final : public Dispatch<BL> {
 public:
  String G_BL_FACTURE = u"BL_FACT";
  String G_BL_DEVIS = u"BL_DEVIS";
  int16_t G_BL_IMPR_CODE = 2;
  int16_t G_BL_IMPR_LIBELLE = 3;
  int16_t G_BL_IMPR_QTE = 4;
  int16_t G_BL_IMPR_UNITE = 5;
  String BL_TABLE = u"Table";
  String BL_TABLE_INDEX = u"TableIndex";
  String BL_TABLE_ENTETE = u"TableEntete";
  String BL_TABLE_ENTETE_INDEX = u"TableEnteteIndex";
  String BL_DATE_ENTETE = u"DateEntete";
  String BL_LIBELLE_ENTETE = u"LibelleEntete";
  String BL_CIVILITE_ENTETE = u"CiviliteEntete";
  String BL_NOM_ENTETE = u"NomEntete";
  String BL_ADR_ENTETE = u"AdrEntete";
  String BL_ADRSUITE_ENTETE = u"AdrSuiteEntete";
  String BL_CP_ENTETE = u"CPEntete";
  String BL_VILLE_ENTETE = u"VilleEntete";
  String BL_CODE_DOC = u"CodeDoc";
  // The word order of these two values differs from their names.
  String BL_PREV_DOC = u"DocPrev";
  String BL_SUIV_DOC = u"DocSuiv";

  static const Members& members();
};

}  // namespace MorielCommuns14

// List types and list styles that the list windows accept.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Keeps two vocabularies of text values, list types and list styles, as writable defaults of each
// instance. The values are words rather than numbers, so their exact spelling is what a comparison
// sees.
class MC14_EXPORT Liste final : public Dispatch<Liste> {
 public:
  String PC_TYPELISTE_RECHERCHE = u"Recherche";
  String PC_TYPELISTE_SELECTION = u"Selection";
  String PC_STYLELISTE_FICHE = u"Fiche";
  String PC_STYLELISTE_COMPLET = u"Complet";
  // Starts with a lower-case c, unlike the other styles.
  String PC_STYLELISTE_COMPLETGLOB = u"completGlob";
  String PC_STYLELISTE_INFO = u"Info";
  String PC_STYLELISTE_IMPRIMER = u"Imprimer";
  String PC_STYLELISTE_UNIQUE = u"Unique";
  // Shortened to "RechSimp", whereas PC_STYLELISTE_SELECTCONSOSIMPLE spells out "Simple".
  String PC_STYLELISTE_RECHSIMPLE = u"RechSimp";
  String PC_STYLELISTE_SUPPRESSION = u"Suppression";
  String PC_STYLELISTE_CONSULTER = u"Consulter";
  String PC_STYLELISTE_SELECTCONSOMULTI = u"SelectConsoMulti";
  String PC_STYLELISTE_SELECTCONSOSIMPLE = u"SelectConsoSimple";

  static const Members& members();
};

}  // namespace MorielCommuns14

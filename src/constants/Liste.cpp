#include <morielcommuns14/Liste.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Liste::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Liste, PC_TYPELISTE_RECHERCHE),
      MC14_FIELD(Liste, PC_TYPELISTE_SELECTION),
      MC14_FIELD(Liste, PC_STYLELISTE_FICHE),
      MC14_FIELD(Liste, PC_STYLELISTE_COMPLET),
      MC14_FIELD(Liste, PC_STYLELISTE_COMPLETGLOB),
      MC14_FIELD(Liste, PC_STYLELISTE_INFO),
      MC14_FIELD(Liste, PC_STYLELISTE_IMPRIMER),
      MC14_FIELD(Liste, PC_STYLELISTE_UNIQUE),
      MC14_FIELD(Liste, PC_STYLELISTE_RECHSIMPLE),
      MC14_FIELD(Liste, PC_STYLELISTE_SUPPRESSION),
      MC14_FIELD(Liste, PC_STYLELISTE_CONSULTER),
      MC14_FIELD(Liste, PC_STYLELISTE_SELECTCONSOMULTI),
      MC14_FIELD(Liste, PC_STYLELISTE_SELECTCONSOSIMPLE),
  });
  return m;
}

}  // namespace MorielCommuns14

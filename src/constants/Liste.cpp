/*
 * Makes thirteen list constants available by name and registers Liste under number 36. The table
 * is filled on the first call to members() and reused by reference afterwards.
 */
#include <morielcommuns14/Liste.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& Liste::members() {
  // Two PC_TYPELISTE_ entries come first, then eleven PC_STYLELISTE_ entries. The two families are
  // separate sets of names, so a new constant belongs in the group that matches its prefix. Since
  // no Id is given, check how the builder numbers entries before inserting one in the middle.
  static const Members m =
      ClassBuilder<Liste>()
          .def_readwrite<&Liste::PC_TYPELISTE_RECHERCHE>("PC_TYPELISTE_RECHERCHE")
          .def_readwrite<&Liste::PC_TYPELISTE_SELECTION>("PC_TYPELISTE_SELECTION")
          .def_readwrite<&Liste::PC_STYLELISTE_FICHE>("PC_STYLELISTE_FICHE")
          .def_readwrite<&Liste::PC_STYLELISTE_COMPLET>("PC_STYLELISTE_COMPLET")
          .def_readwrite<&Liste::PC_STYLELISTE_COMPLETGLOB>("PC_STYLELISTE_COMPLETGLOB")
          .def_readwrite<&Liste::PC_STYLELISTE_INFO>("PC_STYLELISTE_INFO")
          .def_readwrite<&Liste::PC_STYLELISTE_IMPRIMER>("PC_STYLELISTE_IMPRIMER")
          .def_readwrite<&Liste::PC_STYLELISTE_UNIQUE>("PC_STYLELISTE_UNIQUE")
          .def_readwrite<&Liste::PC_STYLELISTE_RECHSIMPLE>("PC_STYLELISTE_RECHSIMPLE")
          .def_readwrite<&Liste::PC_STYLELISTE_SUPPRESSION>("PC_STYLELISTE_SUPPRESSION")
          .def_readwrite<&Liste::PC_STYLELISTE_CONSULTER>("PC_STYLELISTE_CONSULTER")
          .def_readwrite<&Liste::PC_STYLELISTE_SELECTCONSOMULTI>("PC_STYLELISTE_SELECTCONSOMULTI")
          .def_readwrite<&Liste::PC_STYLELISTE_SELECTCONSOSIMPLE>("PC_STYLELISTE_SELECTCONSOSIMPLE")
          .build();
  return m;
}

MC14_REGISTER_CLASS(36, Liste, Global, "{348FC6CF-F2C8-46B1-A487-949B7B842012}", "{E381DC23-C5BD-4360-8BB9-CFA5DC41B44E}");

}  // namespace MorielCommuns14

/*
 * Ties each listed BL field to the text name it is published under, and registers the class under
 * number 6 with its own pair of GUIDs. members() is the single access point to the table, which is
 * built at the first call and then shared.
 */
#include <morielcommuns14/BL.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& BL::members() {
  // Every field appears twice: as a pointer to member, which the compiler resolves, and as a
  // string, which it does not match against the field. Rename or add both together.
  static const Members m = ClassBuilder<BL>()
                               .def_readwrite<&BL::G_BL_FACTURE>("G_BL_FACTURE")
                               .def_readwrite<&BL::G_BL_DEVIS>("G_BL_DEVIS")
                               .def_readwrite<&BL::G_BL_IMPR_CODE>("G_BL_IMPR_CODE")
                               .def_readwrite<&BL::G_BL_IMPR_LIBELLE>("G_BL_IMPR_LIBELLE")
                               .def_readwrite<&BL::G_BL_IMPR_QTE>("G_BL_IMPR_QTE")
                               .def_readwrite<&BL::G_BL_IMPR_UNITE>("G_BL_IMPR_UNITE")
                               .def_readwrite<&BL::BL_TABLE>("BL_TABLE")
                               .def_readwrite<&BL::BL_TABLE_INDEX>("BL_TABLE_INDEX")
                               .def_readwrite<&BL::BL_TABLE_ENTETE>("BL_TABLE_ENTETE")
                               .def_readwrite<&BL::BL_TABLE_ENTETE_INDEX>("BL_TABLE_ENTETE_INDEX")
                               .def_readwrite<&BL::BL_DATE_ENTETE>("BL_DATE_ENTETE")
                               .def_readwrite<&BL::BL_LIBELLE_ENTETE>("BL_LIBELLE_ENTETE")
                               .def_readwrite<&BL::BL_CIVILITE_ENTETE>("BL_CIVILITE_ENTETE")
                               .def_readwrite<&BL::BL_NOM_ENTETE>("BL_NOM_ENTETE")
                               .def_readwrite<&BL::BL_ADR_ENTETE>("BL_ADR_ENTETE")
                               .def_readwrite<&BL::BL_ADRSUITE_ENTETE>("BL_ADRSUITE_ENTETE")
                               .def_readwrite<&BL::BL_CP_ENTETE>("BL_CP_ENTETE")
                               .def_readwrite<&BL::BL_VILLE_ENTETE>("BL_VILLE_ENTETE")
                               .def_readwrite<&BL::BL_CODE_DOC>("BL_CODE_DOC")
                               .def_readwrite<&BL::BL_PREV_DOC>("BL_PREV_DOC")
                               .def_readwrite<&BL::BL_SUIV_DOC>("BL_SUIV_DOC")
                               .build();
  return m;
}

// The number and both GUIDs differ from those of the other registrations here, so a copy of this
// line for a new class needs its own values.
MC14_REGISTER_CLASS(6, BL, Global, "{57544E50-6F4B-47CC-A025-3EA44A87389D}", "{94387FC2-EE18-41A5-A428-88300AC197B1}");

}  // namespace MorielCommuns14

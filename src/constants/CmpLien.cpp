/*
 * Maps the fields of CmpLien to the names they are published under and registers the class under
 * number 8. The work is one chained expression that runs at the first members() call, and its
 * result is shared by later callers. No value is set here: the chain only names fields, so their
 * contents come from the class itself.
 */
#include <morielcommuns14/CmpLien.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Returns a reference to a const table, so callers can read it but cannot add or remove entries.
// It lives until static objects are destroyed.
const Members& CmpLien::members() {
  // The builder is a temporary that ends with this statement, and m keeps what build() yields, so
  // build() has to close the chain. A new field goes before it, with its pointer and string
  // spelled alike. The prefixes vary (G_, GT_, RES_, ETAT_, Op_) and some names are in mixed case,
  // so copy each one exactly.
  static const Members m = ClassBuilder<CmpLien>()
                               .def_readwrite<&CmpLien::G_CMP_V0>("G_CMP_V0")
                               .def_readwrite<&CmpLien::G_CMP_V7>("G_CMP_V7")
                               .def_readwrite<&CmpLien::G_CMP_V7BAT>("G_CMP_V7BAT")
                               .def_readwrite<&CmpLien::G_CMP_VBAT>("G_CMP_VBAT")
                               .def_readwrite<&CmpLien::G_CMP_VSATELIT>("G_CMP_VSATELIT")
                               .def_readwrite<&CmpLien::G_CMP_VBATPME>("G_CMP_VBATPME")
                               .def_readwrite<&CmpLien::G_CMP_VBATENT>("G_CMP_VBATENT")
                               .def_readwrite<&CmpLien::G_CMP_VSOFTEXPERT>("G_CMP_VSOFTEXPERT")
                               .def_readwrite<&CmpLien::G_CMP_VSOFTGAMME8>("G_CMP_VSOFTGAMME8")
                               .def_readwrite<&CmpLien::G_CMP_VLUMA>("G_CMP_VLUMA")
                               .def_readwrite<&CmpLien::G_CMP_VEBP>("G_CMP_VEBP")
                               .def_readwrite<&CmpLien::G_CMP_VVELA>("G_CMP_VVELA")
                               .def_readwrite<&CmpLien::G_CMP_VISTEA>("G_CMP_VISTEA")
                               .def_readwrite<&CmpLien::G_CMP_VCADOR>("G_CMP_VCADOR")
                               .def_readwrite<&CmpLien::GT_CMP_SOC_ACTIV>("GT_CMP_SOC_ACTIV")
                               .def_readwrite<&CmpLien::RES_CMPPC>("RES_CMPPC")
                               .def_readwrite<&CmpLien::RES_CMPJOU>("RES_CMPJOU")
                               .def_readwrite<&CmpLien::G_JOU_BANQUE>("G_JOU_BANQUE")
                               .def_readwrite<&CmpLien::G_JOU_CAISSE>("G_JOU_CAISSE")
                               .def_readwrite<&CmpLien::G_JOU_TRES>("G_JOU_TRES")
                               .def_readwrite<&CmpLien::G_JOU_ACHAT>("G_JOU_ACHAT")
                               .def_readwrite<&CmpLien::G_JOU_VENTE>("G_JOU_VENTE")
                               .def_readwrite<&CmpLien::G_JOU_OD>("G_JOU_OD")
                               .def_readwrite<&CmpLien::C_FileCompta>("C_FileCompta")
                               .def_readwrite<&CmpLien::PosteMaxiCompta>("PosteMaxiCompta")
                               .def_readwrite<&CmpLien::ETAT_CMP_RIEN>("ETAT_CMP_RIEN")
                               .def_readwrite<&CmpLien::ETAT_CMP_R>("ETAT_CMP_R")
                               .def_readwrite<&CmpLien::ETAT_CMP_RC>("ETAT_CMP_RC")
                               .def_readwrite<&CmpLien::ETAT_CMP_MAXPOSTE>("ETAT_CMP_MAXPOSTE")
                               .def_readwrite<&CmpLien::ETAT_CMP_NONDISPO>("ETAT_CMP_NONDISPO")
                               .def_readwrite<&CmpLien::ETAT_CMP_OK>("ETAT_CMP_OK")
                               .def_readwrite<&CmpLien::Op_Ouvre>("Op_Ouvre")
                               .def_readwrite<&CmpLien::Op_Ferme>("Op_Ferme")
                               .build();
  return m;
}

// Number 8 and this pair of GUIDs belong to this class alone among the registrations here.
MC14_REGISTER_CLASS(8, CmpLien, Global, "{BB6822CC-BA87-46CD-ACF0-B7455A0D2350}", "{85AE99F5-C840-4520-9B0B-CE4DBF376AC5}");

}  // namespace MorielCommuns14

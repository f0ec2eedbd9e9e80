/*
 * Gathers fifty-five constants into one table that ties each published name to a field of
 * FinancierMoriel, and registers the class under number 12. The table is made when members() is
 * first called and shared by reference with later callers. The builder receives field addresses
 * rather than values, so changing a constant's value is done in the class definition and needs no
 * edit here. Adding, removing or renaming a constant does need an edit to the chain.
 */
#include <morielcommuns14/FinancierMoriel.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// The work happens in the initialiser of the local static. The language runs it once, makes
// concurrent first callers wait for it to finish, and tries again on the next call if it throws.
// Because it runs on demand, the table is complete even when the first caller is itself running
// during program start-up.
const Members& FinancierMoriel::members() {
  // The chain starts with two PC_ExeFinan entries and twenty-six PC_MVT_ entries, then G_BT_NUL.
  // Close name pairs follow, such as PC_MULTI_MODEP_PC beside P_MULTI_MODEP, where the PC_ and P_
  // prefixes separate different fields. The rest are nine P_MODEP_, seven P_TYPEP_ and four
  // P_TYPEE_ entries, the last two groups each preceded by a P_MULTI_ entry. TYPEP and TYPEE
  // differ by one letter: a string typed with the wrong one still compiles and publishes the field
  // under the wrong name.
  static const Members m = ClassBuilder<FinancierMoriel>()
                               .def_readwrite<&FinancierMoriel::PC_ExeFinanPME>("PC_ExeFinanPME")
                               .def_readwrite<&FinancierMoriel::PC_ExeFinanEnt>("PC_ExeFinanEnt")
                               .def_readwrite<&FinancierMoriel::PC_MVT_DEVISCLI>("PC_MVT_DEVISCLI")
                               .def_readwrite<&FinancierMoriel::PC_MVT_DEVISFOU>("PC_MVT_DEVISFOU")
                               .def_readwrite<&FinancierMoriel::PC_MVT_CDECLIENT>("PC_MVT_CDECLIENT")
                               .def_readwrite<&FinancierMoriel::PC_MVT_CDEFSEUR>("PC_MVT_CDEFSEUR")
                               .def_readwrite<&FinancierMoriel::PC_MVT_FACTUREFOU>("PC_MVT_FACTUREFOU")
                               .def_readwrite<&FinancierMoriel::PC_MVT_AVOIRCLI>("PC_MVT_AVOIRCLI")
                               .def_readwrite<&FinancierMoriel::PC_MVT_FACTURESST>("PC_MVT_FACTURESST")
                               .def_readwrite<&FinancierMoriel::PC_MVT_AVOIRSST>("PC_MVT_AVOIRSST")
                               .def_readwrite<&FinancierMoriel::PC_MVT_AVOIRCLI_FINANC>("PC_MVT_AVOIRCLI_FINANC")
                               .def_readwrite<&FinancierMoriel::PC_MVT_RELEVE>("PC_MVT_RELEVE")
                               .def_readwrite<&FinancierMoriel::PC_MVT_AVOIRFOU>("PC_MVT_AVOIRFOU")
                               .def_readwrite<&FinancierMoriel::PC_MVT_AVOIRFOU_FINANC>("PC_MVT_AVOIRFOU_FINANC")
                               .def_readwrite<&FinancierMoriel::PC_MVT_RETOURCLI>("PC_MVT_RETOURCLI")
                               .def_readwrite<&FinancierMoriel::PC_MVT_RETOURFOU>("PC_MVT_RETOURFOU")
                               .def_readwrite<&FinancierMoriel::PC_MVT_BL>("PC_MVT_BL")
                               .def_readwrite<&FinancierMoriel::PC_MVT_RECEPTION>("PC_MVT_RECEPTION")
                               .def_readwrite<&FinancierMoriel::PC_MVT_INVENTAIRE>("PC_MVT_INVENTAIRE")
                               .def_readwrite<&FinancierMoriel::PC_MVT_FABRICATION>("PC_MVT_FABRICATION")
                               .def_readwrite<&FinancierMoriel::PC_MVT_ORDREFABRIC>("PC_MVT_ORDREFABRIC")
                               .def_readwrite<&FinancierMoriel::PC_MVT_NOMENCDIRECT>("PC_MVT_NOMENCDIRECT")
                               .def_readwrite<&FinancierMoriel::PC_MVT_DEVISCPT>("PC_MVT_DEVISCPT")
                               .def_readwrite<&FinancierMoriel::PC_MVT_CDECPT>("PC_MVT_CDECPT")
                               .def_readwrite<&FinancierMoriel::PC_MVT_BLCPT>("PC_MVT_BLCPT")
                               .def_readwrite<&FinancierMoriel::PC_MVT_FACTURECPT>("PC_MVT_FACTURECPT")
                               .def_readwrite<&FinancierMoriel::PC_MVT_AVOIRCPT>("PC_MVT_AVOIRCPT")
                               .def_readwrite<&FinancierMoriel::PC_MVT_RELEVECPT>("PC_MVT_RELEVECPT")
                               .def_readwrite<&FinancierMoriel::G_BT_NUL>("G_BT_NUL")
                               .def_readwrite<&FinancierMoriel::PC_MULTI_MODEP_EFFET>("PC_MULTI_MODEP_EFFET")
                               .def_readwrite<&FinancierMoriel::PC_MULTI_MODEP_PC>("PC_MULTI_MODEP_PC")
                               .def_readwrite<&FinancierMoriel::P_MULTI_MODEP>("P_MULTI_MODEP")
                               .def_readwrite<&FinancierMoriel::P_MULTI_MODEP_TOUT>("P_MULTI_MODEP_TOUT")
                               .def_readwrite<&FinancierMoriel::P_MODEP_TOUT>("P_MODEP_TOUT")
                               .def_readwrite<&FinancierMoriel::P_MODEP_CHEQUE>("P_MODEP_CHEQUE")
                               .def_readwrite<&FinancierMoriel::P_MODEP_CB>("P_MODEP_CB")
                               .def_readwrite<&FinancierMoriel::P_MODEP_ESPECE>("P_MODEP_ESPECE")
                               .def_readwrite<&FinancierMoriel::P_MODEP_LCR>("P_MODEP_LCR")
                               .def_readwrite<&FinancierMoriel::P_MODEP_LCRTRAITE>("P_MODEP_LCRTRAITE")
                               .def_readwrite<&FinancierMoriel::P_MODEP_TRAITE>("P_MODEP_TRAITE")
                               .def_readwrite<&FinancierMoriel::P_MODEP_PRE>("P_MODEP_PRE")
                               .def_readwrite<&FinancierMoriel::P_MODEP_VIR>("P_MODEP_VIR")
                               .def_readwrite<&FinancierMoriel::P_MULTI_TYPEP>("P_MULTI_TYPEP")
                               .def_readwrite<&FinancierMoriel::P_TYPEP_PC>("P_TYPEP_PC")
                               .def_readwrite<&FinancierMoriel::P_TYPEP_NET>("P_TYPEP_NET")
                               .def_readwrite<&FinancierMoriel::P_TYPEP_NL>("P_TYPEP_NL")
                               .def_readwrite<&FinancierMoriel::P_TYPEP_FD>("P_TYPEP_FD")
                               .def_readwrite<&FinancierMoriel::P_TYPEP_FM>("P_TYPEP_FM")
                               .def_readwrite<&FinancierMoriel::P_TYPEP_FL>("P_TYPEP_FL")
                               .def_readwrite<&FinancierMoriel::P_TYPEP_FMA>("P_TYPEP_FMA")
                               .def_readwrite<&FinancierMoriel::P_MULTI_TYPEE>("P_MULTI_TYPEE")
                               .def_readwrite<&FinancierMoriel::P_TYPEE_PP>("P_TYPEE_PP")
                               .def_readwrite<&FinancierMoriel::P_TYPEE_ESC>("P_TYPEE_ESC")
                               .def_readwrite<&FinancierMoriel::P_TYPEE_CONV>("P_TYPEE_CONV")
                               .def_readwrite<&FinancierMoriel::P_TYPEE_AUTRE>("P_TYPEE_AUTRE")
                               .build();
  // Returns the stored table itself, not a copy. It is const, so callers can't add entries after
  // build() has run.
  return m;
}

// The number 12 and both GUID strings are used by no other registration here. A class added by
// copying this line needs its own number and its own pair of GUIDs.
MC14_REGISTER_CLASS(12, FinancierMoriel, Global, "{7339EDAB-2B81-48FA-83A3-44BB680D22EA}", "{CDD1331F-F3EA-4612-A6D3-4088BFF51B8A}");

}  // namespace MorielCommuns14

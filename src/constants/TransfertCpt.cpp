/*
 * Holds the largest of these name tables: sixty TransfertCpt constants bound to their published
 * names, with the class registered under number 26. The first call to members() runs the whole
 * chain, and the finished table is then handed out by const reference. No transfer logic runs
 * here, and the values themselves are set in the class definition. Whoever adds a constant there
 * must also add a line here for it to be reachable by name.
 */
#include <morielcommuns14/TransfertCpt.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Every caller gets the same object, so its address is stable for the life of the program. It must
// not be used from code that runs after static objects have been destroyed.
const Members& TransfertCpt::members() {
  // The first three entries, ACHVENTE, tRes and CAISS, share no prefix. Forty-five B_ entries
  // follow, among them seven B_SAT_, eight B_LUMA_ and three B_ISTEA_ names, and the chain ends
  // with twelve G_CMP_ entries. The same ending can occur in several groups: B_SAT_JAL and
  // B_LUMA_JAL are distinct fields, and B_COMPTE, B_COMPTETIERS and B_COMPTEGENERAL are three
  // more. B_IDPiece keeps its mixed case beside B_LIBPIECE and B_FLAGPIECE.
  static const Members m = ClassBuilder<TransfertCpt>()
                               .def_readwrite<&TransfertCpt::ACHVENTE>("ACHVENTE")
                               .def_readwrite<&TransfertCpt::tRes>("tRes")
                               .def_readwrite<&TransfertCpt::CAISS>("CAISS")
                               .def_readwrite<&TransfertCpt::B_PIECE>("B_PIECE")
                               .def_readwrite<&TransfertCpt::B_COMPTE>("B_COMPTE")
                               .def_readwrite<&TransfertCpt::B_DATE>("B_DATE")
                               .def_readwrite<&TransfertCpt::B_LIBA>("B_LIBA")
                               .def_readwrite<&TransfertCpt::B_LIBM>("B_LIBM")
                               .def_readwrite<&TransfertCpt::B_DEBIT>("B_DEBIT")
                               .def_readwrite<&TransfertCpt::B_CREDIT>("B_CREDIT")
                               .def_readwrite<&TransfertCpt::B_ECHE>("B_ECHE")
                               .def_readwrite<&TransfertCpt::B_ANA>("B_ANA")
                               .def_readwrite<&TransfertCpt::B_RES>("B_RES")
                               .def_readwrite<&TransfertCpt::B_FL>("B_FL")
                               .def_readwrite<&TransfertCpt::B_DEVISE>("B_DEVISE")
                               .def_readwrite<&TransfertCpt::B_COURS>("B_COURS")
                               .def_readwrite<&TransfertCpt::B_LIBPIECE>("B_LIBPIECE")
                               .def_readwrite<&TransfertCpt::B_FLAGPIECE>("B_FLAGPIECE")
                               .def_readwrite<&TransfertCpt::B_QUANTITE>("B_QUANTITE")
                               .def_readwrite<&TransfertCpt::B_UNITE>("B_UNITE")
                               .def_readwrite<&TransfertCpt::B_NOMLOG>("B_NOMLOG")
                               .def_readwrite<&TransfertCpt::B_DOSSIER>("B_DOSSIER")
                               .def_readwrite<&TransfertCpt::B_TYPE>("B_TYPE")
                               .def_readwrite<&TransfertCpt::B_IDENTDGI>("B_IDENTDGI")
                               .def_readwrite<&TransfertCpt::B_INFO>("B_INFO")
                               .def_readwrite<&TransfertCpt::B_IDPiece>("B_IDPiece")
                               .def_readwrite<&TransfertCpt::B_FIN>("B_FIN")
                               .def_readwrite<&TransfertCpt::B_JOURNAL>("B_JOURNAL")
                               .def_readwrite<&TransfertCpt::B_SAT_JAL>("B_SAT_JAL")
                               .def_readwrite<&TransfertCpt::B_SAT_FOLIO>("B_SAT_FOLIO")
                               .def_readwrite<&TransfertCpt::B_SAT_ECRITURE>("B_SAT_ECRITURE")
                               .def_readwrite<&TransfertCpt::B_SAT_JOUR>("B_SAT_JOUR")
                               .def_readwrite<&TransfertCpt::B_SAT_STAT>("B_SAT_STAT")
                               .def_readwrite<&TransfertCpt::B_SAT_FILLER>("B_SAT_FILLER")
                               .def_readwrite<&TransfertCpt::B_SAT_MONNAIE>("B_SAT_MONNAIE")
                               .def_readwrite<&TransfertCpt::B_LUMA_NUMMVT>("B_LUMA_NUMMVT")
                               .def_readwrite<&TransfertCpt::B_LUMA_JAL>("B_LUMA_JAL")
                               .def_readwrite<&TransfertCpt::B_LUMA_MONTANT>("B_LUMA_MONTANT")
                               .def_readwrite<&TransfertCpt::B_LUMA_DEBITCREDIT>("B_LUMA_DEBITCREDIT")
                               .def_readwrite<&TransfertCpt::B_LUMA_NUMPOINTAGE>("B_LUMA_NUMPOINTAGE")
                               .def_readwrite<&TransfertCpt::B_LUMA_CODEANABUDGET>("B_LUMA_CODEANABUDGET")
                               .def_readwrite<&TransfertCpt::B_LUMA_LIBCOMPTE>("B_LUMA_LIBCOMPTE")
                               .def_readwrite<&TransfertCpt::B_LUMA_VERSION>("B_LUMA_VERSION")
                               .def_readwrite<&TransfertCpt::B_COMPTETIERS>("B_COMPTETIERS")
                               .def_readwrite<&TransfertCpt::B_COMPTEGENERAL>("B_COMPTEGENERAL")
                               .def_readwrite<&TransfertCpt::B_ISTEA_NOMTIERS>("B_ISTEA_NOMTIERS")
                               .def_readwrite<&TransfertCpt::B_ISTEA_CODETVA>("B_ISTEA_CODETVA")
                               .def_readwrite<&TransfertCpt::B_ISTEA_MONTANTHT>("B_ISTEA_MONTANTHT")
                               .def_readwrite<&TransfertCpt::G_CMP_S0>("G_CMP_S0")
                               .def_readwrite<&TransfertCpt::G_CMP_SV7>("G_CMP_SV7")
                               .def_readwrite<&TransfertCpt::G_CMP_SBAT>("G_CMP_SBAT")
                               .def_readwrite<&TransfertCpt::G_CMP_SSATELIT>("G_CMP_SSATELIT")
                               .def_readwrite<&TransfertCpt::G_CMP_SVEURO>("G_CMP_SVEURO")
                               .def_readwrite<&TransfertCpt::G_CMP_SSOFTEXPERT>("G_CMP_SSOFTEXPERT")
                               .def_readwrite<&TransfertCpt::G_CMP_SSOFTGAMME8>("G_CMP_SSOFTGAMME8")
                               .def_readwrite<&TransfertCpt::G_CMP_SLUMA>("G_CMP_SLUMA")
                               .def_readwrite<&TransfertCpt::G_CMP_SEBP>("G_CMP_SEBP")
                               .def_readwrite<&TransfertCpt::G_CMP_SVELA>("G_CMP_SVELA")
                               .def_readwrite<&TransfertCpt::G_CMP_SISTEA>("G_CMP_SISTEA")
                               .def_readwrite<&TransfertCpt::G_CMP_SCADOR>("G_CMP_SCADOR")
                               .build();
  // By this point build() has turned the chain into a finished Members object, so entries have to
  // be added before that call.
  return m;
}

// The macro sits inside the namespace so that TransfertCpt can be named without qualification. The
// class number and GUIDs identify this class alone among the registrations here, so keep them
// unchanged when editing the table above.
MC14_REGISTER_CLASS(26, TransfertCpt, Global, "{FDE59F99-C763-4684-88B4-70F582E9510A}", "{00B62131-EE2B-48AC-AFE2-F8B77EF4AF7B}");

}  // namespace MorielCommuns14

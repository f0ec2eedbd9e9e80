/*
 * Binds nine PC_FMG_ constants to their names and registers MajGlob under number 16. The table
 * comes into being on the first call to members() and lasts until static objects are destroyed at
 * program exit.
 */
#include <morielcommuns14/MajGlob.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& MajGlob::members() {
  // PC_FMG_MajAuto and PC_FMG_MajManuel, like PC_FMG_Prec and PC_FMG_Suiv, are separate entries,
  // so each needs its own matching address and string.
  static const Members m = ClassBuilder<MajGlob>()
                               .def_readwrite<&MajGlob::PC_FMG_Activate>("PC_FMG_Activate")
                               .def_readwrite<&MajGlob::PC_FMG_Load>("PC_FMG_Load")
                               .def_readwrite<&MajGlob::PC_FMG_Quitter>("PC_FMG_Quitter")
                               .def_readwrite<&MajGlob::PC_FMG_MajAuto>("PC_FMG_MajAuto")
                               .def_readwrite<&MajGlob::PC_FMG_MajManuel>("PC_FMG_MajManuel")
                               .def_readwrite<&MajGlob::PC_FMG_Prec>("PC_FMG_Prec")
                               .def_readwrite<&MajGlob::PC_FMG_Suiv>("PC_FMG_Suiv")
                               .def_readwrite<&MajGlob::PC_FMG_Recherche>("PC_FMG_Recherche")
                               .def_readwrite<&MajGlob::PC_FMG_TraiteID>("PC_FMG_TraiteID")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(16, MajGlob, Global, "{AC30D8E7-046E-4D74-B041-E1924FD1BD6F}", "{7192D736-8CB8-4BE4-859C-1CE89BA71D9F}");

}  // namespace MorielCommuns14

/*
 * Builds the name table for nineteen constants and registers their class under number 13. The
 * first call to members() runs the builder chain, and later calls return the same stored object.
 * The field values come from the class definition; only the binding of names to fields is done
 * here.
 */
#include <morielcommuns14/FinMoisPublics.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& FinMoisPublics::members() {
  // The entries run in prefix groups: four FM_TACHE_, three G_FM_, six G_TYPEPIECE_, two G_LISTR_
  // and four G_ECH_. Several names differ only by a CPT ending, such as G_TYPEPIECE_FAC and
  // G_TYPEPIECE_FACCPT, so check that the address and the string carry the same ending when
  // copying a line.
  static const Members m = ClassBuilder<FinMoisPublics>()
                               .def_readwrite<&FinMoisPublics::FM_TACHE_TRANSCMP>("FM_TACHE_TRANSCMP")
                               .def_readwrite<&FinMoisPublics::FM_TACHE_CMP>("FM_TACHE_CMP")
                               .def_readwrite<&FinMoisPublics::FM_TACHE_REMBQE>("FM_TACHE_REMBQE")
                               .def_readwrite<&FinMoisPublics::FM_TACHE_RELANCE>("FM_TACHE_RELANCE")
                               .def_readwrite<&FinMoisPublics::G_FM_FOU>("G_FM_FOU")
                               .def_readwrite<&FinMoisPublics::G_FM_CLI>("G_FM_CLI")
                               .def_readwrite<&FinMoisPublics::G_FM_SST>("G_FM_SST")
                               .def_readwrite<&FinMoisPublics::G_TYPEPIECE_FAC>("G_TYPEPIECE_FAC")
                               .def_readwrite<&FinMoisPublics::G_TYPEPIECE_AVOIR>("G_TYPEPIECE_AVOIR")
                               .def_readwrite<&FinMoisPublics::G_TYPEPIECE_DEVCPT>("G_TYPEPIECE_DEVCPT")
                               .def_readwrite<&FinMoisPublics::G_TYPEPIECE_CDECPT>("G_TYPEPIECE_CDECPT")
                               .def_readwrite<&FinMoisPublics::G_TYPEPIECE_BLCPT>("G_TYPEPIECE_BLCPT")
                               .def_readwrite<&FinMoisPublics::G_TYPEPIECE_FACCPT>("G_TYPEPIECE_FACCPT")
                               .def_readwrite<&FinMoisPublics::G_LISTR_JOU>("G_LISTR_JOU")
                               .def_readwrite<&FinMoisPublics::G_LISTR_JOUCPT>("G_LISTR_JOUCPT")
                               .def_readwrite<&FinMoisPublics::G_ECH_NUMCPT>("G_ECH_NUMCPT")
                               .def_readwrite<&FinMoisPublics::G_ECH_NUM1>("G_ECH_NUM1")
                               .def_readwrite<&FinMoisPublics::G_ECH_NUM2>("G_ECH_NUM2")
                               .def_readwrite<&FinMoisPublics::G_ECH_NUMRET>("G_ECH_NUMRET")
                               .build();
  // The reference points at the function's static, so it stays valid after the call returns.
  return m;
}

MC14_REGISTER_CLASS(13, FinMoisPublics, Global, "{E39339CB-AE71-4463-8059-01CD143181E5}", "{49650676-B8A1-4F77-BB1E-23B4C5C21F92}");

}  // namespace MorielCommuns14

/*
 * Publishes the fields of Comm_OLE by name and registers the class under number 9. One entry also
 * passes an explicit identifier, while the others give just a pointer and a name.
 */
#include <morielcommuns14/Comm_OLE.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& Comm_OLE::members() {
  // PC_GAMME_TOUTE is the entry with a fixed Id, 0x4003000A. Keep that argument when reordering or
  // editing the chain, since nothing else in this function records the number.
  static const Members m = ClassBuilder<Comm_OLE>()
                               .def_readwrite<&Comm_OLE::PC_REG_APP_KEYS>("PC_REG_APP_KEYS")
                               .def_readwrite<&Comm_OLE::SECTION_APPCLI>("SECTION_APPCLI")
                               .def_readwrite<&Comm_OLE::PC_SECTION_APPCLI_V5>("PC_SECTION_APPCLI_V5")
                               .def_readwrite<&Comm_OLE::PC_MAITRE>("PC_MAITRE")
                               .def_readwrite<&Comm_OLE::PC_GAMME_TOUTE>("PC_GAMME_TOUTE", Id{0x4003000A})
                               .def_readwrite<&Comm_OLE::PC_EDITEUR_ZUDUDAVIDE>("PC_EDITEUR_ZUDUDAVIDE")
                               .def_readwrite<&Comm_OLE::PC_EDITEUR_KRN2S>("PC_EDITEUR_KRN2S")
                               .def_readwrite<&Comm_OLE::PC_EDITEUR_TRAVEST>("PC_EDITEUR_TRAVEST")
                               .def_readwrite<&Comm_OLE::PC_EDITEUR_MORIEL>("PC_EDITEUR_MORIEL")
                               .def_readwrite<&Comm_OLE::PC_EDITEUR_ZIVEDEDOROR>("PC_EDITEUR_ZIVEDEDOROR")
                               .def_readwrite<&Comm_OLE::PC_REG_APP_PATH>("PC_REG_APP_PATH")
                               .build();
  return m;
}

// Evaluated at namespace scope, apart from members(), whose table waits for its first call.
MC14_REGISTER_CLASS(9, Comm_OLE, Global, "{A7ED61BC-DE35-4A2D-80DF-431C76880CD8}", "{876F1963-3BAE-4013-9FE5-BF0D181E6244}");

}  // namespace MorielCommuns14

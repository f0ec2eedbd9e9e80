#include <morielcommuns14/Comm_OLE.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Comm_OLE::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Comm_OLE, PC_REG_APP_KEYS),
      MC14_FIELD(Comm_OLE, SECTION_APPCLI),
      MC14_FIELD(Comm_OLE, PC_SECTION_APPCLI_V5),
      MC14_FIELD(Comm_OLE, PC_MAITRE),
      MC14_FIELD_ID(Comm_OLE, PC_GAMME_TOUTE, 0x4003000A),
      MC14_FIELD_ID(Comm_OLE, PC_EDITEUR_ZUDUDAVIDE, 0x4003000B),
      MC14_FIELD_ID(Comm_OLE, PC_EDITEUR_KRN2S, 0x4003000C),
      MC14_FIELD_ID(Comm_OLE, PC_EDITEUR_TRAVEST, 0x4003000D),
      MC14_FIELD_ID(Comm_OLE, PC_EDITEUR_MORIEL, 0x4003000E),
      MC14_FIELD_ID(Comm_OLE, PC_EDITEUR_ZIVEDEDOROR, 0x4003000F),
      MC14_FIELD_ID(Comm_OLE, PC_REG_APP_PATH, 0x40030010),
  });
  return m;
}

}  // namespace MorielCommuns14

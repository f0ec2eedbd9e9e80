// Settings sections, publisher codes and the registry path through which the suite's applications
// find each other.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT Comm_OLE final : public Dispatch<Comm_OLE> {
 public:
  String PC_REG_APP_KEYS = u"";
  String SECTION_APPCLI = u"AppClient";
  String PC_SECTION_APPCLI_V5 = u"AppClientV5";
  String PC_MAITRE = u"MAITRE";
  String PC_GAMME_TOUTE = u"TOUTE";
  String PC_EDITEUR_ZUDUDAVIDE = u"ZUDUDAVIDE";
  String PC_EDITEUR_KRN2S = u"KRN2S";
  String PC_EDITEUR_TRAVEST = u"TRAVEST";
  String PC_EDITEUR_MORIEL = u"MORIEL";
  String PC_EDITEUR_ZIVEDEDOROR = u"ZIVEDEDOROR";
  String PC_REG_APP_PATH = u"SOFTWARE\\MORIEL\\DORNOLE\\";

  static const Members& members();
};

}  // namespace MorielCommuns14

// The application shell's shared constants: window placement, display zones, menu flags, icon and
// bitmap resource names, the backup-refused message, database root names and the product ranges.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT MORIEL final : public Dispatch<MORIEL> {
 public:
  int16_t HWND_TOP = 0;
  String C_NextFreeCodeIni = u"Dernier code";
  int16_t C_IndexAffBtLog = 0;
  int16_t C_IndexAffAideLig = 1;
  int16_t C_IndexAffHeure = 2;
  int16_t C_IndexAffUser = 3;
  int32_t MIM_BACKGROUND = 0x00000002;
  // The high bit of the 32-bit menu mask, hence negative as a Long.
  int32_t MIM_APPLYTOSUBMENUS = INT32_MIN;
  String PC_MENUICO = u"MENUICO";
  String PC_DEVICO = u"DEVICO";
  String PC_CDEICO = u"CDEICO";
  String PC_BLICO = u"BLICO";
  String PC_FACICO = u"FACICO";
  // Each "@" is a line break for the displaying application; "i#" belongs to the value.
  String P_MessageSauv =
      u"i#Le Dossier est en cours d'utilisation par un autre@applicatif (Financier, Comptabilité, Access...)."
      u"@@Veuillez sortir de ces logiciels avant de procéder@à une sauvegarde.";
  String PC_RacineDbArtisan = u"PELORART";
  String PC_RacineDbStandard = u"ENTREP";
  String PC_RacineDbOrvane = u"PELOR";
  String PC_RacineDbWBAT = u"LUMABAT";
  String PC_RacineDbWDFBAT = u"LUMADFB";
  String PC_GAMME_BASSE = u"BASSE";
  String PC_GAMME_HAUTE = u"HAUTE";
  int16_t PC_MargeBas = 10;
  String PC_RES_BMP_CTIACTIVE20 = u"CTIACTIVE_20";
  String PC_RES_BMP_CTIINACTIVE20 = u"CTIINACTIVE_20";
  String PC_RES_BMP_CTIACTIVE32 = u"CTIACTIVE_32";
  String PC_RES_BMP_CTIINACTIVE32 = u"CTIINACTIVE_32";
  String PC_RES_BMP_CEE_20 = u"CEE_20";
  String PC_RES_BMP_CEE_32 = u"CEE_32";

  // Makes a control redraw itself by calling its Refresh method through late binding. Error 424 when
  // ctl holds no object, 438 when it has no Refresh; an error raised by Refresh passes through.
  void RefreshStdLabel(const ObjectRef& ctl);

  static const Members& members();
};

}  // namespace MorielCommuns14

#include <morielcommuns14/MORIEL.h>

#include <morielcommuns14/error.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

void MORIEL::RefreshStdLabel(const ObjectRef& ctl) {
  if (!ctl) raise(err::ObjectRequired);
  const int32_t id = ctl->GetIDsOfNames(u"Refresh");
  std::vector<Variant> noArgs;
  ctl->Invoke(id, InvokeKind::Method, noArgs);
}

namespace {

Variant refreshStdLabel(Object& o, std::span<Variant> args) {
  self<MORIEL>(o).RefreshStdLabel(args[0].object());
  return {};
}

}  // namespace

const Members& MORIEL::members() {
  static const Members m = constantMembers(
      {
          MC14_FIELD(MORIEL, HWND_TOP),
          MC14_FIELD(MORIEL, C_NextFreeCodeIni),
          MC14_FIELD(MORIEL, C_IndexAffBtLog),
          MC14_FIELD(MORIEL, C_IndexAffAideLig),
          MC14_FIELD(MORIEL, C_IndexAffHeure),
          MC14_FIELD(MORIEL, C_IndexAffUser),
          MC14_FIELD(MORIEL, MIM_BACKGROUND),
          MC14_FIELD(MORIEL, MIM_APPLYTOSUBMENUS),
          MC14_FIELD(MORIEL, PC_MENUICO),
          MC14_FIELD(MORIEL, PC_DEVICO),
          MC14_FIELD(MORIEL, PC_CDEICO),
          MC14_FIELD(MORIEL, PC_BLICO),
          MC14_FIELD(MORIEL, PC_FACICO),
          MC14_FIELD(MORIEL, P_MessageSauv),
          MC14_FIELD(MORIEL, PC_RacineDbArtisan),
          MC14_FIELD(MORIEL, PC_RacineDbStandard),
          MC14_FIELD(MORIEL, PC_RacineDbOrvane),
          MC14_FIELD(MORIEL, PC_RacineDbWBAT),
          MC14_FIELD(MORIEL, PC_RacineDbWDFBAT),
          MC14_FIELD(MORIEL, PC_GAMME_BASSE),
          MC14_FIELD(MORIEL, PC_GAMME_HAUTE),
          MC14_FIELD(MORIEL, PC_MargeBas),
          MC14_FIELD(MORIEL, PC_RES_BMP_CTIACTIVE20),
          MC14_FIELD(MORIEL, PC_RES_BMP_CTIINACTIVE20),
          MC14_FIELD(MORIEL, PC_RES_BMP_CTIACTIVE32),
          MC14_FIELD(MORIEL, PC_RES_BMP_CTIINACTIVE32),
          MC14_FIELD(MORIEL, PC_RES_BMP_CEE_20),
          MC14_FIELD(MORIEL, PC_RES_BMP_CEE_32),
      },
      {
          FuncDesc{"RefreshStdLabel",
                   InvokeKind::Method,
                   kFirstMethodDispid,
                   types::Void,
                   {ParamDesc{"ctl", types::Object, /*byref=*/true, /*optional=*/false, std::nullopt}},
                   &refreshStdLabel},
      });
  return m;
}

}  // namespace MorielCommuns14

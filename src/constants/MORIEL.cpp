/*
 * Exposes twenty-eight constants and one method of MORIEL by name, and registers the class under
 * number 2. The method, RefreshStdLabel, calls Refresh on whatever object it is given, finding it
 * by name at run time. Callers that go through the member table and callers that use the C++
 * method directly reach the same function.
 */
#include <morielcommuns14/MORIEL.h>

#include <morielcommuns14/error.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Works on any object that answers to the name Refresh, because the call is late bound and needs
// no knowledge of the control's type.
void MORIEL::RefreshStdLabel(const ObjectRef& ctl) {
  // The check has to come first, since the next statement already goes through ctl. An empty
  // reference is reported as ObjectRequired.
  if (!ctl) raise(err::ObjectRequired);
  // The id is looked up on each call and not cached, because a dispatch id obtained from one
  // object need not be valid for an object of another type.
  const int32_t id = ctl->GetIDsOfNames(u"Refresh");
  // Refresh is called without arguments, so the list stays empty.
  std::vector<Variant> noArgs;
  // Anything Invoke returns is ignored; RefreshStdLabel gives its caller no result.
  ctl->Invoke(id, InvokeKind::Method, noArgs);
}

const Members& MORIEL::members() {
  // RefreshStdLabel is bound with def rather than def_readwrite, and its ctl argument is marked
  // byref in the table even though the C++ parameter is a const reference. The icon entries come
  // in sizes 20 and 32, so a new PC_RES_BMP_ variant normally means two lines.
  static const Members m = ClassBuilder<MORIEL>()
                               .def_readwrite<&MORIEL::HWND_TOP>("HWND_TOP")
                               .def_readwrite<&MORIEL::C_NextFreeCodeIni>("C_NextFreeCodeIni")
                               .def_readwrite<&MORIEL::C_IndexAffBtLog>("C_IndexAffBtLog")
                               .def_readwrite<&MORIEL::C_IndexAffAideLig>("C_IndexAffAideLig")
                               .def_readwrite<&MORIEL::C_IndexAffHeure>("C_IndexAffHeure")
                               .def_readwrite<&MORIEL::C_IndexAffUser>("C_IndexAffUser")
                               .def_readwrite<&MORIEL::MIM_BACKGROUND>("MIM_BACKGROUND")
                               .def_readwrite<&MORIEL::MIM_APPLYTOSUBMENUS>("MIM_APPLYTOSUBMENUS")
                               .def_readwrite<&MORIEL::PC_MENUICO>("PC_MENUICO")
                               .def_readwrite<&MORIEL::PC_DEVICO>("PC_DEVICO")
                               .def_readwrite<&MORIEL::PC_CDEICO>("PC_CDEICO")
                               .def_readwrite<&MORIEL::PC_BLICO>("PC_BLICO")
                               .def_readwrite<&MORIEL::PC_FACICO>("PC_FACICO")
                               .def_readwrite<&MORIEL::P_MessageSauv>("P_MessageSauv")
                               .def_readwrite<&MORIEL::PC_RacineDbArtisan>("PC_RacineDbArtisan")
                               .def_readwrite<&MORIEL::PC_RacineDbStandard>("PC_RacineDbStandard")
                               .def_readwrite<&MORIEL::PC_RacineDbOrvane>("PC_RacineDbOrvane")
                               .def_readwrite<&MORIEL::PC_RacineDbWBAT>("PC_RacineDbWBAT")
                               .def_readwrite<&MORIEL::PC_RacineDbWDFBAT>("PC_RacineDbWDFBAT")
                               .def_readwrite<&MORIEL::PC_GAMME_BASSE>("PC_GAMME_BASSE")
                               .def_readwrite<&MORIEL::PC_GAMME_HAUTE>("PC_GAMME_HAUTE")
                               .def_readwrite<&MORIEL::PC_MargeBas>("PC_MargeBas")
                               .def_readwrite<&MORIEL::PC_RES_BMP_CTIACTIVE20>("PC_RES_BMP_CTIACTIVE20")
                               .def_readwrite<&MORIEL::PC_RES_BMP_CTIINACTIVE20>("PC_RES_BMP_CTIINACTIVE20")
                               .def_readwrite<&MORIEL::PC_RES_BMP_CTIACTIVE32>("PC_RES_BMP_CTIACTIVE32")
                               .def_readwrite<&MORIEL::PC_RES_BMP_CTIINACTIVE32>("PC_RES_BMP_CTIINACTIVE32")
                               .def_readwrite<&MORIEL::PC_RES_BMP_CEE_20>("PC_RES_BMP_CEE_20")
                               .def_readwrite<&MORIEL::PC_RES_BMP_CEE_32>("PC_RES_BMP_CEE_32")
                               .def<&MORIEL::RefreshStdLabel>("RefreshStdLabel", arg("ctl").byref())
                               .build();
  return m;
}

MC14_REGISTER_CLASS(2, MORIEL, Global, "{2CAF2F35-7A63-4208-8E4A-C30AAA1F8FC9}", "{6CF4F0D2-45FF-47CB-A7A4-8EB2AD7802C0}");

}  // namespace MorielCommuns14

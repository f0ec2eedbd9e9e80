// `mc14 demo`: a few members of the shell, accounting and commercial constant sets, read by name as an
// automation client reads them.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <morielcommuns14/morielcommuns14.h>

#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// Quotes mark strings and keep an empty value visible; other subtypes are printed in their plain
// text form.
std::string shown(const Variant& v) {
  if (v.vt() == VarType::String) return "\"" + toUtf8(v.str()) + "\"";
  return toUtf8(toString(v));
}

// Creates one object for each listed class and reads its members through get, so a misspelt name
// shows up when the demo runs, not when it is built.
const mc14::DemoSection section{mc14::DemoSectionInfo{
    10, "Shell, accounting and commercial constants", [](std::ostream& out) {
      // The views point at string literals, which live as long as the program, so nothing is
      // copied.
      const std::vector<std::pair<std::u16string_view, std::vector<std::u16string_view>>> shown_members = {
          {u"MORIEL", {u"MIM_APPLYTOSUBMENUS", u"PC_RacineDbStandard", u"P_MessageSauv"}},
          {u"Compta7_8", {u"PC_TypeMultyVELA", u"PC_TypeComptaVela", u"LS_Bt_Fermer_Recherche"}},
          {u"CmpLien", {u"G_CMP_VLUMA", u"C_FileCompta"}},
          {u"TransfertCpt", {u"G_CMP_SLUMA", u"B_IDPiece"}},
          {u"DevFac", {u"TYPE_LIB_O", u"TYPE_LIB_SSO"}},
          {u"TexteStandard", {u"TXTSTD_TYPE_BON_FOURNISSEUR"}},
          {u"MajGlob", {u"PC_FMG_Activate"}},
      };
      for (const auto& [cls, members] : shown_members) {
        // A literal and a u16string_view cannot be joined with +, hence the String. The first row
        // asks for "MorielCommuns14.MORIEL".
        const ObjectRef o = CreateObject(u"MorielCommuns14." + String(cls));
        for (const auto member : members)
          out << toUtf8(cls) << "." << toUtf8(member) << " = " << shown(o->get(member)) << "\n";
      }
    }}};

}  // namespace

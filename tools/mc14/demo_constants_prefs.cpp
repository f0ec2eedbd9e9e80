// `mc14 demo`: a few preference, finance and interface constants, read by name as a client reads them.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <morielcommuns14/object.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/variant.h>

#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// Text in quotes so that leading blanks and empty values show.
std::string display(const Variant& v) {
  if (v.vt() == VarType::String) return "\"" + toUtf8(v.str()) + "\"";
  return toUtf8(toString(v));
}

void run(std::ostream& out) {
  const std::vector<std::pair<std::u16string, std::vector<std::u16string>>> shown = {
      {u"Preferences", {u"PC_PREF_GEN_DEC_METRE", u"PC_PREF_CHA_SUIMO_JOURFINSEMAINE", u"PC_MODESAUVEGARDE_ACTIFSANSCONFIRM"}},
      {u"FinancierMoriel", {u"P_MULTI_MODEP", u"P_MODEP_CHEQUE", u"G_BT_NUL"}},
      {u"GestionEuro", {u"C_DateDebutEuro", u"Pc_LibFranc", u"Pc_LibEuro"}},
      {u"Travest", {u"G_BTL_INS", u"LS_Bt_Créer"}},
      {u"MenuIconeMORIEL", {u"ENTREE_Taille"}},
      {u"Comm_OLE", {u"PC_REG_APP_PATH"}},
      {u"MD5", {u"OFFSET_4", u"S11"}},
  };
  ClientContext client;
  for (const auto& [cls, members] : shown) {
    ObjectRef o = client.global(cls);
    for (const auto& m : members)
      out << toUtf8(cls) << '.' << toUtf8(m) << " = " << display(o->get(m)) << '\n';
  }
}

mc14::DemoSection section({11, "Preferences, finance and interface constants", run});

}  // namespace

// `mc14 demo`: the VAT-rate update as a client application runs it. Build the registry, take each
// document type that takes part in the update, put a VAT code, a rate and a date in place of the
// tokens of its filter templates, and show the conditions it would run on its tables.
#include <ostream>
#include <string>

#include <morielcommuns14/morielcommuns14.h>

#include "verbs.h"

namespace {

using namespace MorielCommuns14;

String replaceAll(String text, const String& token, const String& value) {
  if (token.empty()) return text;
  for (size_t at = text.find(token); at != String::npos; at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
  return text;
}

const mc14::DemoSection section{mc14::DemoSectionInfo{
    20, "Document-type registry: the VAT-rate update", [](std::ostream& out) {
      ObjectRef reg = CreateObject(u"MorielCommuns14.VelaMorieliment");
      reg->call(u"InitSuivantGamme", {Variant(true)});
      const String code = u"2", rate = u"20", date = u"01/01/2014";
      const String codeToken(reg->get(u"C_JockerCodeTVA").str());
      const String rateToken(reg->get(u"C_JockerTauxTVA").str());
      const String dateToken(reg->get(u"C_JockerDateTVA").str());
      auto fill = [&](String t) {
        return replaceAll(replaceAll(replaceAll(std::move(t), codeToken, code), rateToken, rate), dateToken, date);
      };
      ObjectRef col = reg->get(u"G_ColDocument").object();
      out << "Orvane range, " << toUtf8(toString(col->call(u"Count"))) << " document types; VAT code "
          << toUtf8(code) << " moves to " << toUtf8(rate) << " % from " << toUtf8(date) << ":\n";
      const int32_t count = toLong(col->call(u"Count"));
      for (int32_t i = 1; i <= count; ++i) {
        ObjectRef listed = col->call(u"Item", {Variant(i)}).object();
        if (!toBoolean(listed->get(u"MajTVA"))) continue;
        // The client goes through the lookup, as the update does.
        ObjectRef doc = reg->get(u"G_Document", {listed->get(u"TypeDoc")}).object();
        out << "- " << toUtf8(doc->get(u"LibelleDoc").str()) << " (X" << toUtf8(toString(doc->get(u"TypeDoc")))
            << ")\n    " << toUtf8(doc->get(u"TableEntete").str()) << " WHERE "
            << toUtf8(fill(String(doc->get(u"ConditionTVA").str()))) << "\n";
        const String line(doc->get(u"ConditionTVALigne").str());
        const String lineTable(doc->get(u"TableLigne").str());
        if (!line.empty() && !lineTable.empty())
          out << "    " << toUtf8(lineTable) << " WHERE " << toUtf8(fill(line)) << "\n";
      }
    }}};

}  // namespace

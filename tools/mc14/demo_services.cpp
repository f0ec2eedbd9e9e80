// `mc14 demo`: a merge of two external-document lists, and the two time conversions.
#include <ostream>

#include <morielcommuns14/object.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/variant.h>

#include "json_variant.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// Prints the emptiness test before and after a merge, so the effect of FusionneDocExt on the
// destination shows, then converts fixed dates that do not depend on the clock.
void run(std::ostream& out) {
  ClientContext client;
  ObjectRef docFich = client.global(u"DocFich");
  const String origin = u"<documents><donnees><fichier chemin=\"plan.pdf\"/><!-- relevé --></donnees></documents>";
  std::vector<Variant> args{Variant(origin), Variant(u"<documents><donnees/></documents>"), Variant(u"1"),
                            Variant(u"D0012"), Variant(u"Devis")};
  out << "DocFich.IsChaineDocVide(destination) = " << mc14::displayText(docFich->call(u"IsChaineDocVide", {args[1]}))
      << '\n';
  // Invoke works on the args vector itself, and the merged text comes back in args[1], the
  // destination. That is why the arguments live in a named vector and the lines below read args[1]
  // again.
  docFich->Invoke(docFich->GetIDsOfNames(u"FusionneDocExt"), InvokeKind::Method, args);
  out << "DocFich.FusionneDocExt -> " << toUtf8(args[1].str()) << '\n';
  out << "DocFich.IsChaineDocVide(merged) = " << mc14::displayText(docFich->call(u"IsChaineDocVide", {args[1]}))
      << '\n';

  ObjectRef tools = client.global(u"TimeTools");
  // Dates are day counts in which 25569 is 1970-01-01. The last entry adds 2147483647 seconds, the
  // largest signed 32-bit value: 24855 days and 11647 seconds, which is 03:14:07.
  const struct {
    const char* label;
    double date;
  } dates[] = {{"1970-01-01 00:00:00", 25569.0}, {"1970-01-02 00:00:00", 25570.0},
               {"2038-01-19 03:14:07", 25569.0 + 2147483647.0 / 86400}};
  for (const auto& d : dates) {
    out << "TimeTools.GetTimeStampUnix(" << d.label << ") = "
        << mc14::displayText(tools->call(u"GetTimeStampUnix", {Variant(Date{d.date})})) << '\n';
  }
  out << "TimeTools.GetTimeFromGMT(\"+2\") = " << mc14::displayText(tools->call(u"GetTimeFromGMT", {Variant(u"+2")}))
      << '\n';
}

mc14::DemoSection section({40, "Document merge and time conversions", run});

}  // namespace

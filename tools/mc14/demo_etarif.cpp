// `mc14 demo`: one e-tariff round trip, driven through late binding as a client application drives it.
#include <ostream>
#include <string>

#include <morielcommuns14/morielcommuns14.h>

#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// Gives any readable property as UTF-8 whatever its subtype, so the output lines below need no
// conversion of their own.
std::string str(const Variant& v) { return toUtf8(toString(v)); }

// Fills an order by member name, prints the request text read from psParamRequery, then assigns a
// canned answer to the same property of a second object and prints what that object reports.
const mc14::DemoSection section{mc14::DemoSectionInfo{30, "E-tariff order round trip", [](std::ostream& out) {
  const ObjectRef order = CreateObject(u"MorielCommuns14.clsETarifOrder");
  order->let(u"psCode", Variant(u"CMD-0042"));
  order->let(u"psRetailorCode", Variant(u"DISTRIB-7"));
  order->let(u"psCustomerName", Variant(u"Chantier Dupont"));
  order->call(u"SetDelivery", {Variant(u"12 rue Haute"), Variant(u""), Variant(u"75001"), Variant(u"Paris")});
  // The row number goes in as a 16-bit Integer and the quantity as a Double, as the variants'
  // subtypes show. The second row leaves its third argument empty.
  order->call(u"AddRow", {Variant(int16_t{1}), Variant(u"SCHN"), Variant(u"2024"), Variant(u"A9F74210"), Variant(3.0)});
  order->call(u"AddRow", {Variant(int16_t{2}), Variant(u"LEGR"), Variant(u""), Variant(u"067128"), Variant(12.5)});
  out << "request:  " << str(order->get(u"psParamRequery")) << "\n";

  // What the platform sends back: a status line, the header with its own order code, one line a row.
  const String answer =
      u"OK\r\n"
      u"CMD-0042|DISTRIB-7|Chantier Dupont|12 rue Haute||75001|Paris|FRANCE||VAL-88121|Livraison mardi||"
      u"avant 10 h\r\n"
      u"1|1|SCHN|SCHNEIDER|A9F74210|3|41,20||2024|en stock\r\n"
      u"2|2|LEGR|LEGRAND|067128|12,5|3,85|||sous 48 h";
  // A fresh object takes the answer, so nothing printed from here on can be left over from the
  // order filled above.
  const ObjectRef back = CreateObject(u"MorielCommuns14.clsETarifOrder");
  back->let(u"psParamRequery", Variant(answer));
  out << "answer:   code " << str(back->get(u"psCode")) << ", platform code " << str(back->get(u"psCodeValdrin"))
      << ", enabled " << str(back->get(u"pbEnabled")) << "\n";
  const ObjectRef rows = back->get(u"Rows").object();
  const int16_t count = toInteger(rows->get(u"Count"));
  // Item counts from 1, so the loop runs through count itself; an answer without rows prints none.
  // The index is an int16_t, so Item receives an Integer.
  for (int16_t i = 1; i <= count; ++i) {
    const ObjectRef row = rows->get(u"Item", {Variant(i)}).object();
    out << "  row " << str(row->get(u"piRow")) << ": " << str(row->get(u"psElemCode")) << " x "
        << str(row->get(u"pdQty")) << " at " << str(row->get(u"pdUnitPrice")) << " (" << str(row->get(u"psComment"))
        << ")\n";
  }
}}};

}  // namespace

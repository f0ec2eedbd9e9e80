// The franc-to-euro changeover. The dates are day/month/year text, not automation dates.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT GestionEuro final : public Dispatch<GestionEuro> {
 public:
  String C_DateDebutEuro = u"01/01/1999";
  String C_DateFinFranc = u"01/01/2002";
  String PC_Franc = u"F";
  String PC_Euro = u"E";
  String C_FichierEuro = u"ConvEuro.txt";
  String Pc_LibFranc = u"FrF";
  String Pc_LibEuro;  // never assigned: reads as the empty string

  static const Members& members();
};

}  // namespace MorielCommuns14

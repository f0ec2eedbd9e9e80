// The payroll link: system-variable maximum, product codes and program names.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT PayeLien final : public Dispatch<PayeLien> {
 public:
  int16_t PC_Paye_MaxVarSys = 70;
  String PC_TypePayeKRN = u"A";
  String PC_TypePayePME = u"P";
  String PC_TypePayeEnt = u"E";
  String PC_NomPayeKRN = u"PAYE";
  String PC_NomPayePME = u"PAYEPME";
  String PC_NomPayeENT = u"PAYEENT";

  static const Members& members();
};

}  // namespace MorielCommuns14

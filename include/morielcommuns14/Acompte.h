// The two side codes of account justification.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT Acompte final : public Dispatch<Acompte> {
 public:
  String G_JustifCpt_Gauche = u"G";
  String G_JustifCpt_Droite = u"D";

  static const Members& members();
};

}  // namespace MorielCommuns14

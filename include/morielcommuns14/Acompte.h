// The two side codes of account justification.
#pragma once
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class Acompte final : public Dispatch<Acompte> {
 public:
  String G_JustifCpt_Gauche = u"G";
  String G_JustifCpt_Droite = u"D";

  static const Members& members();
};

}  // namespace MorielCommuns14

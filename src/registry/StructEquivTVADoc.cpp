#include <morielcommuns14/StructEquivTVADoc.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& StructEquivTVADoc::members() {
  using S = StructEquivTVADoc;
  static const Members m =
      ClassBuilder<S>()
          .def_property<getterOf(&S::AncienCode), setterOf(&S::AncienCode)>("AncienCode", arg("lAncienCode"))
          .def_property<getterOf(&S::NouveauCode), setterOf(&S::NouveauCode)>("NouveauCode", arg("lNouveauCode"))
          .def_property<getterOf(&S::AncienTaux), setterOf(&S::AncienTaux)>("AncienTaux", arg("dAncienTaux"))
          .build();
  return m;
}

}  // namespace MorielCommuns14

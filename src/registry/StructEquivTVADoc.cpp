/*
 * Binds the property names AncienCode, NouveauCode and AncienTaux to the class's own getters and
 * setters, so that clients can read and write them by name, and registers the class.
 */
#include <morielcommuns14/StructEquivTVADoc.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& StructEquivTVADoc::members() {
  using S = StructEquivTVADoc;
  // Built on the first call; later calls get the same table.
  static const Members m =
      ClassBuilder<S>()
          .def_property<getterOf(&S::AncienCode), setterOf(&S::AncienCode)>("AncienCode", arg("lAncienCode"))
          .def_property<getterOf(&S::NouveauCode), setterOf(&S::NouveauCode)>("NouveauCode", arg("lNouveauCode"))
          .def_property<getterOf(&S::AncienTaux), setterOf(&S::AncienTaux)>("AncienTaux", arg("dAncienTaux"))
          .build();
  return m;
}

MC14_REGISTER_CLASS(32, StructEquivTVADoc, Data, "{44AD1E55-EEDC-4E5D-904C-1EBFB6107460}", "{FC497E7E-4126-48F5-AE54-419474EA61D5}");

}  // namespace MorielCommuns14

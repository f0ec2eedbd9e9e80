/*
 * Binds five read-write properties and a read-only Key, which is put together from TypeParam and
 * NumParam at each read and so follows a change to either.
 */
#include <morielcommuns14/StructParamEd.h>

#include <string>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

String StructParamEd::Key() const {
  // The decimal text holds only digits and perhaps a minus sign, so widening it char by char is
  // exact. Type "A" with number 12 gives "A@12"; the "@" keeps "1" with 23 apart from "12" with 3.
  std::string number = std::to_string(NumParam());
  return TypeParam() + u"@" + String(number.begin(), number.end());
}

const Members& StructParamEd::members() {
  using S = StructParamEd;
  static const Members m =
      ClassBuilder<S>()
          .def_property_readonly<&StructParamEd::Key>("Key")
          .def_property<getterOf(&S::TypeParam), setterOf(&S::TypeParam)>("TypeParam", arg("sTypeParam"))
          .def_property<getterOf(&S::NumParam), setterOf(&S::NumParam)>("NumParam", arg("lNumParam"))
          .def_property<getterOf(&S::NomParam), setterOf(&S::NomParam)>("NomParam", arg("sNomParam"))
          .def_property<getterOf(&S::Sel), setterOf(&S::Sel)>("Sel", arg("bSel"))
          .def_property<getterOf(&S::TypeEnClair), setterOf(&S::TypeEnClair)>("TypeEnClair", arg("sTypeEnClair"))
          .build();
  return m;
}

MC14_REGISTER_CLASS(33, StructParamEd, Data, "{E404444C-CF36-4A5C-8D02-3E38BFF99F0D}", "{42C188CF-BD44-49D6-8521-B40E622FAA2C}");

}  // namespace MorielCommuns14

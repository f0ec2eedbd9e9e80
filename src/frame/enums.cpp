#include <morielcommuns14/enums.h>
#include <morielcommuns14/typelib.h>

namespace MorielCommuns14 {

// The enumerations in declaration order with their type-library identifiers. The values come from
// the same lists that declare the C++ enumerations.
#define MC14_ENUM_VALUE(name, value) EnumValueInfo{#name, value},
#define MC14_ENUM_INFO(Name, guidText) EnumInfo{#Name, guid(guidText), {MC14_ENUM_##Name(MC14_ENUM_VALUE)}},

std::span<const EnumInfo> enums() {
  static const std::vector<EnumInfo> all{
      MC14_ENUM_INFO(TypeDocument, "{7366B08D-3629-4FB7-8AC1-9513100D87BD}")
      MC14_ENUM_INFO(TypePieceCommerciale, "{324BC2E5-4A95-4517-A47A-EE55249173C7}")
      MC14_ENUM_INFO(Type_ErreurSupprDoc, "{18AB400A-7AA3-41D2-9E46-32F1A1A78DA3}")
      MC14_ENUM_INFO(ModeMajTVABiblio, "{31E51D53-99F3-483B-8B12-67CDA78C050A}")
      MC14_ENUM_INFO(TypeEditeur, "{D24ABDB0-C245-4D14-95E6-302DD7830198}")
      MC14_ENUM_INFO(eSrcETarifRequery, "{0CC08C75-B15E-4D2B-A15D-88A0BEA408E9}")
      MC14_ENUM_INFO(eIndArtReturn, "{44E43CE8-61EB-48E1-BA85-31B667AD5F41}")
  };
  return all;
}

#undef MC14_ENUM_INFO
#undef MC14_ENUM_VALUE

}  // namespace MorielCommuns14

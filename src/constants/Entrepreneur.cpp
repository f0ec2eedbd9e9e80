#include <morielcommuns14/Entrepreneur.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Entrepreneur::members() {
  static const Members m = ClassBuilder<Entrepreneur>()
                               .def_readwrite<&Entrepreneur::EM_SETTARGETDEVICE>("EM_SETTARGETDEVICE", Id{0x40030001})
                               .def_readwrite<&Entrepreneur::EM_FORMATRANGE>("EM_FORMATRANGE")
                               .def_readwrite<&Entrepreneur::EM_DISPLAYBAND>("EM_DISPLAYBAND")
                               .def_readwrite<&Entrepreneur::EM_EXSETSEL>("EM_EXSETSEL")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

/*
 * Publishes four EM_ constants in a member table created on the first call to members(), and
 * registers Entrepreneur as class 27.
 */
#include <morielcommuns14/Entrepreneur.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& Entrepreneur::members() {
  // EM_SETTARGETDEVICE alone passes an explicit Id, 0x40030001; the other three leave theirs to
  // the builder. Dropping that argument would hand this choice to the builder too.
  static const Members m = ClassBuilder<Entrepreneur>()
                               .def_readwrite<&Entrepreneur::EM_SETTARGETDEVICE>("EM_SETTARGETDEVICE", Id{0x40030001})
                               .def_readwrite<&Entrepreneur::EM_FORMATRANGE>("EM_FORMATRANGE")
                               .def_readwrite<&Entrepreneur::EM_DISPLAYBAND>("EM_DISPLAYBAND")
                               .def_readwrite<&Entrepreneur::EM_EXSETSEL>("EM_EXSETSEL")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(27, Entrepreneur, Global, "{E86AF233-5B5C-4ED3-9430-85D043D166DD}", "{66C01A85-0D24-444B-8176-9A9D56137F2E}");

}  // namespace MorielCommuns14

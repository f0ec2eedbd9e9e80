#include <morielcommuns14/Entrepreneur.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Entrepreneur::members() {
  static const Members m = constantMembers({
      MC14_FIELD_ID(Entrepreneur, EM_SETTARGETDEVICE, 0x40030001),
      MC14_FIELD_ID(Entrepreneur, EM_FORMATRANGE, 0x40030002),
      MC14_FIELD_ID(Entrepreneur, EM_DISPLAYBAND, 0x40030003),
      MC14_FIELD_ID(Entrepreneur, EM_EXSETSEL, 0x40030004),
  });
  return m;
}

}  // namespace MorielCommuns14

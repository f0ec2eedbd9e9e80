#include <morielcommuns14/EdExterne.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& EdExterne::members() {
  static const Members m = constantMembers({
      MC14_FIELD(EdExterne, MI_EXTERNE),
  });
  return m;
}

}  // namespace MorielCommuns14

#include <morielcommuns14/Multi.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& Multi::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Multi, EM_GETSEL),
      MC14_FIELD(Multi, EM_GETLINECOUNT),
      MC14_FIELD(Multi, EM_LINEINDEX),
      MC14_FIELD(Multi, EM_GETLINE),
      MC14_FIELD(Multi, EM_LINEFROMCHAR),
  });
  return m;
}

}  // namespace MorielCommuns14

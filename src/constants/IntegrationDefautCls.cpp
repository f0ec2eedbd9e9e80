#include <morielcommuns14/IntegrationDefautCls.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& IntegrationDefautCls::members() {
  static const Members m = constantMembers({
      MC14_FIELD(IntegrationDefautCls, pas),
      MC14_FIELD(IntegrationDefautCls, Vers1),
  });
  return m;
}

}  // namespace MorielCommuns14

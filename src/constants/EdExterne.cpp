#include <morielcommuns14/EdExterne.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& EdExterne::members() {
  static const Members m = ClassBuilder<EdExterne>().def_readwrite<&EdExterne::MI_EXTERNE>("MI_EXTERNE").build();
  return m;
}

}  // namespace MorielCommuns14

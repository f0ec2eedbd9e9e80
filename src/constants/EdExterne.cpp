/*
 * Exposes the single constant MI_EXTERNE through a lazily built member table and registers
 * EdExterne as class 11.
 */
#include <morielcommuns14/EdExterne.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& EdExterne::members() {
  static const Members m = ClassBuilder<EdExterne>().def_readwrite<&EdExterne::MI_EXTERNE>("MI_EXTERNE").build();
  return m;
}

MC14_REGISTER_CLASS(11, EdExterne, Global, "{BD7FFEDE-7C1A-47E9-A5A2-70F4C45F51B2}", "{132D71B4-6676-464A-9511-F48BA33278F2}");

}  // namespace MorielCommuns14

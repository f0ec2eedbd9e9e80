#include <morielcommuns14/MD5.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

const Members& MD5::members() {
  static const Members m = constantMembers({
      MC14_FIELD(MD5, OFFSET_4),
      MC14_FIELD(MD5, MAXINT_4),
      MC14_FIELD(MD5, S11),
      MC14_FIELD(MD5, S12),
      MC14_FIELD(MD5, S13),
      MC14_FIELD(MD5, S14),
      MC14_FIELD(MD5, S21),
      MC14_FIELD(MD5, S22),
      MC14_FIELD(MD5, S23),
      MC14_FIELD(MD5, S24),
      MC14_FIELD(MD5, S31),
      MC14_FIELD(MD5, S32),
      MC14_FIELD(MD5, S33),
      MC14_FIELD(MD5, S34),
      MC14_FIELD(MD5, S41),
      MC14_FIELD(MD5, S42),
      MC14_FIELD(MD5, S43),
      MC14_FIELD(MD5, S44),
  });
  return m;
}

}  // namespace MorielCommuns14

// The constants of the MD5 message digest (RFC 1321); no digest is computed here.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT MD5 final : public Dispatch<MD5> {
 public:
  double OFFSET_4 = 4294967296.0;  // 2^32
  int32_t MAXINT_4 = 2147483647;
  int16_t S11 = 7;
  int16_t S12 = 12;
  int16_t S13 = 17;
  int16_t S14 = 22;
  int16_t S21 = 5;
  int16_t S22 = 9;
  int16_t S23 = 14;
  int16_t S24 = 20;
  int16_t S31 = 4;
  int16_t S32 = 11;
  int16_t S33 = 16;
  int16_t S34 = 23;
  int16_t S41 = 6;
  int16_t S42 = 10;
  int16_t S43 = 15;
  int16_t S44 = 21;

  static const Members& members();
};

}  // namespace MorielCommuns14

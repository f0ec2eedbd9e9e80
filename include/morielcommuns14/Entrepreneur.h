// Message numbers of the Windows rich-edit control: the first user message (0x0400) plus the
// control's own offset.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT Entrepreneur final : public Dispatch<Entrepreneur> {
 public:
  int16_t EM_SETTARGETDEVICE = 0x0400 + 72;
  int16_t EM_FORMATRANGE = 0x0400 + 57;
  int16_t EM_DISPLAYBAND = 0x0400 + 51;
  int16_t EM_EXSETSEL = 0x0400 + 55;

  static const Members& members();
};

}  // namespace MorielCommuns14

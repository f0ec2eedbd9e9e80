// Message numbers of the Windows edit control.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT Multi final : public Dispatch<Multi> {
 public:
  int32_t EM_GETSEL = 176;
  int32_t EM_GETLINECOUNT = 186;
  int32_t EM_LINEINDEX = 187;
  int32_t EM_GETLINE = 196;
  int32_t EM_LINEFROMCHAR = 201;

  static const Members& members();
};

}  // namespace MorielCommuns14

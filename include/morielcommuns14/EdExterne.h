// External edition marker.
#pragma once
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class EdExterne final : public Dispatch<EdExterne> {
 public:
  String MI_EXTERNE = u"N";

  static const Members& members();
};

}  // namespace MorielCommuns14

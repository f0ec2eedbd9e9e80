// External edition marker.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// Holds one marker letter as a writable field, so a change stays in the instance that received it.
class MC14_EXPORT EdExterne final : public Dispatch<EdExterne> {
 public:
  String MI_EXTERNE = u"N";

  static const Members& members();
};

}  // namespace MorielCommuns14

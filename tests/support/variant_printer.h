// Lets a failed EXPECT_EQ on Variants show the subtype and the text instead of raw bytes.
#pragma once
#include <ostream>

#include <morielcommuns14/morielcommuns14.h>

namespace MorielCommuns14 {

inline void PrintTo(const Variant& v, std::ostream* os) {
  *os << typeName(v.vt());
  if (v.isEmpty() || v.isObject()) return;
  try {
    *os << " \"" << toUtf8(toString(v)) << "\"";
  } catch (const AutomationError&) {
    *os << " (no text form)";
  }
}

}  // namespace MorielCommuns14

// Writing a Double into a buffer, for the classes that build long texts of numbers (private to the library).
#pragma once
#include <cstddef>

namespace MorielCommuns14 {

// Room enough for any Double written by writeDouble: "-1.23456789012345E-308" and more.
inline constexpr size_t kDoubleTextLength = 32;

// Writes formatDouble(d) with the given decimal separator at out (kDoubleTextLength units of room) and
// returns the end of what it wrote.
char16_t* writeDouble(char16_t* out, double d, char16_t decimal);

}  // namespace MorielCommuns14

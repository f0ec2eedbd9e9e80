// Writing a Double into a buffer and reading numbers under a locale read once, for the classes that build
// or read long texts of numbers (private to the library).
#pragma once
#include <cstddef>
#include <string_view>

#include <morielcommuns14/locale.h>

namespace MorielCommuns14 {

// Room enough for any Double written by writeDouble: "-1.23456789012345E-308" and more.
inline constexpr size_t kDoubleTextLength = 32;

// Writes formatDouble(d) with the given decimal separator at out (kDoubleTextLength units of room) and
// returns the end of what it wrote.
char16_t* writeDouble(char16_t* out, double d, char16_t decimal);

// parseNumber under the locale given: for readers of many numbers, which read the locale once.
bool parseNumberIn(std::u16string_view text, double& out, const UserLocale& locale);

// The number rounded half to even, as an integer target of the coercion takes it; error 6 when it
// lies outside [lo, hi] or is not a number.
double wholeInRange(double d, double lo, double hi);

}  // namespace MorielCommuns14

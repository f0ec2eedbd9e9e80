// Writing a Double into a buffer and reading numbers under a locale read once, for the classes that build
// or read long texts of numbers (private to the library).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <morielcommuns14/locale.h>
#include <morielcommuns14/text.h>

namespace MorielCommuns14 {

// Room enough for any Double written by writeDouble: "-1.23456789012345E-308" and more.
inline constexpr size_t kDoubleTextLength = 32;

// Writes formatDouble(d) with the given decimal separator at out (kDoubleTextLength units of room) and
// returns the end of what it wrote.
char16_t* writeDouble(char16_t* out, double d, char16_t decimal);

// parseNumber under the locale given: for readers of many numbers, which read the locale once.
bool parseNumberIn(std::u16string_view text, double& out, const UserLocale& locale);

// The digits of a decimal text as read, for targets that take every one of them (Currency): the value is
// mantissa times ten to the power scale. exact is false when there were more than 19 digits or the text
// was hexadecimal or octal.
struct DecimalDigits {
  bool exact = false;
  bool negative = false;
  uint64_t mantissa = 0;
  int scale = 0;
};
bool parseNumberIn(std::u16string_view text, double& out, const UserLocale& locale, DecimalDigits* exact);

// "&H" hexadecimal and "&O" octal texts (blanks trimmed before): 1 with their 32 bits in out, 0 for such a
// text with bad or too many digits, -1 for any other text.
int readHexOctal(std::u16string_view text, uint32_t& out);

// A Single's text (up to 7 significant digits) with the given decimal separator.
String singleText(float f, char16_t decimal);

// The number rounded half to even, as an integer target of the coercion takes it; error 6 when it
// lies outside [lo, hi] or is not a number.
double wholeInRange(double d, double lo, double hi);

}  // namespace MorielCommuns14

// Automation dates: days since 30 December 1899 as a double, the fraction being the time of day. Before
// that day the platform keeps the time of day positive (-1.25 is 29 December 1899 06:00), so the value
// is not a plain count of days. Every reading and writing of dates in the library and its host goes through here.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include <morielcommuns14/export.h>
#include <morielcommuns14/variant.h>

namespace MorielCommuns14::dates {

inline constexpr std::chrono::sys_days kDateZero{std::chrono::year{1899} / std::chrono::December / 30};
inline constexpr int64_t kSecondsPerDay = 86400;
// The automation range: 1 January 100 to 31 December 9999, any time of day.
inline constexpr std::chrono::year kFirstYear{100};
inline constexpr std::chrono::year kLastYear{9999};

// A calendar day and the time of day in whole seconds (0 to 86399).
struct CivilTime {
  std::chrono::year_month_day day;
  int64_t secondOfDay = 0;
};

// True for a value that names a moment from 1 January 100 to 31 December 9999 (NaN is not one).
MC14_EXPORT bool inRange(double value) noexcept;

// The value as whole seconds from 30 December 1899 00:00:00 on one straight line, a fraction of a second
// rounded to the nearest. Error 6 outside the automation range.
MC14_EXPORT int64_t secondsOf(double value);
// The inverse, in the platform's encoding.
MC14_EXPORT double valueOfSeconds(int64_t seconds) noexcept;

// Error 6 outside the automation range.
MC14_EXPORT CivilTime civilOf(double value);
// Nothing for an impossible calendar day or a time of day outside 0 to 86399 seconds.
MC14_EXPORT std::optional<double> valueOf(std::chrono::year_month_day day, int64_t secondOfDay = 0);

// Reads the ISO forms "YYYY-MM-DD" and the day-first forms of the French locale "DD/MM/YYYY" (also
// with "-" or "." between the parts), each optionally followed by a blank or "T" and a time
// "HH:MM[:SS]" with an optional AM or PM. Blanks around are ignored. Nothing for any other text and for
// any date or time that does not exist (31 February, 29 February of a common year, 24:00); error 6 for
// a real date outside the automation range.
MC14_EXPORT std::optional<double> parse(std::u16string_view text);

// ISO 8601 only, as programs exchange dates: "YYYY-MM-DD", optionally followed by "T" (or a blank) and
// "HH:MM", ":SS" and a fraction of a second ("." and up to nine digits, kept, not rounded). Nothing for
// any other text or a day or time that does not exist; error 6 for a year outside the automation range.
MC14_EXPORT std::optional<double> parseIso(std::string_view text);

enum class Style {
  Short,  // "YYYY-MM-DD", with " HH:MM:SS" when the time of day is not midnight
  Full,   // "YYYY-MM-DD HH:MM:SS"
  Iso,    // "YYYY-MM-DDTHH:MM:SS"
};

// The value to the nearest second. Error 6 outside the automation range.
MC14_EXPORT String format(double value, Style style = Style::Short);

}  // namespace MorielCommuns14::dates

// Calendar helpers of TimeTools, private to the library: automation dates, the broken-down time record
// and the 100-nanosecond file time counted from 1 January 1601.
#pragma once
#include <cstdint>

#include <morielcommuns14/variant.h>

namespace MorielCommuns14::timeconv {

// The broken-down time: day of week and milliseconds are never filled and ignored when read back.
struct SystemTime {
  uint16_t year = 0;
  uint16_t month = 0;  // 1 to 12
  uint16_t dayOfWeek = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};

inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr double kUnixEpochDate = 25569.0;  // 1 January 1970 00:00:00

// The date as whole seconds from 30 December 1899 00:00:00, decoding the platform's form of earlier
// dates (-1.25 is 29 December 1899 06:00). A fraction of a second rounds to the nearest. Error 6 for a
// value that is not finite or lies beyond the years 100 to 9999.
int64_t secondsOf(Date d);
// The inverse, in the same encoding.
Date dateOfSeconds(int64_t seconds);

SystemTime dateToSystemTime(Date d);
Date systemTimeToDate(const SystemTime& st);
// 100-nanosecond intervals since 1 January 1601 00:00:00.
int64_t systemTimeToFileTime(const SystemTime& st);
SystemTime fileTimeToSystemTime(int64_t fileTime);
// Local file time to UTC under an offset east of Greenwich in seconds (daylight saving included).
int64_t localFileTimeToFileTime(int64_t localFileTime, int64_t offsetSeconds);

// A local date to UTC through the record and the file time, under the given offset.
Date localToUtc(Date local, int64_t offsetSeconds);

}  // namespace MorielCommuns14::timeconv

/*
 * Turns automation dates into broken-down records, file times and back, and builds two
 * script-callable answers on them: a Unix stamp for a given date, and the present time shifted by
 * an hour count from UTC. Whole seconds in 64 bits are the common currency, and each conversion
 * splits them into a day count and a second of the day. The present moment goes from local record
 * to date, then through the file time to UTC. Nothing is kept between calls except the member
 * table.
 */
#include <morielcommuns14/TimeTools.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include <morielcommuns14/error.h>

#include "frame/binding.h"
#include "frame/class_registration.h"
#include <morielcommuns14/date.h>
#include "platform/platform.h"
#include "services/time_convert.h"

namespace MorielCommuns14 {

namespace timeconv {

namespace {

using namespace std::chrono;

using dates::kDateZero;
// Lies 109205 days before kDateZero; an earlier moment has a negative file time.
constexpr sys_days kFileTimeZero = sys_days{year{1601} / January / 1};
constexpr int64_t kTicksPerSecond = 10'000'000;

// Expects secondsOfDay from 0 to 86399, which callers ensure by flooring the day count first.
// Milliseconds stay 0.
SystemTime fromDaysAndSeconds(sys_days day, int64_t secondsOfDay) {
  const year_month_day ymd{day};
  SystemTime st;
  st.year = static_cast<uint16_t>(static_cast<int>(ymd.year()));
  st.month = static_cast<uint16_t>(static_cast<unsigned>(ymd.month()));
  st.day = static_cast<uint16_t>(static_cast<unsigned>(ymd.day()));
  st.hour = static_cast<uint16_t>(secondsOfDay / 3600);
  st.minute = static_cast<uint16_t>(secondsOfDay / 60 % 60);
  st.second = static_cast<uint16_t>(secondsOfDay % 60);
  return st;
}

// Month and day must name a real calendar date, as nothing here checks them.
sys_days dayOf(const SystemTime& st) {
  return sys_days{year{st.year} / month{st.month} / day{st.day}};
}

int64_t secondsOfDay(const SystemTime& st) {
  return int64_t{st.hour} * 3600 + int64_t{st.minute} * 60 + int64_t{st.second};
}

// C++ division truncates toward zero, so a negative inexact quotient is lowered by one: -64800 /
// 86400 gives -1, not 0. The remainder computed from it is then never negative for a positive
// divisor.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

int64_t secondsOf(Date d) { return dates::secondsOf(d.value); }

Date dateOfSeconds(int64_t seconds) { return Date{dates::valueOfSeconds(seconds)}; }

// For -1.25, s is -64800: day -1 and 21600 seconds, hence 29 December 1899 06:00.
SystemTime dateToSystemTime(Date d) {
  const int64_t s = secondsOf(d);
  const int64_t days = floorDiv(s, kSecondsPerDay);
  return fromDaysAndSeconds(kDateZero + std::chrono::days{days}, s - days * kSecondsPerDay);
}

Date systemTimeToDate(const SystemTime& st) {
  const int64_t days = (dayOf(st) - kDateZero).count();
  return dateOfSeconds(days * kSecondsPerDay + secondsOfDay(st));
}

// 1 January 1970 is day 134774, giving 116444736000000000.
int64_t systemTimeToFileTime(const SystemTime& st) {
  const int64_t days = (dayOf(st) - kFileTimeZero).count();
  return (days * kSecondsPerDay + secondsOfDay(st)) * kTicksPerSecond + int64_t{st.milliseconds} * 10'000;
}

// Both divisions floor, so -1 becomes 31 December 1600 23:59:59 with 999 milliseconds. Anything
// finer than a millisecond is dropped.
SystemTime fileTimeToSystemTime(int64_t fileTime) {
  const int64_t s = floorDiv(fileTime, kTicksPerSecond);
  const int64_t days = floorDiv(s, kSecondsPerDay);
  SystemTime st = fromDaysAndSeconds(kFileTimeZero + std::chrono::days{days}, s - days * kSecondsPerDay);
  st.milliseconds = static_cast<uint16_t>((fileTime - s * kTicksPerSecond) / 10'000);
  return st;
}

// East is positive, hence the subtraction: 14:00 at 7200 seconds becomes 12:00.
int64_t localFileTimeToFileTime(int64_t localFileTime, int64_t offsetSeconds) {
  return localFileTime - offsetSeconds * kTicksPerSecond;
}

Date localToUtc(Date local, int64_t offsetSeconds) {
  const int64_t ft = localFileTimeToFileTime(systemTimeToFileTime(dateToSystemTime(local)), offsetSeconds);
  SystemTime utc = fileTimeToSystemTime(ft);
  utc.milliseconds = 0;
  return systemTimeToDate(utc);
}

}  // namespace timeconv

namespace {

// The present moment as a local date to the second, with the offset from UTC in force at that very
// moment: reading both from one instant keeps a daylight-saving switch between them from shifting
// the result by an hour.
struct LocalNow {
  Date date;
  int64_t offsetSeconds;
};

// The clock is read once; a moment the platform cannot convert raises Overflow.
LocalNow localNow() {
  platform::LocalTime local;
  if (!platform::localTime(static_cast<int64_t>(std::time(nullptr)), local)) raise(err::Overflow);
  timeconv::SystemTime st;
  st.year = static_cast<uint16_t>(local.year);
  st.month = static_cast<uint16_t>(local.month);
  st.day = static_cast<uint16_t>(local.day);
  st.hour = static_cast<uint16_t>(local.hour);
  st.minute = static_cast<uint16_t>(local.minute);
  st.second = static_cast<uint16_t>(local.second);
  return {timeconv::systemTimeToDate(st), local.offsetSeconds};
}

}  // namespace

// The date is taken as it stands, with no time zone applied: 25570.5 gives 129600. Compared in 64
// bits before narrowing, so dates outside 13 December 1901 20:45:52 to 19 January 2038 03:14:07
// raise Overflow.
int32_t TimeTools::GetTimeStampUnix(Date dDate) const {
  const int64_t epoch = static_cast<int64_t>(timeconv::kUnixEpochDate) * timeconv::kSecondsPerDay;
  const int64_t stamp = timeconv::secondsOf(dDate) - epoch;
  if (stamp < std::numeric_limits<int32_t>::min() || stamp > std::numeric_limits<int32_t>::max()) {
    raise(err::Overflow);
  }
  return static_cast<int32_t>(stamp);
}

// Only a leading minus makes the shift negative. UTC is worked out before parsing because it is
// also the answer when no number can be read.
Date TimeTools::GetTimeFromGMT(const String& sParam) const {
  const int16_t sign = (!sParam.empty() && sParam.front() == u'-') ? -1 : 1;
  const LocalNow now = localNow();
  const Date utc = timeconv::localToUtc(now.date, now.offsetSeconds);

  // The first character is dropped, so "+2" leaves "2"; the empty case is split off because
  // substr(1) would throw on it.
  const std::u16string_view rest = sParam.empty() ? std::u16string_view{} : std::u16string_view(sParam).substr(1);
  double number = 0;
  if (!parseNumber(rest, number)) return utc;
  // The sign is applied in 32 bits: "--32768" yields 32768, which the range check then refuses.
  const int32_t hours = int32_t{toInteger(Variant(number))} * sign;
  if (hours < std::numeric_limits<int16_t>::min() || hours > std::numeric_limits<int16_t>::max()) {
    raise(err::Overflow);
  }
  return timeconv::dateOfSeconds(timeconv::secondsOf(utc) + int64_t{hours} * 3600);
}

// Built at the first call and shared afterwards.
const Members& TimeTools::members() {
  static const Members m = ClassBuilder<TimeTools>()
                               .def<&TimeTools::GetTimeStampUnix>("GetTimeStampUnix", arg("dDate"))
                               .def<&TimeTools::GetTimeFromGMT>("GetTimeFromGMT", arg("sParam"))
                               .build();
  return m;
}

MC14_REGISTER_CLASS(37, TimeTools, Global, "{23E5E7C5-6E2D-49F1-87F5-50F6BF261569}", "{0B33E72C-4BDE-46EB-BDF0-3BAF5A9657C1}");

}  // namespace MorielCommuns14

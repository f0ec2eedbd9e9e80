/*
 * Checks the date arithmetic behind TimeTools: Unix time stamps, the UTC clock shifted by a number
 * of hours given as text, and the timeconv conversions between dates, broken-down times and file
 * times. Expected values come from the standard calendar and the C clock, through two small
 * helpers, so an error in the library's own calendar can't cancel itself out. Tests that depend on
 * the time zone or the user locale hold a scoped object that switches the setting and puts it
 * back. Results that follow the running clock are bracketed between two clock readings instead of
 * being compared with a fixed value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <morielcommuns14/TimeTools.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "services/time_convert.h"

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

// An automation date built with the standard calendar, independent of the library's own.
Date at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
  using namespace std::chrono;
  // Day 0 is 30 December 1899, so 1 January 1970 comes out as 25569. The time is added forwards,
  // which matches the platform form for dates from day 0 on; an earlier date with a time of day
  // has to be written as a raw number, as Date{-1.25} is below.
  const auto days = (sys_days{year{y} / month{mo} / day{d}} - sys_days{year{1899} / December / 30}).count();
  return Date{static_cast<double>(days) + (h * 3600 + mi * 60 + s) / 86400.0};
}

// Seconds since 1970 of a date, read without the library.
int64_t unixOf(Date d) { return std::llround((d.value - 25569.0) * 86400.0); }

// Sets TZ for a scope and puts the previous value back.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    // The old value is copied into a string because the pointer from getenv may dangle once setenv
    // replaces the variable.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", tz, 1);
    // localtime_r need not reread TZ by itself, so the C library is told of the change here and
    // again on the way out.
    tzset();
  }
  ~ScopedTz() {
    // An empty optional means TZ was unset, which differs from TZ set to an empty text, so the
    // variable is removed in that case.
    if (previous_) setenv("TZ", previous_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

const TimeTools tools;

}  // namespace

// The limits of int32_t are themselves valid results. A date before 1970 counts down: 20 July 1969
// is 165 days before the epoch, -14256000 seconds, and its 20:17:40 adds 73060 back, giving
// -14182940.
TEST(TimeStampUnix, CountsSecondsFromTheEpochInTheDatesOwnBase) {
  struct Case {
    Date date;
    int32_t expected;
  } cases[] = {
      {at(1970, 1, 1), 0},
      {at(1970, 1, 2), 86400},
      {at(1969, 12, 31, 23, 59, 59), -1},
      {at(2001, 9, 9, 1, 46, 40), 1000000000},
      {at(2038, 1, 19, 3, 14, 7), std::numeric_limits<int32_t>::max()},
      {at(1901, 12, 13, 20, 45, 52), std::numeric_limits<int32_t>::min()},
      {at(1969, 7, 20, 20, 17, 40), -14182940},
      // A fraction of a second rounds to the nearest second.
      {Date{25569.0 + 0.4 / 86400}, 0},
      {Date{25569.0 + 0.6 / 86400}, 1},
      {Date{25569.0 - 0.6 / 86400}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, tools.GetTimeStampUnix(c.date)) << c.date.value;
}

TEST(TimeStampUnix, OverflowsOutsideTheThirtyTwoBitRange) {
  // The first two dates lie one second beyond each limit. NaN compares false with every bound, so
  // a range test that only looks for values outside the limits would let it through; infinity and
  // 1e300 have no integer form at all.
  for (Date d : {at(2038, 1, 19, 3, 14, 8), at(1901, 12, 13, 20, 45, 51), at(9999, 12, 31), at(100, 1, 1),
                 Date{-1.25}, Date{std::nan("")}, Date{HUGE_VAL}, Date{1e300}}) {
    EXPECT_EQ(err::Overflow, errorOf([&] { tools.GetTimeStampUnix(d); })) << d.value;
  }
}

TEST(TimeStampUnix, IgnoresTheTimeZone) {
  // In July this zone is two hours ahead of UTC, so a conversion that applied it would be off by
  // 7200 seconds in the second check.
  ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(0, tools.GetTimeStampUnix(at(1970, 1, 1)));
  EXPECT_EQ(1719792000, tools.GetTimeStampUnix(at(2024, 7, 1)));
}

TEST(TimeStampUnix, LateBindingReturnsALong) {
  auto obj = make<TimeTools>();
  // The lower-case name must find the same member, since late-bound names are matched without
  // regard to case. The two ids are consecutive, and callers may store them, so the order of the
  // members matters.
  EXPECT_EQ(0x60030000, obj->GetIDsOfNames(u"gettimestampunix"));
  EXPECT_EQ(0x60030001, obj->GetIDsOfNames(u"GetTimeFromGMT"));
  Variant r = obj->call(u"GetTimeStampUnix", {Variant(at(1970, 1, 2))});
  EXPECT_EQ(Variant(int32_t{86400}), r);
  EXPECT_EQ(err::Overflow, errorOf([&] { obj->call(u"GetTimeStampUnix", {Variant(at(2040, 1, 1))}); }));
}

// Dates before 30 December 1899 count their day backwards and their time forwards.
TEST(TimeConversion, DecodesThePlatformFormOfEarlyDates) {
  // The whole part is the day and the size of the fraction is the time: -1.25 is day -1 plus 0.25
  // of a day, so -86400 + 21600 = -64800. It is not -1.25 * 86400.
  EXPECT_EQ(-64800, timeconv::secondsOf(Date{-1.25}));      // 29 December 1899 06:00
  EXPECT_EQ(21600, timeconv::secondsOf(Date{-0.25}));       // 30 December 1899 06:00, as 0.25
  // The way back must split the seconds with the day rounded down: -64800 is day -1 with 21600
  // seconds left, written as -1 - 0.25. A whole day has no fraction to turn round.
  EXPECT_EQ(Date{-1.25}, timeconv::dateOfSeconds(-64800));
  EXPECT_EQ(Date{-2.0}, timeconv::dateOfSeconds(-2 * 86400));
  const timeconv::SystemTime st = timeconv::dateToSystemTime(Date{-1.25});
  EXPECT_EQ(1899, st.year);
  EXPECT_EQ(12, st.month);
  EXPECT_EQ(29, st.day);
  EXPECT_EQ(6, st.hour);
  EXPECT_EQ(0, st.minute);
  EXPECT_EQ(Date{-1.25}, timeconv::systemTimeToDate(st));
}

TEST(TimeConversion, FileTimeCountsFrom1601) {
  timeconv::SystemTime epoch{1970, 1, 0, 1, 0, 0, 0, 0};
  // File times count units of 100 nanoseconds, so this is the 11644473600 seconds from 1601 to
  // 1970 times ten million.
  EXPECT_EQ(116444736000000000, timeconv::systemTimeToFileTime(epoch));
  // Adds 61 seconds and half a millisecond; the part below a millisecond must not disturb the
  // minute and second.
  const timeconv::SystemTime back = timeconv::fileTimeToSystemTime(116444736000000000 + 10'000'000 * 61 + 5'000);
  EXPECT_EQ(1970, back.year);
  EXPECT_EQ(1, back.day);
  EXPECT_EQ(1, back.minute);
  EXPECT_EQ(1, back.second);
}

// The offset is in seconds east of Greenwich and is subtracted, so a negative one moves the time
// later: 28 February 20:15:09 at -4 hours becomes 00:15:09 on the leap day. Comparing whole
// seconds keeps tiny fraction errors out of the result.
TEST(TimeConversion, LocalToUtcCrossesCalendarBoundaries) {
  struct Case {
    Date local;
    int64_t offset;
    Date utc;
  } cases[] = {
      {at(2024, 7, 1, 1, 30), 7200, at(2024, 6, 30, 23, 30)},
      {at(2024, 1, 1, 0, 30), 3600, at(2023, 12, 31, 23, 30)},
      {at(2023, 12, 31, 22, 0), -5 * 3600, at(2024, 1, 1, 3, 0)},
      {at(2024, 2, 28, 20, 15, 9), -4 * 3600, at(2024, 2, 29, 0, 15, 9)},
      {at(2024, 3, 1, 4, 0), 5 * 3600 + 1800, at(2024, 2, 29, 22, 30)},
      {at(2024, 5, 5, 12, 0), 0, at(2024, 5, 5, 12, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unixOf(c.utc), unixOf(timeconv::localToUtc(c.local, c.offset))) << c.local.value << " " << c.offset;
  }
}

// The current UTC time plus the hours that the text gives, compared with the system's own UTC clock
// read before and after the call, under time zones on both sides of Greenwich, with and without
// daylight saving in force (XST keeps it all year), given as rules and as names from the system's
// zone database. Each zone's offset is checked first, to show that the switch took effect.
TEST(TimeFromGMT, FollowsTheSystemUtcClockInEveryZone) {
  // The expected hours fit a reading that takes the first character as the sign and the rest as
  // the number. So "2" leaves nothing to read and gives 0, " 3" gives 3, and "--3" negates -3.
  // Text that isn't a number counts as 0.
  struct Case {
    const char16_t* param;
    int hours;
  } cases[] = {
      {u"", 0},     {u"-", 0},  {u"2", 0},   {u"+2", 2},     {u"-5", -5},       {u" 3", 3},
      {u"--3", 3},  {u"GMT+1", 0}, {u"+0", 0}, {u"+ 4 ", 4}, {u"+abc", 0},      {u"-32767", -32767},
      {u"+32767", 32767},
  };
  // TZ rules write the sign the other way round, so CET-1 is one hour east. A zone with daylight
  // saving gets a range, because the offset depends on the day the test runs.
  struct Zone {
    const char* tz;
    int minOffset;  // seconds east of Greenwich
    int maxOffset;
  } zones[] = {
      {"UTC0", 0, 0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 3600, 7200},
      {"EST5EDT,M3.2.0,M11.1.0", -5 * 3600, -4 * 3600},
      {"XST3XDT,J1/0,J365/25", -2 * 3600, -2 * 3600},
      {"<+0530>-5:30", 5 * 3600 + 1800, 5 * 3600 + 1800},
      {"UTC", 0, 0},
      {"Europe/Paris", 3600, 7200},
      {"America/New_York", -5 * 3600, -4 * 3600},
  };
  for (const Zone& zone : zones) {
    ScopedTz tz(zone.tz);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(nullptr, localtime_r(&now, &local));
    // An unknown zone name commonly falls back to UTC without an error, which would let the checks
    // below pass without testing that zone.
    EXPECT_TRUE(zone.minOffset <= local.tm_gmtoff && local.tm_gmtoff <= zone.maxOffset)
        << zone.tz << " is not in effect: " << local.tm_gmtoff;
    ScopedUserLocale loc({u'.', u','});
    for (const auto& c : cases) {
      const int64_t before = std::time(nullptr);
      const Date r = tools.GetTimeFromGMT(c.param);
      const int64_t after = std::time(nullptr);
      // Taking the hours off again must give a moment between the two readings. With "+2" and a
      // clock at 1000, the result is 8200, and 8200 - 7200 is 1000.
      const int64_t got = unixOf(r) - int64_t{c.hours} * 3600;
      EXPECT_LE(before, got) << zone.tz << " "
                             << std::string(c.param, c.param + std::char_traits<char16_t>::length(c.param));
      EXPECT_GE(after, got) << zone.tz;
      const double seconds = r.value * 86400.0;
      // A double near today's dates resolves less than a microsecond, so a millisecond of
      // tolerance still catches a stray fraction of a second.
      EXPECT_NEAR(std::round(seconds), seconds, 1e-3) << "whole seconds";
    }
  }
}

TEST(TimeFromGMT, ReadsTheHoursUnderTheUserLocaleAndRoundsHalfToEven) {
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 1.5 gives 2 before the sign is
  // applied.
  struct Case {
    char16_t decimal;
    char16_t group;
    const char16_t* param;
    int hours;
  } cases[] = {
      {u',', u' ', u"+2,5", 2}, {u',', u' ', u"+3,5", 4},  {u',', u' ', u"-1,5", -2},
      {u',', u' ', u"+0,5", 0}, {u',', u' ', u"+2.5", 0},  // not a number under a comma locale
      {u'.', u',', u"+2.5", 2}, {u'.', u',', u"+3.5", 4},
      {u'.', u',', u"+2,5", 25},  // the comma groups digits under this locale
  };
  ScopedTz tz("UTC0");
  for (const auto& c : cases) {
    ScopedUserLocale loc({c.decimal, c.group});
    const int64_t before = std::time(nullptr);
    const int64_t got = unixOf(tools.GetTimeFromGMT(c.param)) - int64_t{c.hours} * 3600;
    const int64_t after = std::time(nullptr);
    EXPECT_TRUE(before <= got && got <= after)
        << std::string(c.param, c.param + std::char_traits<char16_t>::length(c.param)) << " " << char(c.decimal);
  }
}

TEST(TimeFromGMT, OverflowsOutsideTheSixteenBitRange) {
  ScopedUserLocale loc({u'.', u','});
  // The number and its negation both have to fit: "-32768" fails on 32768 before the sign is
  // applied, while "--32768" reads a valid -32768 whose negation doesn't fit. "+32767.5" rounds to
  // the even 32768.
  for (const char16_t* p : {u"+40000", u"-40000", u"+32768", u"-32768", u"--32768", u"+32767.5", u"+1e999"}) {
    EXPECT_EQ(err::Overflow, errorOf([&] { tools.GetTimeFromGMT(p); }))
        << std::string(p, p + std::char_traits<char16_t>::length(p));
  }
}

TEST(TimeFromGMT, LateBindingReturnsADate) {
  ScopedTz tz("UTC0");
  auto obj = make<TimeTools>();
  const int64_t before = std::time(nullptr);
  Variant r = obj->call(u"GetTimeFromGMT", {Variant(u"+1")});
  const int64_t after = std::time(nullptr);
  // Stops the test here on another type, since the value is read as a Date next.
  ASSERT_EQ(VarType::Date, r.vt());
  const int64_t got = unixOf(r.get<Date>()) - 3600;
  EXPECT_TRUE(before <= got && got <= after);
  EXPECT_EQ(err::Overflow, errorOf([&] { obj->call(u"GetTimeFromGMT", {Variant(u"+99999")}); }));
}

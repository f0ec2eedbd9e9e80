// Local time from the machine's time-zone rules of the instant's own year; separators
// from the user's default locale, as automation clients format numbers.
#include <limits>

#include "platform/platform.h"
#include "platform/windows/wide.h"

namespace MorielCommuns14::platform {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochSeconds = 11'644'473'600;  // 1970 in seconds from 1601

std::int64_t ticksOf(const FILETIME& ft) {
  return static_cast<std::int64_t>((std::uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime);
}

// The count includes the terminating null, so more than 1 means a value that is not empty. Failure
// and an empty value both give 0.
char16_t firstUnit(LCTYPE what) {
  wchar_t buffer[8] = {};
  const int n = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, buffer, 8);
  return n > 1 ? static_cast<char16_t>(buffer[0]) : 0;
}

}  // namespace

// The upper bound keeps the multiplication by ticks below from overflowing a signed 64-bit value.
bool localTime(std::int64_t unixSeconds, LocalTime& out) {
  // FILETIME and SYSTEMTIME reach from 1601 to 30827.
  if (unixSeconds < -kUnixEpochSeconds || unixSeconds > (std::numeric_limits<std::int64_t>::max() / kTicksPerSecond) - kUnixEpochSeconds)
    return false;
  // Moves the origin from 1970 to 1601: second 0 becomes 116444736000000000 ticks.
  const auto ticks = static_cast<std::uint64_t>((unixSeconds + kUnixEpochSeconds) * kTicksPerSecond);
  FILETIME utcFile{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  FILETIME localFile{};
  TIME_ZONE_INFORMATION zone{};
  if (!::FileTimeToSystemTime(&utcFile, &utc)) return false;
  // The zone's rules for that year (they change over the years), else its present ones.
  if (!::GetTimeZoneInformationForYear(utc.wYear, nullptr, &zone) && ::GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
    return false;
  }
  if (!::SystemTimeToTzSpecificLocalTime(&zone, &utc, &local) || !::SystemTimeToFileTime(&local, &localFile)) return false;
  out.year = local.wYear;
  out.month = local.wMonth;
  out.day = local.wDay;
  out.hour = local.wHour;
  out.minute = local.wMinute;
  out.second = local.wSecond;
  // Both times are read as if they were UTC, so their difference is the offset in force at that
  // instant: 13:00 local for 12:00 UTC gives 3600. West of Greenwich it is negative.
  out.offsetSeconds = (ticksOf(localFile) - ticksOf(utcFile)) / kTicksPerSecond;
  return true;
}

DateConventions userDateConventions() {
  DateConventions c;
  wchar_t buffer[16] = {};
  // 0 is month first, 1 day first, 2 year first.
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_IDATE, buffer, 16) > 1) c.order = buffer[0] == L'1' ? 1 : buffer[0] == L'2' ? 2 : 0;
  // A separator the locale does not supply leaves the default in place.
  if (const char16_t sep = firstUnit(LOCALE_SDATE)) c.dateSeparator = sep;
  if (const char16_t sep = firstUnit(LOCALE_STIME)) c.timeSeparator = sep;
  // The locale value "0" stands for the 12-hour clock.
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_ITIME, buffer, 16) > 1) c.clock12 = buffer[0] == L'0';
  // Tests the language without the country, so French of Canada counts as well as that of France.
  c.french = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SISO639LANGNAME, buffer, 16) > 1 && buffer[0] == L'f' && buffer[1] == L'r';
  // The count includes the terminating null, hence n - 1 below: "CHF" returns 4 and copies three
  // units. A longer symbol is cut to three, and a failed call copies nothing.
  const int n = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SCURRENCY, buffer, 16);
  for (int i = 0; i < 3 && i < n - 1; ++i) c.currency[i] = static_cast<char16_t>(buffer[i]);
  return c;
}

// Decimal separator first, then thousands; either is 0 when the locale gives none.
NumberSeparators userNumberSeparators() { return {firstUnit(LOCALE_SDECIMAL), firstUnit(LOCALE_STHOUSAND)}; }

}  // namespace MorielCommuns14::platform

/*
 * Converts between ISO 8601 text and day numbers by way of std::chrono calendar days counted from
 * one common day zero. The time of day is handled apart, as seconds, because below zero its
 * fraction still counts forward through the day. Malformed text and dates out of range give
 * nullopt rather than an exception.
 */
#include "iso_date.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace mc14 {

namespace {

using namespace std::chrono;

constexpr sys_days kDayZero = sys_days{year{1899} / December / 30};

// n digits at `at`, or -1.
int digits(std::string_view s, size_t at, size_t n) {
  if (at + n > s.size()) return -1;
  int v = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

}  // namespace

std::optional<double> parseIsoDate(std::string_view s) {
  // The length test comes first so that s[4] and s[7] exist. digits answers -1 for a non-digit,
  // which the lower limits below refuse along with real values that are too small.
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
  if (y < 100 || mo < 1 || d < 1) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches days that the month lacks, such as 2023-02-29.
  if (!ymd.ok()) return std::nullopt;
  double seconds = 0;
  if (s.size() > 10) {
    if ((s[10] != 'T' && s[10] != ' ') || s.size() < 16 || s[13] != ':') return std::nullopt;
    const int h = digits(s, 11, 2), mi = digits(s, 14, 2);
    if (h < 0 || h > 23 || mi < 0 || mi > 59) return std::nullopt;
    seconds = h * 3600.0 + mi * 60.0;
    size_t at = 16;
    if (at < s.size()) {
      const int sec = s[at] == ':' ? digits(s, at + 1, 2) : -1;
      if (sec < 0 || sec > 59) return std::nullopt;
      seconds += sec;
      at += 3;
      if (at < s.size()) {
        if (s[at] != '.' || at + 1 == s.size() || s.size() - at - 1 > 9) return std::nullopt;
        double scale = 0.1;
        for (size_t i = at + 1; i < s.size(); ++i, scale /= 10) {
          if (s[i] < '0' || s[i] > '9') return std::nullopt;
          seconds += (s[i] - '0') * scale;
        }
      }
    }
  }
  const auto days = static_cast<double>((sys_days{ymd} - kDayZero).count());
  const double fraction = seconds / 86400.0;
  // 1899-12-29T06:00 is day -1 with a fraction of 0.25 and becomes -1.25, not -0.75.
  return days >= 0 ? days + fraction : days - fraction;
}

std::optional<std::string> formatIsoDate(double date) {
  // Keeps NaN and infinities out and the cast to long long in range; the exact year limits are
  // tested once the calendar date is known.
  if (!std::isfinite(date) || std::fabs(date) > 2958466.0) return std::nullopt;
  const double whole = std::trunc(date);
  auto secs = std::llround(std::fabs(date - whole) * 86400.0);
  auto days = static_cast<long long>(whole);
  if (secs == 86400) {  // rounded up to the next day, forward in time whatever the sign
    secs = 0;
    days += date >= 0 ? 1 : -1;
  }
  const year_month_day ymd{kDayZero + std::chrono::days{days}};
  const int y = static_cast<int>(ymd.year());
  if (y < 100 || y > 9999) return std::nullopt;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld", y, static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), secs / 3600, secs / 60 % 60, secs % 60);
  return std::string(buf);
}

}  // namespace mc14

// `mc14 time`: Unix time stamps of dates, and the current time at an offset from UTC.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <string>

#include <morielcommuns14/TimeTools.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "cli.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;
using namespace std::chrono;

constexpr sys_days kDateZero = sys_days{year{1899} / December / 30};

int digits(const std::string& s, size_t at, size_t n) {
  int v = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" (a blank may stand for the T), or an automation date number
// written with a dot (25569.5 is 1 January 1970 12:00).
Date parseDate(const std::string& s) {
  const bool iso = s.size() >= 10 && s[4] == '-' && s[7] == '-';
  if (!iso) {
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d))
      throw AutomationError(err::TypeMismatch, "not a date: " + s);
    return Date{d};
  }
  const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
  int h = 0, mi = 0, sec = 0;
  bool ok = y >= 0 && mo >= 0 && d >= 0;
  if (s.size() != 10) {
    ok = ok && s.size() == 19 && (s[10] == 'T' || s[10] == ' ') && s[13] == ':' && s[16] == ':';
    h = digits(s, 11, 2), mi = digits(s, 14, 2), sec = digits(s, 17, 2);
    ok = ok && h >= 0 && h < 24 && mi >= 0 && mi < 60 && sec >= 0 && sec < 60;
  }
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ok || !ymd.ok() || y < 1900) throw AutomationError(err::TypeMismatch, "not a date: " + s);
  const auto days = (sys_days{ymd} - kDateZero).count();
  return Date{static_cast<double>(days) + (h * 3600 + mi * 60 + sec) / 86400.0};
}

// A date from 1900 on as "YYYY-MM-DD HH:MM:SS".
std::string formatDate(Date d) {
  const auto total = std::llround(d.value * 86400.0);
  const auto days = total / 86400, secs = total % 86400;
  const year_month_day ymd{kDateZero + std::chrono::days{days}};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), secs / 3600, secs / 60 % 60,
                secs % 60);
  return buf;
}

int run(const std::vector<std::string>& args) {
  constexpr const char* usage = "time unix DATE | time gmt OFFSET";
  if (args.empty()) mc14::usageError(usage, "unix or gmt is missing");
  if (args[0] != "unix" && args[0] != "gmt") mc14::usageError(usage, "unknown request \"" + args[0] + "\"");
  if (args.size() == 1) mc14::usageError(usage, args[0] == "unix" ? "DATE is missing" : "OFFSET is missing");
  if (args.size() > 2) mc14::usageError(usage, "unexpected argument \"" + args[2] + "\"");
  const TimeTools tools;
  if (args[0] == "unix") {
    std::cout << tools.GetTimeStampUnix(parseDate(args[1])) << "\n";
  } else {
    const Date d = tools.GetTimeFromGMT(fromUtf8(args[1]));
    std::cout << formatDate(d) << " (" << std::setprecision(15) << d.value << ")\n";
  }
  return 0;
}

const mc14::Verb time({"time", "time unix DATE | time gmt OFFSET",
                       "Unix time stamp of a date, or the current time at an offset from UTC",
                       "`mc14 time unix DATE` prints the seconds from 1 January 1970 00:00:00 to DATE, read in\n"
                       "DATE's own time base (no time-zone conversion). DATE is an ISO date \"YYYY-MM-DD\" or\n"
                       "\"YYYY-MM-DDTHH:MM:SS\" (from 1900), or an automation date number written with a dot\n"
                       "(days since 30 December 1899, 25569.5 for 1 January 1970 12:00). Dates outside\n"
                       "13 December 1901 20:45:52 to 19 January 2038 03:14:07 fail with error 6.\n"
                       "`mc14 time gmt OFFSET` prints the current UTC time plus OFFSET hours, as\n"
                       "\"YYYY-MM-DD HH:MM:SS (automation date)\". OFFSET is a sign character then a number read\n"
                       "under the user's locale and rounded half to even (+2, -5, \" 3\"); a \"-\" first gives\n"
                       "minus, any other first character plus; a rest that is not a number gives UTC itself.",
                       run});

}  // namespace

// `mc14 time`: Unix time stamps of dates, and the current time at an offset from UTC.
#include <charconv>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <string>

#include <morielcommuns14/TimeTools.h>
#include <morielcommuns14/date.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "cli.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// An ISO date "YYYY-MM-DD[THH:MM[:SS]]" (a blank may stand for the T), or an automation date number
// written with a dot (25569.5 is 1 January 1970 12:00).
Date parseDate(const std::string& s) {
  // The ISO form goes first; only a text that parseIso does not accept is tried as a number.
  if (const std::optional<double> iso = dates::parseIso(s)) return Date{*iso};
  double d = 0;
  // from_chars ignores the locale, so the decimal mark is a dot everywhere. It also takes no
  // leading blank or plus sign.
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  // Each test stops a different input: `ec` a text with no number or one out of range such as
  // 1e400, `ptr` leftovers as in "25569,5", which stops at the comma, and isfinite "inf" and
  // "nan", which from_chars accepts.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d))
    throw AutomationError(err::TypeMismatch, "not a date: " + s);
  return Date{d};
}

int run(const std::vector<std::string>& args) {
  constexpr const char* usage = "time unix DATE | time gmt OFFSET";
  // The order of these checks matters: each one makes the next index into `args` valid, which
  // relies on usageError not returning.
  if (args.empty()) mc14::usageError(usage, "unix or gmt is missing");
  if (args[0] != "unix" && args[0] != "gmt") mc14::usageError(usage, "unknown request \"" + args[0] + "\"");
  if (args.size() == 1) mc14::usageError(usage, args[0] == "unix" ? "DATE is missing" : "OFFSET is missing");
  if (args.size() > 2) mc14::usageError(usage, "unexpected argument \"" + args[2] + "\"");
  const TimeTools tools;
  if (args[0] == "unix") {
    std::cout << tools.GetTimeStampUnix(parseDate(args[1])) << "\n";
  } else {
    const Date d = tools.GetTimeFromGMT(fromUtf8(args[1]));
    // The default of 6 significant digits would cut 45306.521 to 45306.5 and lose the time. With
    // 15, a five-digit day number keeps ten decimals, far finer than a second (about 0.0000116
    // day).
    std::cout << toUtf8(dates::format(d.value, dates::Style::Full)) << " (" << std::setprecision(15) << d.value << ")\n";
  }
  return 0;
}

// The two limits in the help are the ends of a signed 32-bit count of seconds from 1970.
const mc14::Verb time({"time", "time unix DATE | time gmt OFFSET",
                       "Unix time stamp of a date, or the current time at an offset from UTC",
                       "`mc14 time unix DATE` prints the seconds from 1 January 1970 00:00:00 to DATE, read in\n"
                       "DATE's own time base (no time-zone conversion). DATE is an ISO date \"YYYY-MM-DD\" or\n"
                       "\"YYYY-MM-DDTHH:MM:SS\", or an automation date number written with a dot\n"
                       "(days since 30 December 1899, 25569.5 for 1 January 1970 12:00). Dates outside\n"
                       "13 December 1901 20:45:52 to 19 January 2038 03:14:07 fail with error 6.\n"
                       "`mc14 time gmt OFFSET` prints the current UTC time plus OFFSET hours, as\n"
                       "\"YYYY-MM-DD HH:MM:SS (automation date)\". OFFSET is a sign character then a number read\n"
                       "under the user's locale and rounded half to even (+2, -5, \" 3\"); a \"-\" first gives\n"
                       "minus, any other first character plus; a rest that is not a number gives UTC itself.",
                       run});

}  // namespace

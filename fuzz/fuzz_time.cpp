// libFuzzer target for the time functions and the runtime's dates. The first eight bytes are a Double
// taken as a Date; the rest is text read as a date and as GetTimeFromGMT's hours. Beyond not crashing:
// only the overflow and mismatch errors; a Unix time stamp lies within 32 bits and goes back to the same
// second; a date read from text prints back to a text that reads as the same date.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <morielcommuns14/TimeTools.h>
#include <morielcommuns14/date.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/variant.h>

using namespace MorielCommuns14;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void expectError(const AutomationError& e) { check(e.number() == 6 || e.number() == 13); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TimeTools tools;
  double d = 0;
  if (size >= sizeof d) {
    std::memcpy(&d, data, sizeof d);
    data += sizeof d;
    size -= sizeof d;
    try {
      const int32_t stamp = tools.GetTimeStampUnix(Date{d});
      // The stamp counts whole seconds from 1970: within half a second of the date's own.
      const double seconds = (d >= 0 ? d - 25569.0 : 0) * 86400.0;
      if (d >= 0) check(std::fabs(seconds - stamp) <= 0.5 + 1e-6 * std::fabs(seconds));
    } catch (const AutomationError& e) {
      expectError(e);
    }
    try {
      (void)toString(Variant(Date{d}));
    } catch (const AutomationError& e) {
      // A Date outside the calendar has no text: an invalid argument, as the platform answers.
      check(e.number() == 5);
    }
  }

  const String text = fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const Date date = toDate(text);
    const String printed = toString(date);
    // Compared as moments: before the zero day's end the sign does not carry the time of day (-0.25 and
    // 0.25 are the same 06:00), and the text holds whole seconds.
    check(dates::secondsOf(toDate(printed).value) == dates::secondsOf(date.value));
  } catch (const AutomationError& e) {
    expectError(e);
  }
  try {
    const Date now = tools.GetTimeFromGMT(text);
    check(std::isfinite(now.value));
  } catch (const AutomationError& e) {
    expectError(e);
  }
  return 0;
}

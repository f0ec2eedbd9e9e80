// Unix time stamps of automation dates, and the current time at a whole number of hours from UTC.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT TimeTools final : public Dispatch<TimeTools> {
 public:
  // Whole seconds from 1 January 1970 00:00:00 to dDate, in the date's own time base (no time-zone
  // conversion), negative before it. A fraction of a second rounds to the nearest second. Error 6
  // when the count leaves the 32-bit range (13 December 1901 20:45:52 to 19 January 2038 03:14:07).
  int32_t GetTimeStampUnix(Date dDate) const;

  // The current UTC time, to the second, plus a number of hours read from sParam: its first character
  // gives the sign ("-" for minus, anything else plus), the rest is read as a number under the user's
  // locale and rounded half to even. A rest that is not a number gives the plain UTC time. Error 6
  // when the hours (or their product with the sign) leave the 16-bit range.
  Date GetTimeFromGMT(const String& sParam) const;

  static const Members& members();
};

}  // namespace MorielCommuns14

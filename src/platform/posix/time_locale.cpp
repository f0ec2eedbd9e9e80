// Local time from the C library's zone rules (TZ or /etc/localtime); separators from the C locale.
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <ctime>
#include <limits>
#include <string_view>

#include "codec/utf.h"
#include "platform/platform.h"

namespace MorielCommuns14::platform {

namespace {

char16_t firstUnit(const char* s) {
  if (s == nullptr || *s == '\0') return 0;
  const std::string_view text(s);
  std::u16string units(utf::maxUtf16Units(text.size()), u'\0');
  const char16_t* end = utf::utf8ToUtf16(text, units.data());
  return end == units.data() ? 0 : units[0];
}

}  // namespace

bool localTime(std::int64_t unixSeconds, LocalTime& out) {
  if (unixSeconds < std::numeric_limits<std::time_t>::min() || unixSeconds > std::numeric_limits<std::time_t>::max()) return false;
  const auto t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  if (::localtime_r(&t, &tm) == nullptr) return false;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.offsetSeconds = tm.tm_gmtoff;
  return true;
}

DateConventions userDateConventions() {
  DateConventions c;
  // The short date format ("%d/%m/%Y", "%m/%d/%y", "%Y-%m-%d"): the order of its fields and the first
  // character between them.
  const char* date = ::nl_langinfo(D_FMT);
  const char* d = std::strstr(date, "%d");
  const char* m = std::strstr(date, "%m");
  const char* y = std::strpbrk(date, "yY");
  if (d && m && y) c.order = y < m ? 2 : d < m ? 1 : 0;
  for (const char* p = date; *p; ++p) {
    if (p[0] == '%' && p[1] && p[2] && p[2] != '%') {
      c.dateSeparator = static_cast<char16_t>(static_cast<unsigned char>(p[2]));
      break;
    }
  }
  const char* time = ::nl_langinfo(T_FMT);
  c.clock12 = std::strstr(time, "%I") != nullptr || std::strstr(time, "%r") != nullptr;
  c.french = std::strcmp(::nl_langinfo(MON_1), "janvier") == 0;
  // CRNCYSTR is the symbol after a sign that says where it stands ("-€", "+$", ".").
  const char* currency = ::nl_langinfo(CRNCYSTR);
  if (currency && *currency && (*currency == '-' || *currency == '+')) {
    const std::string_view text(currency + 1);
    std::u16string units(utf::maxUtf16Units(text.size()), u'\0');
    const char16_t* end = utf::utf8ToUtf16(text, units.data());
    for (size_t i = 0; i < 3 && units.data() + i < end; ++i) c.currency[i] = units[i];
  }
  return c;
}

NumberSeparators userNumberSeparators() {
  const std::lconv* lc = std::localeconv();
  return {firstUnit(lc->decimal_point), firstUnit(lc->thousands_sep)};
}

}  // namespace MorielCommuns14::platform

// Local time from the C library's zone rules (TZ or /etc/localtime); separators from the C locale.
#include <clocale>
#include <ctime>
#include <limits>
#include <string_view>

#include "frame/utf.h"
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

NumberSeparators userNumberSeparators() {
  const std::lconv* lc = std::localeconv();
  return {firstUnit(lc->decimal_point), firstUnit(lc->thousands_sep)};
}

}  // namespace MorielCommuns14::platform

#include <morielcommuns14/locale.h>

#include <clocale>
#include <optional>

#include <morielcommuns14/text.h>

namespace MorielCommuns14 {

namespace {

thread_local std::optional<UserLocale> tOverride;

char16_t separatorOf(const char* s) {
  if (s == nullptr || *s == '\0') return 0;
  String u = fromUtf8(s);
  return u.empty() ? 0 : u[0];
}

}  // namespace

UserLocale userLocale() {
  if (tOverride) return *tOverride;
  const std::lconv* lc = std::localeconv();
  UserLocale l;
  l.decimal = separatorOf(lc->decimal_point);
  if (l.decimal == 0) l.decimal = u'.';
  l.group = separatorOf(lc->thousands_sep);
  if (l.group == l.decimal) l.group = 0;
  return l;
}

void setUserLocale(const UserLocale& locale) { tOverride = locale; }

void resetUserLocale() { tOverride.reset(); }

ScopedUserLocale::ScopedUserLocale(const UserLocale& locale)
    : hadOverride_(tOverride.has_value()), previous_(tOverride.value_or(UserLocale{})) {
  tOverride = locale;
}

ScopedUserLocale::~ScopedUserLocale() {
  if (hadOverride_)
    tOverride = previous_;
  else
    tOverride.reset();
}

}  // namespace MorielCommuns14

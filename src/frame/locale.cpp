#include <morielcommuns14/locale.h>

#include <optional>

#include "platform/platform.h"

namespace MorielCommuns14 {

namespace {

thread_local std::optional<UserLocale> tOverride;

}  // namespace

UserLocale userLocale() {
  if (tOverride) return *tOverride;
  const platform::NumberSeparators s = platform::userNumberSeparators();
  UserLocale l;
  l.decimal = s.decimal != 0 ? s.decimal : u'.';
  l.group = s.group;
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

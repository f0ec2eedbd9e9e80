#include <morielcommuns14/locale.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/platform.h"

namespace MorielCommuns14 {

namespace {

thread_local std::optional<UserLocale> tOverride;

}  // namespace

UserLocale userLocale() {
  if (tOverride) return *tOverride;
  const platform::NumberSeparators s = platform::userNumberSeparators();
  const platform::DateConventions d = platform::userDateConventions();
  UserLocale l;
  l.decimal = s.decimal != 0 ? s.decimal : u'.';
  l.group = s.group;
  if (l.group == l.decimal) l.group = 0;
  l.dateOrder = d.order == 1 ? DateOrder::DayMonthYear : d.order == 2 ? DateOrder::YearMonthDay : DateOrder::MonthDayYear;
  l.dateSeparator = d.dateSeparator;
  l.timeSeparator = d.timeSeparator;
  l.clock12 = d.clock12;
  l.language = d.french ? Language::French : Language::English;
  std::copy(std::begin(d.currency), std::end(d.currency), std::begin(l.currency));
  l.currency[3] = 0;
  return l;
}

std::optional<UserLocale> namedLocale(std::string_view name) {
  if (name == "fr-FR") return UserLocale::french();
  if (name == "en-US") return UserLocale::english();
  return std::nullopt;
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

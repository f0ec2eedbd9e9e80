/*
 * Supplies the locale for the current thread: its override when one is set, otherwise one built
 * from the platform's settings at each call. setUserLocale sets a lasting override, and
 * ScopedUserLocale sets one that ends with the object.
 */
#include <morielcommuns14/locale.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/platform.h"

namespace MorielCommuns14 {

namespace {

// One thread-local block, constant-initialised: where thread-local storage is emulated (MinGW), each
// access is a call, and a late-bound call sets and restores the locale every time.
struct ThreadLocale {
  const UserLocale* override = nullptr;  // null: the process's locale
  UserLocale stored;                     // what setUserLocale set
};
thread_local ThreadLocale tLocale;

}  // namespace

UserLocale userLocale() {
  if (const UserLocale* o = tLocale.override) return *o;
  const platform::NumberSeparators s = platform::userNumberSeparators();
  const platform::DateConventions d = platform::userDateConventions();
  UserLocale l;
  l.decimal = s.decimal != 0 ? s.decimal : u'.';
  l.group = s.group;
  // One character cannot serve as both separators, so the decimal one wins and 0 means no
  // grouping.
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

// The match is exact, case included: "fr-fr" gives nullopt.
std::optional<UserLocale> namedLocale(std::string_view name) {
  if (name == "fr-FR") return UserLocale::french();
  if (name == "en-US") return UserLocale::english();
  return std::nullopt;
}

void setUserLocale(const UserLocale& locale) {
  ThreadLocale& t = tLocale;
  t.stored = locale;
  t.override = &t.stored;
}

void resetUserLocale() { tLocale.override = nullptr; }

// The override points into this object, and the thread's block is remembered for the destructor.
// The object must therefore end on the thread that created it, nested ones in reverse order.
ScopedUserLocale::ScopedUserLocale(const UserLocale& locale) : own_(locale), thread_(&tLocale) {
  auto& t = *static_cast<ThreadLocale*>(thread_);
  hadOverride_ = t.override != nullptr;
  if (hadOverride_) previous_ = *t.override;
  t.override = &own_;
}

ScopedUserLocale::~ScopedUserLocale() {
  auto& t = *static_cast<ThreadLocale*>(thread_);
  if (hadOverride_) {
    // The earlier locale comes back by value through stored, which also undoes a setUserLocale
    // made inside the scope.
    t.stored = previous_;
    t.override = &t.stored;
  } else {
    t.override = nullptr;
  }
}

}  // namespace MorielCommuns14

// The user's locale: the conventions through which numbers and dates become text and text becomes
// numbers and dates, as the platform's coercion reads and writes them.
#pragma once
#include <morielcommuns14/export.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace MorielCommuns14 {

// The order of day, month and year in the locale's short date.
enum class DateOrder : uint8_t { MonthDayYear, DayMonthYear, YearMonthDay };

// The language of month and day names in dates read from text.
enum class Language : uint8_t { English, French };

struct MC14_EXPORT UserLocale {
  char16_t decimal = u'.';
  char16_t group = u',';  // 0 when the locale has no grouping separator
  DateOrder dateOrder = DateOrder::MonthDayYear;
  char16_t dateSeparator = u'/';
  char16_t timeSeparator = u':';
  bool clock12 = true;                  // times written "h:mm:ss AM", else "HH:mm:ss"
  char16_t currency[4] = u"$";  // the currency symbol, up to three units; empty for none
  Language language = Language::English;

  std::u16string_view currencySymbol() const noexcept { return currency; }

  // The two locales the suite's users work in: French (France) and English (United States).
  static constexpr UserLocale french() noexcept {
    return {u',', u'\u202F', DateOrder::DayMonthYear, u'/', u':', false, u"\u20AC", Language::French};
  }
  static constexpr UserLocale english() noexcept { return {}; }
};

// The built-in locale of that name, "fr-FR" or "en-US"; nothing for another name.
MC14_EXPORT std::optional<UserLocale> namedLocale(std::string_view name);

// The locale in force on this thread: the override set by setUserLocale, or else the process's (the
// C library's current locale on POSIX, the user's default locale on Windows), read at each call.
MC14_EXPORT UserLocale userLocale();

// Override the locale for this thread only.
MC14_EXPORT void setUserLocale(const UserLocale& locale);

// Drop this thread's override and follow the process's locale again.
MC14_EXPORT void resetUserLocale();

// Sets a locale for a scope (tests, the host's per-request overrides) and restores the previous one.
class MC14_EXPORT ScopedUserLocale {
 public:
  explicit ScopedUserLocale(const UserLocale& locale);
  ~ScopedUserLocale();
  ScopedUserLocale(const ScopedUserLocale&) = delete;
  ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

 private:
  UserLocale own_;      // the locale in force while the scope lasts
  void* thread_;        // this thread's locale block, found once
  bool hadOverride_ = false;
  UserLocale previous_;
};

}  // namespace MorielCommuns14

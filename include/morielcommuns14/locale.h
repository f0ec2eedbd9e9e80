// The user's locale: the separators through which numbers become text and text becomes numbers.
#pragma once
#include <morielcommuns14/export.h>

namespace MorielCommuns14 {

struct MC14_EXPORT UserLocale {
  char16_t decimal = u'.';
  char16_t group = u',';  // 0 when the locale has no grouping separator
};

// The locale in force on this thread: the override set by setUserLocale, or else the separators of
// the process's current C locale (LC_NUMERIC), read at each call.
MC14_EXPORT UserLocale userLocale();

// Override the locale for this thread only.
MC14_EXPORT void setUserLocale(const UserLocale& locale);

// Drop this thread's override and follow the process's C locale again.
MC14_EXPORT void resetUserLocale();

// Sets a locale for a scope (tests, the host's per-request overrides) and restores the previous one.
class MC14_EXPORT ScopedUserLocale {
 public:
  explicit ScopedUserLocale(const UserLocale& locale);
  ~ScopedUserLocale();
  ScopedUserLocale(const ScopedUserLocale&) = delete;
  ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;

 private:
  bool hadOverride_;
  UserLocale previous_;
};

}  // namespace MorielCommuns14

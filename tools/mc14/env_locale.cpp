// The locale of the environment. Servers and containers often name a locale that is not generated
// (LANG=fr_FR.UTF-8 with only C installed): the C library then falls back to C silently, and the host
// would read "2,5" as text and write dates month first. The two locales of the suite's users are
// built in and stand in for a missing one; any other missing locale is told once.
#include "cli.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <morielcommuns14/locale.h>

namespace mc14 {
namespace {

using MorielCommuns14::UserLocale;

// The name the environment gives a category, as the C library reads it: LC_ALL, then the category's
// own variable, then LANG; an empty variable counts as unset.
std::string environmentName(const char* category) {
  for (const char* var : {"LC_ALL", category, "LANG"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && *v != '\0') return v;
  }
  return "C";
}

// "fr_FR", "fr_FR.UTF-8", "fr_FR@euro" and "fr-FR" are French (France); likewise English (United States).
std::optional<UserLocale> builtIn(std::string_view name) {
  auto names = [&](std::string_view language, std::string_view country) {
    if (name.size() < 5 || name.substr(0, 2) != language || (name[2] != '_' && name[2] != '-') ||
        name.substr(3, 2) != country)
      return false;
    return name.size() == 5 || name[5] == '.' || name[5] == '@';
  };
  if (names("fr", "FR")) return UserLocale::french();
  if (names("en", "US")) return UserLocale::english();
  return std::nullopt;
}

}  // namespace

std::string adoptEnvironmentLocale() {
  struct Category {
    int id;
    const char* variable;
    bool conventions;  // whether the runtime's conversions read it
  };
  const Category categories[] = {{LC_CTYPE, "LC_CTYPE", false},       {LC_COLLATE, "LC_COLLATE", false},
                                 {LC_MESSAGES, "LC_MESSAGES", false}, {LC_NUMERIC, "LC_NUMERIC", true},
                                 {LC_TIME, "LC_TIME", true},          {LC_MONETARY, "LC_MONETARY", true}};
  // Category by category: one missing locale must not take the others back to C with it.
  if (std::setlocale(LC_ALL, "") != nullptr) return {};
  std::vector<std::pair<int, std::string>> missing;  // categories left at C, with the name asked for
  for (const Category& c : categories) {
    if (std::setlocale(c.id, "") == nullptr && c.conventions) missing.emplace_back(c.id, environmentName(c.variable));
  }
  if (missing.empty()) return {};
  UserLocale mine = MorielCommuns14::userLocale();  // what the installed categories give
  std::vector<std::string> unknown;
  bool replaced = false;
  for (const auto& [id, name] : missing) {
    const std::optional<UserLocale> b = builtIn(name);
    if (!b) {
      bool told = false;
      for (const auto& u : unknown) told |= u == name;
      if (!told) unknown.push_back(name);
      continue;
    }
    replaced = true;
    if (id == LC_NUMERIC) {
      mine.decimal = b->decimal;
      mine.group = b->group;
    } else if (id == LC_TIME) {
      mine.dateOrder = b->dateOrder;
      mine.dateSeparator = b->dateSeparator;
      mine.timeSeparator = b->timeSeparator;
      mine.clock12 = b->clock12;
      mine.language = b->language;
    } else {
      for (int i = 0; i < 4; ++i) mine.currency[i] = b->currency[i];
    }
  }
  if (replaced) MorielCommuns14::setUserLocale(mine);
  if (unknown.empty()) return {};
  std::string names;
  for (const auto& u : unknown) names += (names.empty() ? "\"" : ", \"") + u + "\"";
  return "mc14: the locale " + names + " of the environment is not installed: numbers, dates and amounts " +
         "it governs follow the C conventions (a dot before decimals, dates month first); " +
         "`mc14 --locale fr-FR` or `--locale en-US` chooses the French or English (United States) ones";
}

}  // namespace mc14

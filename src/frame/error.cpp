/*
 * Turns Automation error numbers into exceptions that carry the number and a text. A number raised
 * alone gets its text from the table of known errors, while the two-argument constructor keeps the
 * caller's own description.
 */
#include <morielcommuns14/error.h>

namespace MorielCommuns14 {

namespace {

struct KnownError {
  int32_t number;
  std::string_view description;
};

constexpr KnownError kKnownErrors[] = {
#define MC14_KNOWN_ERROR(number, name, description) {number, description},
    MC14_AUTOMATION_ERRORS(MC14_KNOWN_ERROR)
#undef MC14_KNOWN_ERROR
};

}  // namespace

std::string_view standardDescription(int32_t number) {
  for (const KnownError& e : kKnownErrors)
    if (e.number == number) return e.description;
  // Reached for a number not in the table, so the lookup has a text for every number.
  return "Application-defined or object-defined error";
}

AutomationError::AutomationError(int32_t number)
    : std::runtime_error(std::string(standardDescription(number))), number_(number) {}

AutomationError::AutomationError(int32_t number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

void raise(int32_t number) { throw AutomationError(number); }

}  // namespace MorielCommuns14

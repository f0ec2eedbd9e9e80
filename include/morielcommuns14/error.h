// Automation errors: every failure reaches the caller as one exception type carrying the runtime's
// error number and its standard description.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace MorielCommuns14 {

// The runtime's error numbers used across the library.
namespace err {
inline constexpr int32_t InvalidProcedureCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t DllLoadError = 48;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t ObjectVariableNotSet = 91;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t CannotCreateObject = 429;
inline constexpr int32_t NoSuchMember = 438;
inline constexpr int32_t ArgumentNotOptional = 449;
inline constexpr int32_t WrongArgumentCount = 450;
inline constexpr int32_t EntryPointNotFound = 453;
inline constexpr int32_t DuplicateKey = 457;
}  // namespace err

// The runtime's standard description of an error number ("Application-defined or object-defined error"
// for a number it does not know).
MC14_EXPORT std::string_view standardDescription(int32_t number);

class MC14_EXPORT AutomationError : public std::runtime_error {
 public:
  explicit AutomationError(int32_t number);
  AutomationError(int32_t number, const std::string& description);
  int32_t number() const noexcept { return number_; }
  const char* description() const noexcept { return what(); }

 private:
  int32_t number_;
};

[[noreturn]] MC14_EXPORT void raise(int32_t number);

}  // namespace MorielCommuns14

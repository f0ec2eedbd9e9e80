// Automation errors: every failure reaches the caller as one exception type carrying the runtime's
// error number and its standard description.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace MorielCommuns14 {

// The runtime's error numbers used across the library, each with its name here and the runtime's
// standard description: X(number, name, description).
#define MC14_AUTOMATION_ERRORS(X)                                                                            \
  X(5, InvalidProcedureCall, "Invalid procedure call or argument")                                           \
  X(6, Overflow, "Overflow")                                                                                 \
  X(7, OutOfMemory, "Out of memory")                                                                         \
  X(9, SubscriptOutOfRange, "Subscript out of range")                                                        \
  X(11, DivisionByZero, "Division by zero")                                                                  \
  X(13, TypeMismatch, "Type mismatch")                                                                       \
  X(48, DllLoadError, "Error in loading DLL")                                                                \
  X(53, FileNotFound, "File not found")                                                                      \
  X(91, ObjectVariableNotSet, "Object variable or With block variable not set")                              \
  X(94, InvalidUseOfNull, "Invalid use of Null")                                                             \
  X(424, ObjectRequired, "Object required")                                                                  \
  X(429, CannotCreateObject, "ActiveX component can't create object")                                        \
  X(438, NoSuchMember, "Object doesn't support this property or method")                                     \
  X(449, ArgumentNotOptional, "Argument not optional")                                                       \
  X(450, WrongArgumentCount, "Wrong number of arguments or invalid property assignment")                     \
  X(453, EntryPointNotFound, "Specified DLL function not found")                                             \
  X(457, DuplicateKey, "This key is already associated with an element of this collection")

namespace err {
#define MC14_ERROR_NUMBER(number, name, description) inline constexpr int32_t name = number;
MC14_AUTOMATION_ERRORS(MC14_ERROR_NUMBER)
#undef MC14_ERROR_NUMBER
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

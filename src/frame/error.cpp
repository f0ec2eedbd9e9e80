#include <morielcommuns14/error.h>

namespace MorielCommuns14 {

std::string_view standardDescription(int32_t number) {
  switch (number) {
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 48: return "Error in loading DLL";
    case 53: return "File not found";
    case 91: return "Object variable or With block variable not set";
    case 94: return "Invalid use of Null";
    case 424: return "Object required";
    case 429: return "ActiveX component can't create object";
    case 438: return "Object doesn't support this property or method";
    case 449: return "Argument not optional";
    case 450: return "Wrong number of arguments or invalid property assignment";
    case 453: return "Specified DLL function not found";
    case 457: return "This key is already associated with an element of this collection";
    default: return "Application-defined or object-defined error";
  }
}

AutomationError::AutomationError(int32_t number)
    : std::runtime_error(std::string(standardDescription(number))), number_(number) {}

AutomationError::AutomationError(int32_t number, const std::string& description)
    : std::runtime_error(description), number_(number) {}

void raise(int32_t number) { throw AutomationError(number); }

}  // namespace MorielCommuns14

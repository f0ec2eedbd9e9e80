// Error numbers and the runtime's standard descriptions that clients show.
#include <gtest/gtest.h>

#include <string>

#include <morielcommuns14/error.h>

using namespace MorielCommuns14;

namespace {

TEST(AutomationErrors, CarryTheStandardDescriptionOfTheirNumber) {
  struct Case {
    int32_t number;
    const char* description;
  };
  // The last two cases pin the fallback: neither 1000 nor 0 has a text of its own, so both must
  // yield the general "Application-defined or object-defined error" and not an empty string.
  for (const Case& c : {Case{err::TypeMismatch, "Type mismatch"},
                        Case{err::NoSuchMember, "Object doesn't support this property or method"},
                        Case{err::WrongArgumentCount, "Wrong number of arguments or invalid property assignment"},
                        Case{err::DivisionByZero, "Division by zero"},
                        Case{err::DuplicateKey, "This key is already associated with an element of this collection"},
                        Case{1000, "Application-defined or object-defined error"},
                        Case{0, "Application-defined or object-defined error"}}) {
    EXPECT_EQ(c.description, standardDescription(c.number)) << c.number;
    // An error built from a bare number must fill in the same text. Wrapping the expected literal
    // in std::string makes this a comparison of contents, and the streamed number tells which case
    // failed.
    EXPECT_EQ(std::string(c.description), AutomationError(c.number).description()) << c.number;
  }
}

}  // namespace

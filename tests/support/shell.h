// Command lines for tests that run the built host through a shell: every path quoted, so that a checkout
// in a folder of any name ("Dév mc14 x") reaches the program as one argument.
#pragma once
#include <string>
#include <string_view>

namespace mc14test {

// One shell word holding `s` exactly.
inline std::string shellQuote(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

#ifdef MC14_BINARY_DIR
// The built host, as the first word of a command line.
inline std::string hostCommand() { return shellQuote(MC14_BINARY_DIR "/bin/mc14"); }
#endif

}  // namespace mc14test

// A whole file as text, for tests that compare what the library wrote with what they expect.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace mc14test {

// Text mode on purpose: the store tests write their fixtures through text streams too.
inline std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace mc14test

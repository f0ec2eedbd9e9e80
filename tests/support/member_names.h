// The table of names that late binding is asked for (tests/data/frame/member_names.tsv), which every face
// answers alike: the runtime, the host, Python and the Windows server.
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mc14test {

struct NameCase {
  std::string className;
  std::string name;     // UTF-8, as a client spells it
  bool found = false;   // false: error 438
  int32_t dispid = 0;
  std::string use;      // "rw" read and written, "r" read only (a Let is refused), "m" a method
};

// The table's rows; empty when the file cannot be read (a test then fails on the empty table).
inline std::vector<NameCase> readNameCases(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<NameCase> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    NameCase c;
    std::string dispid;
    std::getline(fields, c.className, '\t');
    std::getline(fields, c.name, '\t');
    std::getline(fields, dispid, '\t');
    std::getline(fields, c.use, '\t');
    c.found = dispid != "none";
    if (c.found) c.dispid = static_cast<int32_t>(std::stoul(dispid, nullptr, 16));
    out.push_back(c);
  }
  return out;
}

}  // namespace mc14test

// The host's verbs and demo sections. Each verb lives in a file of its own (verb_<name>.cpp) and
// registers itself with a static Verb object; `mc14 demo` runs the registered demo sections in order.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace mc14 {

struct VerbInfo {
  std::string name;     // "registry"
  std::string usage;    // "registry [--base] [--json]"
  std::string summary;  // one line for `mc14 --help`
  std::string help;     // the verb's own help text (`mc14 <verb> --help`)
  // Runs the verb with the arguments after its name; returns the exit status. An AutomationError that
  // escapes is printed as "error N: description" with exit status 2.
  std::function<int(const std::vector<std::string>& args)> run;
};

struct Verb {
  explicit Verb(VerbInfo info);
};

struct DemoSectionInfo {
  int order;          // sections run by increasing order: frame 0, constants 10, registry 20, etarif 30,
                      // merge and time 40, spelling 50
  std::string title;
  std::function<void(std::ostream& out)> run;
};

struct DemoSection {
  explicit DemoSection(DemoSectionInfo info);
};

const std::vector<VerbInfo>& verbs();
const std::vector<DemoSectionInfo>& demoSections();

}  // namespace mc14

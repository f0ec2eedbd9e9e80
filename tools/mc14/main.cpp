// mc14: the library's command-line host.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include <morielcommuns14/error.h>

#include "verbs.h"

namespace mc14 {

namespace {
std::vector<VerbInfo>& verbTable() {
  static std::vector<VerbInfo> v;
  return v;
}
std::vector<DemoSectionInfo>& demoTable() {
  static std::vector<DemoSectionInfo> v;
  return v;
}
}  // namespace

Verb::Verb(VerbInfo info) { verbTable().push_back(std::move(info)); }
DemoSection::DemoSection(DemoSectionInfo info) { demoTable().push_back(std::move(info)); }
const std::vector<VerbInfo>& verbs() { return verbTable(); }
const std::vector<DemoSectionInfo>& demoSections() { return demoTable(); }

}  // namespace mc14

namespace {

void printUsage(std::ostream& out) {
  out << "mc14: the host of the MorielCommuns14 library.\n\nUsage: mc14 <verb> [arguments]\n\nVerbs:\n";
  auto all = mc14::verbs();
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& v : all) {
    std::string u = "  " + v.usage;
    if (u.size() < 44) u.resize(44, ' ');
    else u += "\n" + std::string(44, ' ');
    out << u << v.summary << "\n";
  }
  out << "\n`mc14 <verb> --help` tells more about a verb.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Numbers become text through the user's locale, which the host takes from the environment.
  std::setlocale(LC_ALL, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printUsage(args.empty() ? std::cerr : std::cout);
    return args.empty() ? 2 : 0;
  }
  for (const auto& v : mc14::verbs()) {
    if (v.name != args[0]) continue;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const auto& a : rest)
      if (a == "--help" || a == "-h") {
        std::cout << "Usage: mc14 " << v.usage << "\n\n" << v.help << "\n";
        return 0;
      }
    try {
      return v.run(rest);
    } catch (const MorielCommuns14::AutomationError& e) {
      std::cerr << "mc14 " << v.name << ": error " << e.number() << ": " << e.description() << "\n";
      return 2;
    } catch (const std::exception& e) {
      std::cerr << "mc14 " << v.name << ": " << e.what() << "\n";
      return 2;
    }
  }
  std::cerr << "mc14: unknown verb \"" << args[0] << "\"\n\n";
  printUsage(std::cerr);
  return 2;
}

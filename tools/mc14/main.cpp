// mc14: the library's command-line host.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>

#include "cli.h"
#include "verbs.h"

namespace mc14 {

namespace {
// The static inside the function is created at the first call. A Verb defined as a global in
// another source file can therefore register before main starts, in whatever order the globals are
// set up. The demo table below works the same way.
std::vector<VerbInfo>& verbTable() {
  static std::vector<VerbInfo> v;
  return v;
}
std::vector<DemoSectionInfo>& demoTable() {
  static std::vector<DemoSectionInfo> v;
  return v;
}
}  // namespace

// Constructing the object is the registration, and there is no way back out of the table. verbs()
// gives out the live vector, so a Verb must not be created while someone is iterating over it.
Verb::Verb(VerbInfo info) { verbTable().push_back(std::move(info)); }
DemoSection::DemoSection(DemoSectionInfo info) { demoTable().push_back(std::move(info)); }
const std::vector<VerbInfo>& verbs() { return verbTable(); }
const std::vector<DemoSectionInfo>& demoSections() { return demoTable(); }

}  // namespace mc14

namespace {

void printUsage(std::ostream& out) {
  out << "mc14: the host of the MorielCommuns14 library.\n\nUsage: mc14 [--locale fr-FR|en-US] <verb> [arguments]\n\n"
         "--locale reads and writes numbers and dates as the French or the English (United States) locale\n"
         "does, whatever the environment's.\n\nVerbs:\n";
  // A copy, because the table itself is const here and stays in registration order.
  auto all = mc14::verbs();
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& v : all) {
    std::string u = "  " + v.usage;
    // Summaries start at column 44. A usage that reaches it with its two-blank indent, so 42
    // characters or more, gets a line to itself and the summary goes below.
    if (u.size() < 44) u.resize(44, ' ');
    else u += "\n" + std::string(44, ' ');
    out << u << v.summary << "\n";
  }
  out << "\n`mc14 <verb> --help` tells more about a verb, `mc14 --version` its version.\n";
}

// Every failure reaches the user in one shape: "mc14 <verb>: error <n>: <description>".
int fail(const std::string& verb, int32_t number, const std::string& description) {
  std::cerr << "mc14" << (verb.empty() ? "" : " " + verb) << ": error " << number << ": " << description << "\n";
  return mc14::kExitError;
}

// Reads errno, so call it straight after the failed flush, before anything else can change it.
int writeFailed(const std::string& verb) {
  return fail(verb, mc14::kDeviceIoError,
              std::string("Device I/O error: cannot write the standard output: ") + std::strerror(errno));
}

// The handlers go from specific to general, since the JSON and memory exceptions are also
// std::exception and would otherwise lose their own numbers. Output is flushed after a failure
// too; if that fails as well, a second error line follows and its status is the one returned.
int runVerb(const mc14::VerbInfo& v, const std::vector<std::string>& rest) {
  int status = 0;
  try {
    status = v.run(rest);
  } catch (const MorielCommuns14::AutomationError& e) {
    status = fail(v.name, e.number(), e.description());
  } catch (const nlohmann::json::exception& e) {
    status = fail(v.name, MorielCommuns14::err::TypeMismatch, std::string("not the expected JSON: ") + e.what());
  } catch (const std::bad_alloc&) {
    status = fail(v.name, 7, "Out of memory");
  } catch (const std::exception& e) {
    status = fail(v.name, MorielCommuns14::err::InvalidProcedureCall, e.what());
  }
  // An answer that did not reach its reader is no answer: a full disk or a closed pipe is an error.
  return mc14::flushOutput() ? status : writeFailed(v.name);
}

}  // namespace

int main(int argc, char** argv) {
  // Numbers become text through the user's locale, which the host takes from the environment.
  const std::string localeNotice = mc14::adoptEnvironmentLocale();
  // A reader that goes away makes the next write fail with EPIPE, reported like any failed write.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  // Recognised only as the first argument; after the verb it is passed on to the verb.
  if (!args.empty() && args[0] == "--locale") {
    const std::optional<MorielCommuns14::UserLocale> locale = args.size() > 1 ? MorielCommuns14::namedLocale(args[1]) : std::nullopt;
    if (!locale)
      return fail("", MorielCommuns14::err::InvalidProcedureCall,
                  "--locale takes fr-FR or en-US" + (args.size() > 1 ? ", not \"" + args[1] + "\"" : std::string()));
    MorielCommuns14::setUserLocale(*locale);
    // Takes out the option and its value, so that args[0] is the verb from here on. A locale was
    // found, so both elements exist.
    args.erase(args.begin(), args.begin() + 2);
  } else if (!localeNotice.empty()) {
    // Told only without --locale, which settles the conventions itself. It goes to the error
    // stream so as not to mix with a verb's answer.
    std::cerr << localeNotice << "\n";
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    if (args.size() > 1)
      return fail("", MorielCommuns14::err::InvalidProcedureCall,
                  "unexpected argument \"" + args[1] + "\" after " + args[0] + " (`mc14 <verb> --help` tells about a verb)");
    // Help that was asked for is an answer, on standard output with status kExitOk. A call without
    // arguments is a mistake: same text, but on the error stream and with kExitError.
    printUsage(args.empty() ? std::cerr : std::cout);
    if (!args.empty() && !mc14::flushOutput()) return writeFailed("");
    return args.empty() ? mc14::kExitError : mc14::kExitOk;
  }
  if (args[0] == "--version") {
    if (args.size() > 1)
      return fail("", MorielCommuns14::err::InvalidProcedureCall, "unexpected argument \"" + args[1] + "\" after --version");
    std::cout << "mc14 (MorielCommuns14) " << MC14_VERSION << "\n";
    if (!mc14::flushOutput()) return writeFailed("");
    return mc14::kExitOk;
  }
  for (const auto& v : mc14::verbs()) {
    if (v.name != args[0]) continue;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Looked for among all of the verb's arguments, so `mc14 <verb> x -h` shows the help and does
    // not run the verb.
    for (const auto& a : rest)
      if (a == "--help" || a == "-h") {
        std::cout << "Usage: mc14 " << v.usage << "\n\n" << v.help << "\n";
        if (!mc14::flushOutput()) return writeFailed(v.name);
        return mc14::kExitOk;
      }
    return runVerb(v, rest);
  }
  fail("", MorielCommuns14::err::InvalidProcedureCall, "unknown verb \"" + args[0] + "\"");
  std::cerr << "\n";
  printUsage(std::cerr);
  return mc14::kExitError;
}

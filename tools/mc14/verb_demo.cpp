// `mc14 demo`: a tour of what the library holds, one section per subsystem.
#include <algorithm>
#include <iostream>

#include "cli.h"
#include "verbs.h"

namespace {

const mc14::Verb demo({"demo", "demo", "show what the library holds, subsystem by subsystem",
                       "Runs a short tour of the library: the class catalogue, constant sets, the document-type\n"
                       "registry, e-tariff ordering, the document merge and time functions, and spelling.",
                       [](const std::vector<std::string>& args) {
                         if (!args.empty()) mc14::usageError("demo", "unexpected argument \"" + args[0] + "\"");
                         // A local list of sections, so that sorting it does not depend on the
                         // order in which demoSections returned them.
                         auto sections = mc14::demoSections();
                         // A stable sort: sections with equal `order` keep the sequence
                         // demoSections gave them, so the tour does not shuffle ties.
                         std::stable_sort(sections.begin(), sections.end(),
                                          [](const auto& a, const auto& b) { return a.order < b.order; });
                         // Each section writes its own body to the stream; the title line and the
                         // blank line after it are added here, so a section should not print them
                         // itself.
                         for (const auto& s : sections) {
                           std::cout << "== " << s.title << " ==\n";
                           s.run(std::cout);
                           std::cout << "\n";
                         }
                         return 0;
                       }});

}  // namespace

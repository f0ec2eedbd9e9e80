// `mc14 merge`: carries one piece's external-document list into another's and prints the result.
#include <iostream>
#include <string>

#include <pugixml.hpp>

#include <morielcommuns14/DocFich.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "cli.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;

constexpr const char* kUsage = "merge ORIGIN DEST --type T --code C [--prov P]";

// Why the merge left DEST as it was, for a person: the first text that does not parse is named with the
// place of its fault; otherwise the refusal is one of the merge's other rules.
std::string refusalReason(const std::string& originName, const std::string& origin, const std::string& destName,
                          const std::string& dest) {
  // An empty origin is tested first because it is a case of nothing to do, not a parse fault.
  if (origin.empty()) return originName + " is empty: nothing to merge";
  // Origin comes before destination, so when both are malformed the origin is the one named.
  for (const auto& [name, text] : {std::pair{originName, origin}, std::pair{destName, dest}}) {
    // Only the destination can be empty at this point. That is a valid empty list, yet the parser
    // would report it as having no document element.
    if (text.empty()) continue;
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    // A document-type fault is not reported as malformed XML; it passes on to the general message.
    // The offset is a byte position in the UTF-8 text, not a character or line number.
    if (!r && r.status != pugi::status_bad_doctype)
      return name + " is not well-formed XML: " + r.description() + " at byte " + std::to_string(r.offset);
  }
  return "the merge refused the texts: a list lacking its documents/donnees elements, a repeated attribute, an "
         "entity reference, more than 32767 entries in " + originName +
         ", or a --type, --code or --prov value that XML cannot carry";
}

// Checks the options, then the encoding, then merges. The result is judged by comparing the
// destination before and after, which also decides the exit status.
int run(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  std::string type, code;
  String prov = u"Document";
  // Flags, not tests for empty text, record that an option was given: --type \"\" passes the check
  // below, while a missing --type is refused.
  bool haveType = false, haveCode = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--type" || a == "--code" || a == "--prov") {
      if (i + 1 == args.size()) mc14::usageError(kUsage, a + " needs a value");
      // Takes the next argument as the value whatever it looks like, so --code -5 gives the code
      // \"-5\" and not an unknown option. A repeated option keeps its last value.
      const std::string& v = args[++i];
      if (a == "--type") type = v, haveType = true;
      else if (a == "--code") code = v, haveCode = true;
      else prov = fromUtf8(v);
    } else if (a.size() > 1 && a[0] == '-') {
      mc14::usageError(kUsage, "unknown option \"" + a + "\"");
    } else if (files.size() == 2) {
      mc14::usageError(kUsage, "unexpected argument \"" + a + "\"");
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) mc14::usageError(kUsage, files.empty() ? "ORIGIN and DEST are missing" : "DEST is missing");
  if (!haveType) mc14::usageError(kUsage, "--type is missing");
  if (!haveCode) mc14::usageError(kUsage, "--code is missing");
  // Standard input can be read through only once, so it cannot supply both texts.
  if (files[0] == "-" && files[1] == "-") mc14::usageError(kUsage, "only one of ORIGIN and DEST can be \"-\"");

  const std::string originBytes = mc14::readUtf8Input(files[0]);
  const std::string destBytes = mc14::readUtf8Input(files[1]);
  // A byte that is not UTF-8 would reach the merged text as a replacement character: refused instead.
  for (const auto& [name, bytes] : {std::pair{files[0], &originBytes}, std::pair{files[1], &destBytes}})
    if (const size_t bad = mc14::firstBadUtf8(*bytes); bad != std::string::npos)
      throw AutomationError(err::TypeMismatch, "Type mismatch: " + (name == "-" ? std::string("<stdin>") : name) +
                                                   " is not UTF-8 text (byte " + std::to_string(bad) + ")");
  const String origin = fromUtf8(originBytes);
  String dest = fromUtf8(destBytes);
  // FusionneDocExt changes dest in place, and its outcome is read from that alone, so a copy has
  // to be taken before the call.
  const String before = dest;
  DocFich().FusionneDocExt(origin, dest, fromUtf8(type), fromUtf8(code), prov);
  // Printed whether or not the merge took place, so a pipeline receives a destination text in both
  // cases; the exit status tells them apart.
  std::cout << toUtf8(dest) << "\n";
  if (dest != before) return mc14::kExitOk;
  // The reason is worked out from the original bytes, so that the byte offset it may report
  // matches the input file.
  std::cerr << "mc14 merge: " << refusalReason(files[0], originBytes, files[1], destBytes)
            << "; the destination is unchanged\n";
  return mc14::kExitNo;
}

const mc14::Verb merge({"merge", kUsage, "merge one piece's external-document list into another's",
                        "Reads ORIGIN and DEST, two external-document lists (UTF-8 XML texts; an empty DEST is an\n"
                        "empty list; either one may be \"-\" for standard input), carries the entries of ORIGIN's\n"
                        "first `donnees` element into a new folder \"P n°C\" at the end of DEST's list, with its\n"
                        "origin (type T, code C), and prints the merged DEST. P defaults to \"Document\".\n"
                        "Exit status 0 when merged. When there is nothing to merge (an empty ORIGIN) or the merge\n"
                        "refuses the texts (not well-formed, a list lacking, over 32767 entries), DEST is printed\n"
                        "unchanged, the reason goes to standard error and the exit status is 1. A file that cannot\n"
                        "be read, a bad option or an output that cannot be written is exit status 2.",
                        run});

}  // namespace

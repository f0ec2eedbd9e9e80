// `mc14 merge`: carries one piece's external-document list into another's and prints the result.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <morielcommuns14/DocFich.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "verbs.h"

namespace {

using namespace MorielCommuns14;

// A UTF-8 file's text; a byte-order mark is not part of it.
String readUtf8File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AutomationError(err::FileNotFound, "File not found: " + path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  return fromUtf8(bytes);
}

int run(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  std::string type, code;
  String prov = u"Document";
  bool haveType = false, haveCode = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--type" || a == "--code" || a == "--prov") {
      if (i + 1 == args.size()) throw AutomationError(err::InvalidProcedureCall, a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--type") type = v, haveType = true;
      else if (a == "--code") code = v, haveCode = true;
      else prov = fromUtf8(v);
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2 || !haveType || !haveCode)
    throw AutomationError(err::InvalidProcedureCall, "usage: mc14 merge ORIGIN DEST --type T --code C [--prov P]");

  const String origin = readUtf8File(files[0]);
  String dest = readUtf8File(files[1]);
  const String before = dest;
  DocFich().FusionneDocExt(origin, dest, fromUtf8(type), fromUtf8(code), prov);
  std::cout << toUtf8(dest) << "\n";
  if (dest == before) std::cerr << "mc14: the destination is unchanged\n";
  return 0;
}

const mc14::Verb merge({"merge", "merge ORIGIN DEST --type T --code C [--prov P]",
                        "merge one piece's external-document list into another's",
                        "Reads ORIGIN and DEST, two external-document lists (UTF-8 XML texts; an empty DEST is an\n"
                        "empty list), carries the entries of ORIGIN's first `donnees` element into a new folder\n"
                        "\"P n°C\" at the end of DEST's list, with its origin (type T, code C), and prints the merged\n"
                        "DEST. P defaults to \"Document\". A text that is not well-formed, or that lacks its list,\n"
                        "leaves DEST as it was: it is printed unchanged and a note goes to standard error.",
                        run});

}  // namespace

// The type description is what generated servers and bindings are built from: any change to it must be a
// deliberate one, checked in beside the code that makes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/shell.h"

namespace {

std::string run(const std::string& args) {
  const std::string cmd = mc14test::hostCommand() + " " + args;
  FILE* p = popen(cmd.c_str(), "r");
  EXPECT_NE(nullptr, p);
  std::string out;
  if (!p) return out;
  char buf[65536];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_EQ(0, pclose(p)) << cmd;
  return out;
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Line number and both lines at the first difference, so a failure shows what moved.
std::string firstDifference(const std::string& want, const std::string& got) {
  size_t i = 0, line = 1, start = 0;
  for (; i < want.size() && i < got.size() && want[i] == got[i]; ++i)
    if (want[i] == '\n') ++line, start = i + 1;
  auto lineAt = [&](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
  return "first difference on line " + std::to_string(line) + "\n  checked in: " + lineAt(want) +
         "\n  written:    " + lineAt(got);
}

TEST(TypeLibraryGolden, OutputMatchesTheCheckedInDescription) {
  struct Case {
    const char* option;
    const char* file;
  };
  for (const Case& c : {Case{"--json", "typelib.json"}, Case{"--idl", "typelib.idl"}}) {
    const std::string path = std::string(MC14_TEST_DATA) + "/frame/" + c.file;
    const std::string want = slurp(path);
    ASSERT_FALSE(want.empty()) << path;
    const std::string got = run(std::string("typelib ") + c.option);
    EXPECT_TRUE(want == got) << "`mc14 typelib " << c.option << "` no longer writes " << path << ": "
                             << firstDifference(want, got)
                             << "\nIf the change is deliberate, regenerate it from the source folder with\n"
                                "  cmake --build build --target mc14 && build/bin/mc14 typelib "
                             << c.option << " > tests/data/frame/" << c.file;
  }
}

}  // namespace

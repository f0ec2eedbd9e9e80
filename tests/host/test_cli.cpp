// The host's command-line conventions, run as a shell user runs them: one message shape, exit statuses
// 0 / 1 / 2, extra arguments refused, "-" for standard input, output that cannot be written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/shell.h"

namespace {

namespace fs = std::filesystem;

// What one shell run left behind: the exit status, or -1 where system() reports no normal exit,
// and the complete bytes of both output streams.
struct Outcome {
  int status;
  std::string out, err;
};

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened yields an
// empty string rather than a failure, so an expected "" does not tell an empty file from an absent
// one.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch folder per test process (ctest runs tests side by side), removed at the end.
class Cli : public ::testing::Test {
 protected:
  // The process id keeps parallel test processes apart. Tests within one process reuse the same
  // path, so each relies on TearDown having removed what the previous one wrote.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("mc14_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the content unchanged into the scratch folder. The temporary stream closes at the end
  // of its statement, so the file is complete before a command reads it. Command lines can use the
  // bare name, because sh() changes to this folder first.
  std::string file(const std::string& name, const std::string& content) {
    const std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

  // Runs a shell command line in which the command mc14 is the built host (a shell function, so that
  // "mc14" in a path or an argument stays as written); `env` goes before it.
  Outcome sh(const std::string& line, const std::string& env = "") {
    // These fixed names share the folder with the test's own files, so no test may name a file
    // out, err or cmd.sh. Each run overwrites the previous capture, which is why sh() returns the
    // texts by value.
    const std::string out = (dir_ / "out").string(), err = (dir_ / "err").string();
    const std::string script = (dir_ / "cmd.sh").string();
    // With pipefail, a pipeline reports its rightmost failing command. Without it, "mc14 ... |
    // head" would give head's 0 and hide the host's 2. The quoted "$@" passes arguments on with
    // their spaces intact, and as the tested line comes last, its status becomes the script's.
    std::ofstream(script) << "set -o pipefail\nmc14() { " << mc14test::hostCommand() << " \"$@\"; }\n" << line << "\n";
    // `env` stands directly before bash, so its assignments apply to the script and what it
    // starts. Input comes from /dev/null, so a command that reads standard input without a pipe
    // sees its end at once instead of waiting on a terminal.
    const std::string full = "cd " + mc14test::shellQuote(dir_.string()) + " && " + env + " bash " + mc14test::shellQuote(script) +
                             " >" + mc14test::shellQuote(out) + " 2>" + mc14test::shellQuote(err) + " </dev/null";
    const int raw = std::system(full.c_str());
    // system() returns a wait status, not an exit code, so it has to be decoded. A host killed by
    // a signal inside the script normally shows as 128 plus the signal number, for bash turns it
    // into an ordinary exit status.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }

  fs::path dir_;
};

// The verb is optional: "mc14: error 5: ..." and "mc14 get: error 438: ..." both match. The anchor
// refuses output ahead of the message, and the final \n requires the line to be ended.
const std::regex kMessageShape(R"(^mc14( [a-z]+)?: error [0-9]+: .+\n)");

// A merge origin with many entries: its merged text is far larger than a pipe holds.
std::string bigOrigin() {
  // Each entry takes 35 to 38 bytes, so 3000 of them come to about 113 KB, against the 64 KiB that
  // a Linux pipe holds by default.
  std::string s = "<documents><donnees>";
  for (int i = 0; i < 3000; ++i) s += "<doc name=\"piece jointe numero " + std::to_string(i) + "\"/>";
  return s + "</donnees></documents>";
}

TEST_F(Cli, BadCommandLinesGiveOneMessageShapeAndStatusTwo) {
  // Valid JSON of the wrong form, for the request that must be refused with error 13. It also
  // serves as an existing file where the fault lies in another argument or in the input.
  file("order.json", R"({"code": 5})");
  fs::create_directory(dir_ / "adir");
  // Byte positions in the messages count from 0. In the merge case, "<documents><donnees><doc
  // n=\"" is 11 + 9 + 8 = 28 bytes, so the stray \xe9 is byte 28; after "caf" it is byte 3. The
  // doubled backslashes leave the escapes for the shell's printf to turn into bytes.
  struct Case {
    std::string line;
    std::string message;  // a part of the message that names what is at fault
  } cases[] = {
      {"mc14 nope", "mc14: error 5: unknown verb \"nope\""},
      {"mc14 --version extra", "mc14: error 5: unexpected argument \"extra\""},
      {"mc14 demo extra", "mc14 demo: error 5: unexpected argument \"extra\""},
      {"mc14 get", "mc14 get: error 5: Class.Member is missing"},
      {"mc14 get Preferences.P_Nope", "mc14 get: error 438: Object doesn't support this property or method: Preferences has no member \"P_Nope\""},
      {"mc14 call MORIEL.Nope 1", "error 438: Object doesn't support this property or method: MORIEL has no member \"Nope\""},
      {"mc14 get Nope.X", "mc14 get: error 429: "},
      {"mc14 get Preferences", "mc14 get: error 5: expected Class.Member"},
      {"mc14 typelib --json extra", "mc14 typelib: error 5: unexpected argument \"extra\""},
      {"mc14 typelib --xml", "mc14 typelib: error 5: unknown option \"--xml\""},
      {"mc14 registry --bogus", "mc14 registry: error 5: unknown option \"--bogus\""},
      {"mc14 registry extra", "mc14 registry: error 5: unexpected argument \"extra\""},
      {"mc14 register", "mc14 register: error 5: the registry store file is missing"},
      {"mc14 register store.txt --unregister extra", "mc14 register: error 5: unexpected argument \"extra\""},
      {"mc14 time unix", "mc14 time: error 5: DATE is missing"},
      {"mc14 time unix 2020-01-01 extra", "mc14 time: error 5: unexpected argument \"extra\""},
      {"mc14 time unix nodate", "mc14 time: error 13: not a date: nodate"},
      {"mc14 merge a.xml b.xml --type T", "mc14 merge: error 5: --code is missing"},
      {"mc14 merge a.xml b.xml c.xml --type T --code C", "mc14 merge: error 5: unexpected argument \"c.xml\""},
      {"mc14 merge - - --type T --code C", "mc14 merge: error 5: only one of ORIGIN and DEST"},
      {"mc14 merge missing.xml b.xml --type T --code C", "mc14 merge: error 53: File not found: missing.xml"},
      {"printf '<documents><donnees><doc n=\"\\xe9\"/></donnees></documents>' | mc14 merge - order.json --type T --code C",
       "mc14 merge: error 13: Type mismatch: <stdin> is not UTF-8 text (byte 28)"},
      {"mc14 etarif", "mc14 etarif: error 5: request or answer is missing"},
      {"mc14 etarif answer --ansi", "mc14 etarif: error 5: FILE is missing"},
      {"mc14 etarif answer a b", "mc14 etarif: error 5: unexpected argument \"b\""},
      {"mc14 etarif answer adir", "mc14 etarif: error 75: Path/File access error: adir is a directory"},
      {"mc14 etarif request adir", "mc14 etarif: error 75: Path/File access error: adir is a directory"},
      {"mc14 etarif request order.json", "mc14 etarif: error 13: not the expected JSON"},
      {"mc14 spell", "mc14 spell: error 5: FILE is missing"},
      {"mc14 spell a.txt b.txt", "mc14 spell: error 5: unexpected argument \"b.txt\""},
      {"mc14 spell -x a.txt", "mc14 spell: error 5: unknown option \"-x\""},
      {"mc14 spell --dict", "mc14 spell: error 5: --dict needs a value"},
      {"mc14 spell missing.txt", "mc14 spell: error 53: File not found: missing.txt"},
      {"mc14 spell adir", "mc14 spell: error 75: Path/File access error: adir is a directory"},
      {"mc14 spell --dict nosuchname order.json", "mc14 spell: error 53: File not found: no dictionary named \"nosuchname\""},
      {"mc14 spell --dict ./nosuch order.json", "mc14 spell: error 53: File not found: the dictionary ./nosuch"},
      {"printf 'caf\\xe9\\n' | mc14 spell -l -", "mc14 spell: error 13: Type mismatch: <stdin> is not UTF-8 text (byte 3)"},
      {"printf '\\xed\\xa0\\x80' | mc14 spell -l -", "mc14 spell: error 13: Type mismatch: <stdin> is not UTF-8 text (byte 0)"},
      {"printf '\\xff\\xfe' | mc14 spell -l -", "is not UTF-8 text (byte 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome r = sh(c.line);
    EXPECT_EQ(2, r.status);
    EXPECT_TRUE(std::regex_search(r.err, kMessageShape)) << r.err;
    // The expected text may be a fragment, so it is searched for anywhere; the shape check above
    // is what pins the start of the message.
    EXPECT_NE(std::string::npos, r.err.find(c.message)) << r.err;
  }
}

TEST_F(Cli, VersionHelpAndTheDocumentedExampleSucceed) {
  const Outcome version = sh("mc14 --version");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("mc14 (MorielCommuns14) 14.0.0\n", version.out);
  const Outcome help = sh("mc14 get --help");
  EXPECT_EQ(0, help.status);
  // The member that the help shows exists.
  const std::smatch m = [&] {
    // The match holds iterators into help.out, not copies of the text, so `help` must outlive `m`.
    // Searching a temporary string here would leave them dangling.
    std::smatch found;
    std::regex_search(help.out, found, std::regex("`mc14 get ([A-Za-z_.]+)`"));
    return found;
  }();
  // An assertion rather than an expectation: without a match, m[1] is empty and the next command
  // would run "mc14 get" with no member.
  ASSERT_FALSE(m.empty()) << help.out;
  const Outcome example = sh("mc14 get " + m[1].str());
  EXPECT_EQ(0, example.status) << example.err;
  EXPECT_EQ("", example.err);
}

TEST_F(Cli, MergeTellsMergedFromRefusedAndReadsStandardInput) {
  const std::string dest = file("dest.xml", "<documents><donnees/></documents>");
  file("origin.xml", "<documents><donnees><doc/></donnees></documents>");
  file("empty.xml", "");
  // The three refusals differ in cause: an origin with no text, one whose <doc> is never closed,
  // and one that is well-formed but lacks the documents/donnees list. The last passes the parser
  // and is turned down by the merge itself, hence its different message.
  file("broken.xml", "<documents><donnees><doc></donnees>");
  file("nolist.xml", "<other/>");
  struct Case {
    std::string line;
    int status;
    std::string err;  // empty: nothing on standard error
  } cases[] = {
      {"mc14 merge origin.xml dest.xml --type 1 --code D1", 0, ""},
      {"cat origin.xml | mc14 merge - dest.xml --type 1 --code D1", 0, ""},
      {"cat dest.xml | mc14 merge origin.xml - --type 1 --code D1", 0, ""},
      {"mc14 merge empty.xml dest.xml --type 1 --code D1", 1, "empty.xml is empty: nothing to merge"},
      {"mc14 merge broken.xml dest.xml --type 1 --code D1", 1, "broken.xml is not well-formed XML"},
      {"mc14 merge origin.xml broken.xml --type 1 --code D1", 1, "broken.xml is not well-formed XML"},
      {"mc14 merge nolist.xml dest.xml --type 1 --code D1", 1, "the merge refused the texts"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome r = sh(c.line);
    EXPECT_EQ(c.status, r.status) << r.err;
    // An empty `err` marks a successful case: the merged text, with an OrigineTrf element carrying
    // the values of --type and --code, must be on standard output. A refusal must give both its
    // cause and the assurance about the destination.
    if (c.err.empty()) {
      EXPECT_EQ("", r.err);
      EXPECT_NE(std::string::npos, r.out.find("<OrigineTrf Type=\"1\" Code=\"D1\""));
    } else {
      EXPECT_NE(std::string::npos, r.err.find(c.err)) << r.err;
      EXPECT_NE(std::string::npos, r.err.find("the destination is unchanged")) << r.err;
    }
  }
}

// `mc14 register` prints the entries it writes, which are the store's whole content where it started empty,
// the versioned identifier among them; unregistering prints the same and empties the store.
TEST_F(Cli, RegisterShowsWhatItWrites) {
  // The scratch folder is new, so the store does not exist yet and registering has to create it.
  const Outcome reg = sh("mc14 register store.txt");
  ASSERT_EQ(0, reg.status) << reg.err;
  const std::string header = "registered in store.txt:\n";
  // rfind with position 0 can match only at the start, so this tests for a prefix. It must hold
  // before the header's length is cut off below.
  ASSERT_EQ(0u, reg.out.rfind(header, 0)) << reg.out;
  // Kept before unregistering, which empties the store; the later comparison needs the original
  // entries in their original order.
  const std::string written = slurp((dir_ / "store.txt").string());
  EXPECT_EQ(written, reg.out.substr(header.size()));
  EXPECT_NE(std::string::npos, written.find("HKCR\\MorielCommuns14.Preferences.1\\CLSID\t{")) << written;
  EXPECT_NE(std::string::npos, written.find("HKCR\\MorielCommuns14.Preferences\\CurVer\tMorielCommuns14.Preferences.1\n"));
  const Outcome unreg = sh("mc14 register store.txt --unregister");
  ASSERT_EQ(0, unreg.status) << unreg.err;
  EXPECT_EQ("unregistered from store.txt:\n" + written, unreg.out);
  EXPECT_EQ("", slurp((dir_ / "store.txt").string()));
}

// The locale of the environment, by the C library's precedence (LC_ALL, the category's own variable, LANG),
// on a machine that may lack the locale it names: French and English (United States) are built in, any
// other missing one leaves the C conventions and says so once. Each case: a number and a date written as
// text, and what standard error holds.
TEST_F(Cli, TakesTheEnvironmentsLocaleEvenWhereItIsNotInstalled) {
  // One request per line, answered in the same order. Date 45657 is 31 December 2024, counted in
  // days from 30 December 1899; as 31 cannot be a month, the text shows plainly whether day or
  // month comes first.
  file("convert.jsonl", R"({"op":"convert","value":2.5,"vt":"String"})"
                        "\n"
                        R"({"op":"convert","value":{"vt":"Date","v":45657},"vt":"String"})"
                        "\n");
  // Number and date are resolved separately: French LANG with a missing LC_TIME still writes "2,5"
  // but falls back to "12/31/2024", with a notice. With --locale, the missing LANG is not even
  // mentioned.
  struct Case {
    std::string env, options;
    std::string number, date;
    bool notice;
  } cases[] = {
      {"LANG=fr_FR.UTF-8", "", "2,5", "31/12/2024", false},
      {"LANG=fr-FR", "", "2,5", "31/12/2024", false},
      {"LANG=fr_FR@euro", "", "2,5", "31/12/2024", false},
      {"LANG=en_US.UTF-8", "", "2.5", "12/31/2024", false},
      {"LANG=fr_FR.UTF-8 LC_ALL=en_US.UTF-8", "", "2.5", "12/31/2024", false},
      {"LANG=fr_FR.UTF-8 LC_ALL=", "", "2,5", "31/12/2024", false},  // an empty variable is no variable
      {"LANG=en_US.UTF-8 LC_NUMERIC=fr_FR.UTF-8", "", "2,5", "12/31/2024", false},
      {"LANG=fr_FR.UTF-8 LC_TIME=en_US.UTF-8", "", "2,5", "12/31/2024", false},
      {"LANG=zz_ZZ.UTF-8", "", "2.5", "12/31/2024", true},
      {"LANG=zz_ZZ.UTF-8", "--locale fr-FR", "2,5", "31/12/2024", false},
      {"LANG=fr_FR.UTF-8 LC_TIME=zz_ZZ.UTF-8", "", "2,5", "12/31/2024", true},
  };
  // Clears what the test inherits, since a leftover LC_ALL would override each case's settings.
  // The case's own assignments follow as further arguments of the same env command, which is also
  // why the host is named directly: env cannot run a shell function.
  const std::string clear = "env -u LC_ALL -u LC_NUMERIC -u LC_TIME -u LC_MONETARY -u LANG ";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env + " " + c.options);
    // The variables reach the host only: bash itself would warn of a locale it cannot set.
    const Outcome o = sh(clear + c.env + " " + mc14test::hostCommand() + " " + c.options + " rpc < convert.jsonl");
    // Stops before the parsing below, which would throw on the empty output of a failed run.
    ASSERT_EQ(0, o.status) << o.err;
    std::istringstream lines(o.out);
    std::string number, date;
    std::getline(lines, number);
    std::getline(lines, date);
    EXPECT_EQ(c.number, nlohmann::json::parse(number)["ok"]["v"]);
    EXPECT_EQ(c.date, nlohmann::json::parse(date)["ok"]["v"]);
    if (!c.notice) {
      EXPECT_EQ("", o.err);
      continue;
    }
    // One line, naming the locale and the conventions in force instead.
    EXPECT_EQ(1, std::count(o.err.begin(), o.err.end(), '\n')) << o.err;
    EXPECT_NE(std::string::npos, o.err.find("\"zz_ZZ.UTF-8\"")) << o.err;
    EXPECT_NE(std::string::npos, o.err.find("follow the C conventions")) << o.err;
  }
}

// /dev/full fails each write as a full disk would, while head leaves after 10 bytes and breaks the
// pipe. In both cases the host must live to report error 57 and exit with 2, rather than die of
// SIGPIPE. Short outputs such as --version are included because a few bytes can sit in a buffer
// and fail only when flushed.
TEST_F(Cli, AnOutputThatCannotBeWrittenIsAnError) {
  file("big.xml", bigOrigin());
  // An empty destination is accepted, unlike an empty origin: the run into merged.xml at the end
  // succeeds with it.
  file("dest.xml", "");
  const std::string merge = "mc14 merge big.xml dest.xml --type 1 --code D1";
  const std::string lines[] = {
      merge + " >/dev/full",
      merge + " | head -c 10 >/dev/null",
      "mc14 typelib --json >/dev/full",
      "mc14 typelib --idl | head -c 10 >/dev/null",
      "mc14 registry --json >/dev/full",
      "mc14 registry >/dev/full",
      "mc14 demo >/dev/full",
      "mc14 --version >/dev/full",
      "mc14 get MORIEL.PC_MargeBas >/dev/full",
      "mc14 time unix 2020-01-01 >/dev/full",
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    const Outcome r = sh(line);
    EXPECT_EQ(2, r.status);
    EXPECT_TRUE(std::regex_search(r.err, kMessageShape)) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("error 57: Device I/O error: cannot write the standard output")) << r.err;
  }
  // The same merge written to a file is whole.
  const Outcome whole = sh(merge + " >merged.xml");
  EXPECT_EQ(0, whole.status) << whole.err;
  const std::string merged = slurp((dir_ / "merged.xml").string());
  EXPECT_GT(merged.size(), 100000u);
  // The last entry directly followed by OrigineTrf shows that the list was written to its end and
  // the origin's mark placed after it.
  EXPECT_NE(std::string::npos, merged.find("numero 2999\"/><OrigineTrf"));
}

class Spell : public Cli {
 protected:
  // The small test dictionary, by path and (through DICPATH) by name.
  const std::string dict = mc14test::shellQuote(MC14_TEST_DATA "/tiny");
  // Passed as the `env` of sh(), so the host inherits it and "--dict tiny" can find the dictionary
  // without a path. Both strings are quoted because they are pasted into shell text.
  const std::string byName = "DICPATH=" + mc14test::shellQuote(MC14_TEST_DATA);
};

TEST_F(Spell, ListJsonAndStandardInput) {
  // Lines and columns count from 1: "bonjour " fills columns 1 to 8, so chta is at 9, and "beau "
  // puts chatt at 6. Any finding gives status 1, a clean text 0.
  file("text.txt", "bonjour chta\nbeau chatt\n");
  file("clean.txt", "bonjour\n");
  struct Case {
    std::string line;
    std::string env;
    int status;
    std::string out;
  } cases[] = {
      {"mc14 spell -l --dict " + dict + " text.txt", "", 1, "chta\nchatt\n"},
      {"cat text.txt | mc14 spell -l --dict " + dict + " -", "", 1, "chta\nchatt\n"},
      {"mc14 spell -l --dict tiny text.txt", byName, 1, "chta\nchatt\n"},
      {"mc14 spell -l -d tiny clean.txt", byName, 0, ""},
      {"mc14 spell --dict tiny clean.txt", byName, 0, ""},
      {"mc14 spell -l --json --dict tiny text.txt", byName, 1,
       "{\"file\":\"text.txt\",\"line\":1,\"column\":9,\"word\":\"chta\"}\n"
       "{\"file\":\"text.txt\",\"line\":2,\"column\":6,\"word\":\"chatt\"}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome r = sh(c.line, c.env);
    EXPECT_EQ(c.status, r.status) << r.err;
    EXPECT_EQ(c.out, r.out);
    EXPECT_EQ("", r.err);  // no progress bar off a terminal
  }
}

TEST_F(Spell, FullFindingsCarryPlaceKindAndSuggestions) {
  file("text.txt", "bonjour chta\n");
  const Outcome plain = sh("mc14 spell --dict tiny text.txt", byName);
  EXPECT_EQ(1, plain.status) << plain.err;
  // find() returning 0 means the output starts with this text. The suggestions after the arrow are
  // not compared as a whole; it is enough that "chat" is among them, and "chta" itself cannot
  // satisfy that search.
  EXPECT_EQ(0u, plain.out.find("text.txt:1:9: misspelled: chta -> ")) << plain.out;
  EXPECT_NE(std::string::npos, plain.out.find("chat")) << plain.out;

  const Outcome json = sh("cat text.txt | mc14 spell --json --dict tiny -", byName);
  EXPECT_EQ(1, json.status) << json.err;
  // Parsing the whole output as one value also checks that there is a single finding, since a
  // second object after the first would make parse throw.
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_EQ("<stdin>", j["file"]);
  EXPECT_EQ(1, j["line"]);
  EXPECT_EQ(9, j["column"]);
  EXPECT_EQ("chta", j["word"]);
  EXPECT_EQ("misspelled", j["kind"]);
  ASSERT_TRUE(j["suggestions"].is_array());
  EXPECT_NE(j["suggestions"].end(), std::find(j["suggestions"].begin(), j["suggestions"].end(), "chat")) << j;
}

}  // namespace

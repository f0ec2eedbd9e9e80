// `mc14 spell` on a text of several blocks: every fault found at its line and column, whatever the
// line breaks and the characters outside Windows-1252 before it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/shell.h"

namespace {

struct SpellRun {
  int status;
  std::vector<std::string> lines;
};

SpellRun spell(const std::string& file, const std::string& dict) {
  std::string cmd = mc14test::hostCommand() + " spell " + mc14test::shellQuote(file) + " --dict " + mc14test::shellQuote(dict) + " 2>/dev/null";
  SpellRun r{};
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return {-1, {}};
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  return r;
}

class SpellVerb : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("mc14-spell-verb-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) {
    auto path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path dir;
  const std::string tiny = MC14_TEST_DATA "/tiny";
};

}  // namespace

TEST_F(SpellVerb, ReportsEachFaultAtItsLineAndColumnAcrossBlocks) {
  std::string text = "\xEF\xBB\xBFLe chat mange une pome.\r\n";      // line 1, with a byte-order mark
  text += "\xF0\x9F\x8F\xB0 un chien rouje\r\n";                       // line 2: a character outside the BMP
  int line = 2;
  for (int i = 0; i < 3000; ++i, ++line) text += (i % 10 == 9) ? "\n" : "le chat est beau\n";  // several blocks
  text += "Une fen\xC3\xAAtre belle pomes.\n";                          // the last line
  const int last = line + 1;
  const std::string file = write("texte.txt", text);

  SpellRun r = spell(file, tiny);
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_TRUE(r.lines[0].starts_with(file + ":1:19: misspelled: pome -> ")) << r.lines[0];
  EXPECT_NE(r.lines[0].find("pomme"), std::string::npos) << r.lines[0];
  EXPECT_TRUE(r.lines[1].starts_with(file + ":2:12: misspelled: rouje")) << r.lines[1];
  EXPECT_TRUE(r.lines[2].starts_with(file + ":" + std::to_string(last) + ":19: misspelled: pomes -> ")) << r.lines[2];
}

TEST_F(SpellVerb, ExitStatusSaysWhetherAnythingWasReported) {
  EXPECT_EQ(spell(write("propre.txt", "Le chat est beau.\n\nUne pomme rouge."), tiny).status, 0);
  SpellRun doubled = spell(write("double.txt", "Le chat est est beau."), tiny);
  EXPECT_EQ(doubled.status, 1);
  ASSERT_EQ(doubled.lines.size(), 1u);
  EXPECT_EQ(doubled.lines[0], (dir / "double.txt").string() + ":1:13: doubled word: est");
  EXPECT_EQ(spell(write("x.txt", "chat"), (dir / "nothing").string()).status, 2);
  EXPECT_EQ(spell((dir / "missing.txt").string(), tiny).status, 2);
}

TEST_F(SpellVerb, SuperscriptLettersDoNotCutAWord) {
  // "ᵉ" is not in Windows-1252: sent as a plain "e", so "pommᵉ" is the word "pomme", and a fault is
  // shown as the text writes it.
  SpellRun r = spell(write("exposant.txt", "Une pomm\xE1\xB5\x89 rouge.\nUne pom\xE1\xB5\x89 rouge.\n"), tiny);
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_TRUE(r.lines[0].starts_with((dir / "exposant.txt").string() + ":2:5: misspelled: pom\xE1\xB5\x89 -> pomme"))
      << r.lines[0];
}

TEST_F(SpellVerb, SuggestionsReadTheWordsAroundTheFault) {
  // The same slip, two sentences: the command asks the engine for the word its check stopped on, so the
  // words around it rank the candidates.
  const std::string french = "/usr/share/hunspell/fr";
  if (!std::filesystem::exists(french + ".dic")) GTEST_SKIP() << "hunspell-fr is not installed";
  const std::string file = write("contexte.txt", "Il y a dex ans.\n\nIl a ouvert dex fichiers.\n");
  SpellRun r = spell(file, french);
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_TRUE(r.lines[0].starts_with(file + ":1:8: misspelled: dex -> deux, ")) << r.lines[0];
  EXPECT_TRUE(r.lines[1].starts_with(file + ":3:13: misspelled: dex -> des, ")) << r.lines[1];
}

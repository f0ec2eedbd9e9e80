// The text lexicon's file under concurrent writers: two processes adding words at once lose none, and
// temporary files are never left behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ssce4232.h"
#include "text_lexicon.hpp"

namespace fs = std::filesystem;

namespace {

class LexiconFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "ssce-lexfiles-XXXXXX").string();
    ASSERT_NE(nullptr, mkdtemp(tmpl.data()));
    dir_ = tmpl;
    path_ = (dir_ / "mots.tlx").string();
    ASSERT_EQ(0, ssce::TextLexicon::create(path_, ssce::LexType::Ignore, SSCE_FRENCH_LANG));
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path().filename().string());
    return out;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(LexiconFiles, TwoProcessesAddingAtOnceLoseNoWord) {
  constexpr int kWriters = 2;
  constexpr int kWords = 120;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child reports through its exit status only: words whose addition failed.
      ssce::TextLexicon lex;
      int failed = lex.load(path_) == 0 ? 0 : kWords;
      for (int i = 0; i < kWords && failed == 0; ++i)
        if (lex.add("p" + std::to_string(w) + "mot" + std::to_string(i), "") != 0) ++failed;
      _exit(failed > 0 ? 1 : 0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a failed addition";
  }
  ssce::TextLexicon after;
  ASSERT_EQ(0, after.load(path_));
  int missing = 0;
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kWords; ++i)
      if (after.find("p" + std::to_string(w) + "mot" + std::to_string(i), true) == nullptr) ++missing;
  EXPECT_EQ(0, missing);
  EXPECT_EQ(static_cast<size_t>(kWriters * kWords), after.entries().size());
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(LexiconFiles, ChangesRemoveTemporariesAKilledWriterLeft) {
  // What a writer killed between writing and renaming leaves, in the current and the older naming, beside
  // files that only look alike.
  const std::vector<std::string> stale = {"mots.tlx.tmp4242", "mots.tlx.tmp4242-7"};
  const std::vector<std::string> kept = {"mots.tlx.tmpnotes", "autre.tlx.tmp4242", "mots.tlx.tmp"};
  for (const auto& n : stale) std::ofstream(dir_ / n) << "#SSCE-LEX ignore 1036\nperdu\n";
  for (const auto& n : kept) std::ofstream(dir_ / n) << "x";

  ssce::TextLexicon lex;
  ASSERT_EQ(0, lex.load(path_));
  ASSERT_EQ(0, lex.add("chantier", ""));
  for (const auto& n : stale) EXPECT_FALSE(fs::exists(dir_ / n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(fs::exists(dir_ / n)) << n;
  ASSERT_EQ(0, lex.remove("chantier"));
  EXPECT_EQ(kept.size(), leftovers().size());
}

TEST_F(LexiconFiles, AWordAddedElsewhereSurvivesTheNextChangeHere) {
  // Two readers of one file in one process; each change starts from what is on disk, even when the
  // file's size and time stamp did not move (same length, same clock tick).
  ssce::TextLexicon a, b;
  ASSERT_EQ(0, a.load(path_));
  ASSERT_EQ(0, b.load(path_));
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(0, a.add("a" + std::to_string(i), ""));
    ASSERT_EQ(0, b.remove("a" + std::to_string(i)));
    ASSERT_EQ(0, b.add("b" + std::to_string(i), ""));
  }
  ssce::TextLexicon after;
  ASSERT_EQ(0, after.load(path_));
  EXPECT_EQ(20u, after.entries().size());
  EXPECT_EQ(nullptr, after.find("a7", true));
  EXPECT_NE(nullptr, after.find("b7", true));
}

}  // namespace

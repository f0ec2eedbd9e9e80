// The wrapper over the real engine, found beside the library as in use: the tiny dictionary kept with
// the tests, and the French one when it is installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <morielcommuns14/MorielDico.h>
#include <morielcommuns14/text.h>

#include "services/SpellEngine.h"

using namespace MorielCommuns14;

namespace {

// These tests run the wrapper against the real spelling engine, from opening a session to reading
// back corrected text. The RealEngine fixture gives a test a fresh MorielDico and an open session;
// the test then opens a dictionary in that session, opens a block of text on it, and walks or
// edits the block. The session id links these calls, and the block id returned by OpenBlock names
// the text in those that follow. Some tests write lexicons to a temporary folder and remove it at
// the end.
const String kTiny = fromUtf8(MC14_TEST_DATA "/tiny");
constexpr const char* kFrench = "/usr/share/hunspell/fr";

// One stop of the walk made by reports: the result bits, both words CheckBlock wrote, and the
// offset that GetBlockInfo gave while that word was still current.
struct Report {
  int16_t flags;
  String word;
  String replacement;
  int32_t position;
};

class RealEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    detail::setSpellEngineForTesting("");  // the usual search: beside the library
    sid = dico->SSCEVB_OpenSession();
    // A failure here skips the test body but not TearDown, which then closes a negative id and
    // ignores the answer.
    ASSERT_GE(sid, 0);
  }
  void TearDown() override { dico->SSCEVB_CloseSession(sid); }

  // A failed assertion leaves this helper, not the test that called it, so the test goes on
  // without the dictionary and its later checks fail too.
  void openLex(const String& path) { ASSERT_GE(dico->SSCEVB_OpenLex(sid, path, 0), 0) << toUtf8(path); }

  // The size passed is one more than the length: "fenêtres" goes as length 8 and size 9. The
  // result is the block id, or a negative error code that the caller has to check.
  int16_t openBlock(const String& text) {
    auto len = static_cast<int32_t>(text.size());
    return dico->SSCEVB_OpenBlock(sid, text, len, len + 1, 1);
  }

  // Every report of the block, in order, each with the current word's offset.
  std::vector<Report> reports(int16_t blk) {
    std::vector<Report> out;
    // The bound ends the walk even if the engine kept reporting the same word.
    for (int guard = 0; guard < 100; ++guard) {
      Report r{};
      r.flags = dico->SSCEVB_CheckBlock(sid, blk, 0, r.word, r.replacement);
      // Errors are negative and the end of the block is one bit among others, so the first is
      // tested by sign and the second by mask. Neither adds a report.
      if (r.flags < 0 || (r.flags & dico->SSCE_END_OF_BLOCK_RSLT) != 0) break;
      int32_t len = 0, size = 0, count = 0;
      // The position belongs to the current word, so it must be read before NextBlockWord moves
      // on.
      dico->SSCEVB_GetBlockInfo(sid, blk, len, size, r.position, count);
      out.push_back(r);
      if (dico->SSCEVB_NextBlockWord(sid, blk) != 0) break;
    }
    return out;
  }

  // Returns the words found and, when asked, appends their scores at matching indexes. Both arrays
  // start at index 0, where the wrapper begins to write whatever their lower bound.
  std::vector<String> suggest(const String& word, int16_t n, std::vector<int16_t>* scoresOut = nullptr) {
    Array sugg(VarType::String, {Bound{0, n}});
    Array scores(VarType::Integer, {Bound{0, n}});
    int16_t count = dico->SSCEVB_Suggest(sid, word, dico->SSCE_AUTO_SEARCH_DEPTH, sugg, scores, n);
    std::vector<String> out;
    // A negative count is an error code; raising it to 0 turns it into an empty list.
    for (int16_t i = 0; i < std::max<int16_t>(count, 0); ++i) {
      out.emplace_back(sugg.at(i).str());
      if (scoresOut) scoresOut->push_back(scores.at(i).get<int16_t>());
    }
    return out;
  }

  // A new object for each test, so a word size changed in one test does not reach the next.
  std::shared_ptr<MorielDico> dico = make<MorielDico>();
  int16_t sid = -1;
};

bool contains(const std::vector<String>& v, const String& w) { return std::find(v.begin(), v.end(), w) != v.end(); }

}  // namespace

TEST_F(RealEngine, ChecksABlockWordByWordOnTheTinyDictionary) {
  openLex(kTiny);
  const String text = u"Le chat mange une pome dans le le jardin.";
  int16_t blk = openBlock(text);
  // A negative id would make reports return an empty list, which looks like a text without
  // mistakes.
  ASSERT_GE(blk, 0);
  auto r = reports(blk);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].word, u"pome");
  EXPECT_NE(r[0].flags & dico->SSCE_MISSPELLED_WORD_RSLT, 0);
  EXPECT_EQ(r[0].position, static_cast<int32_t>(text.find(u"pome")));
  EXPECT_EQ(r[1].word, u"le");
  EXPECT_NE(r[1].flags & dico->SSCE_DOUBLED_WORD_RSLT, 0);
  // Searching for "le jardin" finds the second "le", at 31; searching for "le" alone would give
  // the first, at 28. The repeated word is the one reported.
  EXPECT_EQ(r[1].position, static_cast<int32_t>(text.find(u"le jardin")));
  EXPECT_EQ(dico->SSCEVB_CloseBlock(sid, blk), 0);
}

TEST_F(RealEngine, AReplacementIsReadBackWithGetBlock) {
  openLex(kTiny);
  int16_t blk = openBlock(u"Un élève mange une pome.");
  String err, rep;
  // Compared whole rather than by mask: the word must be misspelled and carry no other bit.
  ASSERT_EQ(dico->SSCEVB_CheckBlock(sid, blk, 0, err, rep), dico->SSCE_MISSPELLED_WORD_RSLT);
  ASSERT_EQ(err, u"pome");
  EXPECT_EQ(dico->SSCEVB_ReplaceBlockWord(sid, blk, u"pomme"), 0);
  String block;
  // The count is the new text length without a NUL: the 24 characters opened become 25 with the
  // added "m", with each accented letter counted once.
  EXPECT_EQ(dico->SSCEVB_GetBlock(sid, blk, block), 25);
  EXPECT_EQ(block, u"Un élève mange une pomme.");
  String word;
  // Replacing does not move the walk: the current word is now the replacement.
  EXPECT_EQ(dico->SSCEVB_GetBlockWord(sid, blk, word), 0);
  EXPECT_EQ(word, u"pomme");
}

TEST_F(RealEngine, AccentedWordsCrossAsWindows1252) {
  openLex(kTiny);
  int16_t blk = openBlock(u"Le garçon très grand a un cœur à la fenêtre.");
  auto r = reports(blk);
  ASSERT_EQ(r.size(), 1u);  // "a" is not in the tiny dictionary: everything else is
  EXPECT_EQ(r[0].word, u"a");

  std::vector<int16_t> scores;
  auto s = suggest(u"eleve", 5, &scores);
  // Must hold before s[0] and scores[0] are read below.
  ASSERT_FALSE(s.empty());
  EXPECT_TRUE(contains(s, u"élève")) << toUtf8(s[0]);
  // Ascending order seen from the end means best score first, with ties allowed.
  EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
  EXPECT_GT(scores[0], 0);
}

TEST_F(RealEngine, ASmallerWordSizeCutsTheWordsTheEngineWrites) {
  openLex(kTiny);
  int16_t blk = openBlock(u"fenêtres");
  // Four bytes leave room for three letters and the NUL, hence "fen" and the error code. The walk
  // does not move, so the same word is read whole once the size is 64 again.
  dico->SSCE_MAX_WORD_SZ = 4;
  String word;
  EXPECT_EQ(dico->SSCEVB_GetBlockWord(sid, blk, word), dico->SSCE_BUFFER_TOO_SMALL_ERR);
  EXPECT_EQ(word, u"fen");
  dico->SSCE_MAX_WORD_SZ = 64;
  EXPECT_EQ(dico->SSCEVB_GetBlockWord(sid, blk, word), 0);
  EXPECT_EQ(word, u"fenêtres");
}

TEST_F(RealEngine, EngineErrorCodesComeBackAsResults) {
  // These failures are return values, not exceptions: -2 for the session, -4 for the file, -16 for
  // the block.
  EXPECT_EQ(dico->SSCEVB_CloseSession(99), dico->SSCE_BAD_SESSION_ID_ERR);
  EXPECT_EQ(dico->SSCEVB_OpenLex(sid, u"/nonexistent/lexicon", 0), dico->SSCE_FILE_NOT_FOUND_ERR);
  EXPECT_EQ(dico->SSCEVB_CloseBlock(sid, 3), dico->SSCE_BAD_BLOCK_ID_ERR);
  EXPECT_LT(dico->SSCEVB_GetOption(sid, 12345), 0);
}

TEST_F(RealEngine, DictionariesAndLexiconsOpenFromAFolderOfAnyName) {
  // "Ł" and "ź" do not exist in Windows-1252, so this path opens only if it reaches the file
  // system without that conversion. The process id keeps runs side by side apart.
  const auto dir = std::filesystem::temp_directory_path() / ("mc14-spell-" + std::to_string(::getpid())) / u8"Łódź hélène x";
  std::filesystem::create_directories(dir);
  for (const char* ext : {".aff", ".dic"})
    std::filesystem::copy_file(MC14_TEST_DATA "/tiny" + std::string(ext), dir / ("tiny" + std::string(ext)),
                               std::filesystem::copy_options::overwrite_existing);
  openLex(fromUtf8((dir / "tiny").string()));
  const String lexicon = fromUtf8((dir / u8"corrigés.lex").string());
  // CreateLex refuses a file that already exists, so a leftover must go first.
  std::filesystem::remove(dir / u8"corrigés.lex");
  const int16_t lex = dico->SSCEVB_CreateLex(sid, lexicon, dico->SSCE_CHANGE_LEX_TYPE, dico->SSCE_FRENCH_LANG);
  ASSERT_GE(lex, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / u8"corrigés.lex"));
  EXPECT_EQ(dico->SSCEVB_AddToLex(sid, lex, u"chatt", u"chat"), 0);
  auto r = reports(openBlock(u"Le chatt est beau."));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].replacement, u"chat");
  // The parent is the folder named after the process, so this removes both levels.
  std::filesystem::remove_all(dir.parent_path());
}

TEST_F(RealEngine, ACreatedChangeLexiconSurvivesAnotherSession) {
  auto dir = std::filesystem::temp_directory_path() / ("mc14-spell-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const String path = fromUtf8((dir / "corrections.lex").string());
  int16_t lex = dico->SSCEVB_CreateLex(sid, path, dico->SSCE_CHANGE_LEX_TYPE, dico->SSCE_FRENCH_LANG);
  ASSERT_GE(lex, 0);
  EXPECT_EQ(dico->SSCEVB_AddToLex(sid, lex, u"chatt", u"chat"), 0);
  // The file exists from the first call, so creating it again must fail rather than empty it.
  EXPECT_EQ(dico->SSCEVB_CreateLex(sid, path, dico->SSCE_CHANGE_LEX_TYPE, dico->SSCE_FRENCH_LANG),
            dico->SSCE_LEXICON_EXISTS_ERR);
  // Closing the session drops the lexicon it had open, so the correction found below has to come
  // from the file. The new id goes into sid so that TearDown closes the second session.
  dico->SSCEVB_CloseSession(sid);

  sid = dico->SSCEVB_OpenSession();
  openLex(kTiny);
  openLex(path);
  auto r = reports(openBlock(u"Le chatt est beau."));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].flags, dico->SSCE_CHANGE_WORD_RSLT);
  EXPECT_EQ(r[0].word, u"chatt");
  EXPECT_EQ(r[0].replacement, u"chat");
  std::filesystem::remove_all(dir);
}

// A word longer than any word has no suggestion, whatever its length: the empty list, and the caller's
// arrays as they were.
TEST_F(RealEngine, AWordLongerThanAnyWordHasNoSuggestion) {
  openLex(kTiny);
  // Shows that suggestions work for a near miss, so the zero results below come from the length.
  ASSERT_TRUE(contains(suggest(u"maisonn", 3), u"maison"));
  // 64 is the first length above SSCE_MAX_WORD_LEN, which is 63; the other two are far beyond what
  // a 16-bit length can hold.
  for (const std::size_t n : {std::size_t{64}, std::size_t{100'000}, std::size_t{10'000'000}}) {
    Array sugg(VarType::String, {Bound{0, 3}});
    Array scores(VarType::Integer, {Bound{0, 3}});
    // Marker values, so that any write to the first elements would show.
    sugg.set(0, Variant(String(u"avant")));
    scores.set(0, Variant(int16_t{-7}));
    EXPECT_EQ(0, dico->SSCEVB_Suggest(sid, String(n, u'e'), dico->SSCE_AUTO_SEARCH_DEPTH, sugg, scores, 3)) << n;
    EXPECT_EQ(u"avant", sugg.at(0).str()) << n;
    EXPECT_EQ(-7, scores.at(0).get<int16_t>()) << n;
  }
}

TEST_F(RealEngine, FrenchDictionary) {
  if (!std::filesystem::exists(std::string(kFrench) + ".dic")) GTEST_SKIP() << "hunspell-fr is not installed";
  openLex(fromUtf8(kFrench));
  EXPECT_TRUE(reports(openBlock(u"Nous avons visité le château et la cathédrale : quelle journée !")).empty());

  // One word lacks its accent and the other has a letter too many; the correctly accented "maçon"
  // and "posé" must not be reported.
  auto r = reports(openBlock(u"Le maçon a posé une fenetre dans la cuisinne."));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].word, u"fenetre");
  EXPECT_EQ(r[1].word, u"cuisinne");
  auto s = suggest(u"fenetre", 3);
  EXPECT_TRUE(contains(s, u"fenêtre"));
  EXPECT_TRUE(contains(suggest(u"cuisinne", 5), u"cuisine"));
}

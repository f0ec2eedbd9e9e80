// The spelling engine (libssce4232.so) through its C entries: limits and identifiers, blocks, lexicons,
// options, buffers, suggestions, and the accent restoration on the real French dictionary.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <hunspell/hunspell.hxx>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "accent_index.hpp"
#include "charset.hpp"
#include "dictionary.hpp"
#include "ssce4232.h"

namespace fs = std::filesystem;

namespace {

// The folder comes from a macro the build defines. Definition order matters for these globals:
// kTiny is built from kData at start-up, and within one source file globals are initialised in the
// order they are written.
const std::string kData = MC14_TEST_DATA;
const std::string kTiny = kData + "/tiny.dic";
const std::string kFrench = "/usr/share/hunspell/fr";

// Converts a whole string with iconv and returns an empty string when the encoding pair is unknown
// or a character has no place in the target. An empty input gives the same answer, so callers that
// must tell the cases apart test for emptiness themselves, as strippedFrenchWords does to drop
// words Windows-1252 cannot hold.
std::string convert(const std::string& in, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  // iconv takes non-const pointers and advances them, along with both counters, so it works on a
  // copy of the input.
  std::string src = in;
  // Four output bytes for each input byte cover the widest growth used here, where one
  // Windows-1252 byte becomes up to three in UTF-8. The spare four keep the buffer from being
  // empty for an empty input.
  std::string out(in.size() * 4 + 4, '\0');
  char* s = src.data();
  char* d = out.data();
  std::size_t sl = src.size();
  std::size_t dl = out.size();
  // Only the all-ones value means failure. A positive result counts characters replaced by an
  // approximation, as a transliteration to ASCII does, and is accepted.
  const std::size_t rc = iconv(cd, &s, &sl, &d, &dl);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) return {};
  // dl now holds the bytes left over. For "é" to Windows-1252 the buffer is 2 * 4 + 4 = 12 bytes,
  // one is written, dl is 11 and the result is cut to 1.
  out.resize(out.size() - dl);
  return out;
}

// Windows-1252 from the UTF-8 of the sources, and back.
std::string cp(const std::string& utf8) { return convert(utf8, "UTF-8", "CP1252"); }
std::string u8(const std::string& narrow) { return convert(narrow, "CP1252", "UTF-8"); }

// A directory of its own for one test, removed with its contents when the object leaves scope. In
// the fixture tests that happens at the end of the test body, before TearDown closes the session,
// so the directory is gone while lexicons created in it may still be open.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X in place and creates the directory under that name, so the
    // template must be a writable string that lives through the call.
    std::string tmpl = (fs::temp_directory_path() / "ssce-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // The overload with an error code reports a failed removal through ec instead of throwing,
    // which would end the program if it escaped a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Only joins the path and creates nothing. Tests rely on this when they pass the result to
  // SSCE_CreateLex, which refuses a file that exists.
  std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }

 private:
  std::string path_;
};

// Reads the raw bytes, so a test can compare a lexicon file exactly, line ends and encoding
// included. A file that cannot be opened gives an empty string, which then fails the comparison.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// One answer of SSCE_CheckBlock, with its two words converted back to UTF-8 so that they compare
// directly with the literals of this source.
struct Report {
  // The SSCE_..._RSLT values are bits and can be combined: the second word of "tres tres" carries
  // misspelt and doubled together. An error code would arrive here as a negative number.
  int16_t flags;
  std::string word;  // UTF-8
  std::string replacement;
};

// A session with the tiny French dictionary.
class Engine : public ::testing::Test {
 protected:
  // The dictionary is the first lexicon of a new session and gets identifier 0, which the lexicon
  // tests use directly. A failed assertion here skips the test body, but TearDown still runs.
  void SetUp() override {
    sid = SSCE_OpenSession();
    ASSERT_GE(sid, 0);
    ASSERT_GE(SSCE_OpenLex(sid, kTiny.c_str(), 0), 0);
  }
  void TearDown() override { SSCE_CloseSession(sid); }

  // Opens a block from UTF-8 and returns its identifier. Length and size are counted after the
  // conversion: "été" is 5 bytes in UTF-8 but 3 in Windows-1252, so the block gets length 3 and
  // size 4, with room for the NUL. The local string dies on return, so the block is usable only
  // because the engine keeps its own copy.
  int16_t block(const std::string& utf8) {
    const std::string text = cp(utf8);
    return SSCE_OpenBlock(sid, text.c_str(), static_cast<int32_t>(text.size()), static_cast<int32_t>(text.size() + 1), 1);
  }
  // Looks for the next fault from the cursor on and leaves the cursor on it, so calling it twice
  // gives the same report. With options at 0 the session's own options apply; another value stands
  // in for them during this one check.
  Report check(int16_t blk, int32_t options = 0) {
    char err[SSCE_MAX_WORD_SZ];
    char rep[SSCE_MAX_WORD_SZ];
    const int16_t r = SSCE_CheckBlock(sid, blk, options, err, sizeof err, rep, sizeof rep);
    return {r, u8(err), u8(rep)};
  }
  // Every report of the block, moving past each one.
  std::vector<Report> reports(int16_t blk, int32_t options = 0) {
    std::vector<Report> out;
    // The bound ends the loop if the cursor ever stops moving or the check keeps answering an
    // error code, since only the end of the block breaks out. It also means that at most 100
    // reports are collected.
    for (int guard = 0; guard < 100; ++guard) {
      Report r = check(blk, options);
      if (r.flags == SSCE_END_OF_BLOCK_RSLT) break;
      out.push_back(r);
      // Without this step the next check would report the same word again.
      SSCE_NextBlockWord(sid, blk);
    }
    return out;
  }
  // Closes the block once its reports are collected. A session holds only four blocks, and several
  // tests call this more often than that.
  std::vector<Report> reportsOf(const std::string& utf8, int32_t options = 0) {
    const int16_t blk = block(utf8);
    auto out = reports(blk, options);
    SSCE_CloseBlock(sid, blk);
    return out;
  }
  // Reads the whole text back in UTF-8. The size comes from SSCE_GetBlockInfo and counts the NUL,
  // so a text of 41 bytes is read through a buffer of 42; an error code from SSCE_GetBlock becomes
  // an empty string.
  std::string text(int16_t blk) {
    int32_t len = 0, sz = 0, cur = 0, words = 0;
    SSCE_GetBlockInfo(sid, blk, &len, &sz, &cur, &words);
    std::string buf(static_cast<std::size_t>(sz), 'x');
    const int32_t n = SSCE_GetBlock(sid, blk, buf.data(), sz);
    return n < 0 ? std::string() : u8(buf.substr(0, static_cast<std::size_t>(n)));
  }
  // Unpacks the list SSCE_Suggest writes: words one after another, each ended by a NUL, with one
  // more NUL closing the list, and scores in a separate array at the same index. On an error code
  // the loop does not run and the result is empty.
  std::vector<std::pair<std::string, int16_t>> suggest(const std::string& utf8, int16_t n = 10,
                                                       int16_t depth = SSCE_AUTO_SEARCH_DEPTH) {
    // Filled with a byte other than NUL, so the final check of the list's end passes only if the
    // engine wrote that NUL itself.
    std::vector<char> buf(static_cast<std::size_t>(SSCE_MAX_WORD_SZ * n), '\x7f');
    // The filler lies outside the range 1 to 100 of real scores, so an entry the engine failed to
    // fill shows up in the score checks.
    std::vector<int16_t> scores(static_cast<std::size_t>(n), -99);
    const int16_t count = SSCE_Suggest(sid, cp(utf8).c_str(), depth, buf.data(), static_cast<int32_t>(buf.size()), scores.data(), n);
    std::vector<std::pair<std::string, int16_t>> out;
    const char* p = buf.data();
    for (int16_t i = 0; i < count; ++i) {
      out.emplace_back(u8(p), scores[static_cast<std::size_t>(i)]);
      // Steps over the word and its NUL. With "le" and "la" in the buffer, p goes from 0 to 3 to
      // 6, and byte 6 is the NUL that closes the list.
      p += std::strlen(p) + 1;
    }
    EXPECT_EQ('\0', *p) << "the list ends with an empty item";
    return out;
  }

  int16_t sid = -1;
};

// ---- values of the header ------------------------------------------------------------------------------------

TEST(EngineHeader, ValuesOfThePart) {
  // The numbers are written out rather than taken from the header, so that renumbering a constant
  // fails here. Clients built against the old values would otherwise misread codes and options
  // without any compile error.
  EXPECT_EQ(63, SSCE_MAX_WORD_LEN);
  EXPECT_EQ(64, SSCE_MAX_WORD_SZ);
  EXPECT_EQ(-1, SSCE_TOO_MANY_SESSIONS_ERR);
  EXPECT_EQ(-8, SSCE_BUFFER_TOO_SMALL_ERR);
  EXPECT_EQ(-14, SSCE_LEXICON_EXISTS_ERR);
  EXPECT_EQ(-25, SSCE_BUSY_ERR);
  EXPECT_EQ(64, SSCE_END_OF_BLOCK_RSLT);
  EXPECT_EQ(128, SSCE_DOUBLED_WORD_RSLT);
  // The on/off options are single bits, this one being 2 to the power 16. The character set and
  // language selectors below are no such bits but two values at the negative end of the 32-bit
  // range, and they hold a value instead of a switch.
  EXPECT_EQ(65536, SSCE_STRIP_POSSESSIVES_OPT);
  EXPECT_EQ(-2147483647, SSCE_CHAR_SET_OPT);
  EXPECT_EQ(-2147483646, SSCE_LANGUAGE_OPT);
  EXPECT_EQ(3, SSCE_EXCLUDE_LEX_TYPE);
  EXPECT_EQ(1036, SSCE_FRENCH_LANG);
  EXPECT_EQ(2070, SSCE_PORTUGUESE_IBERIAN_LANG);
  EXPECT_EQ(9, SSCE_ISO_8859_10_CHARSET);
}

TEST(EngineHeader, LoadsByFileNameWithItsNineteenEntries) {
  // As the wrapper loads it: by file name, each entry looked up by its name.
  void* lib = dlopen(MC14_BINARY_DIR "/lib/libssce4232.so", RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW resolves the library's functions at load time, so a missing dependency fails at this
  // line with dlerror's message rather than at a later call.
  ASSERT_NE(nullptr, lib) << dlerror();
  for (const char* name :
       {"SSCE_AddToLex", "SSCE_DelBlockWord", "SSCE_CheckBlock", "SSCE_CloseBlock", "SSCE_GetBlockWord",
        "SSCE_OpenBlock", "SSCE_CloseLex", "SSCE_CloseSession", "SSCE_CreateLex", "SSCE_DelFromLex", "SSCE_GetBlock",
        "SSCE_GetBlockInfo", "SSCE_GetOption", "SSCE_NextBlockWord", "SSCE_OpenLex", "SSCE_OpenSession",
        "SSCE_ReplaceBlockWord", "SSCE_SetOption", "SSCE_Suggest"}) {
    // The lookup uses the plain C name, so an entry that lost its C linkage would be missing here
    // even though code compiled against it still links. EXPECT lets one run list all the missing
    // names.
    EXPECT_NE(nullptr, dlsym(lib, name)) << name;
  }
  dlclose(lib);
}

// ---- sessions, lexicons and blocks: limits and identifiers -------------------------------------------------

TEST(EngineLimits, SixteenSessions) {
  // Written without the fixture, whose own session would take one of the sixteen places. The limit
  // holds for the whole process, so a session left open by an earlier test would make this loop
  // fail before its end.
  std::vector<int16_t> ids;
  for (int i = 0; i < SSCE_MAX_SESSIONS; ++i) {
    const int16_t id = SSCE_OpenSession();
    ASSERT_GE(id, 0);
    ids.push_back(id);
  }
  EXPECT_EQ(SSCE_TOO_MANY_SESSIONS_ERR, SSCE_OpenSession());
  EXPECT_EQ(0, SSCE_CloseSession(ids.back()));
  const int16_t again = SSCE_OpenSession();
  EXPECT_GE(again, 0);
  // The closed identifier is replaced by the new one so that the last loop closes sixteen open
  // sessions and expects 0 from each.
  ids.back() = again;
  for (int16_t id : ids) EXPECT_EQ(0, SSCE_CloseSession(id));
}

TEST(EngineLimits, BadSessionIdAnswersItsCode) {
  // A closed identifier is the subtle case: it lies within the valid range and was good a moment
  // ago, so a range check alone would let it through.
  const int16_t closed = SSCE_OpenSession();
  ASSERT_GE(closed, 0);
  ASSERT_EQ(0, SSCE_CloseSession(closed));
  char buf[64];
  int16_t score = 0;
  int32_t v = 0;
  // Four ways to be wrong: negative, closed, one past the last place (sessions run from 0 to 15)
  // and the largest 16-bit value. The lexicon and block numbers passed below do not exist either,
  // so the expected code also shows that the session is checked first.
  for (int16_t bad : {int16_t{-1}, closed, int16_t{16}, int16_t{32767}}) {
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_CloseSession(bad));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_OpenLex(bad, kTiny.c_str(), 0));
    // The refusal has to come before any file is created, since the path given here is a writable
    // one.
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_CreateLex(bad, "/tmp/x", SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_CloseLex(bad, 0));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_AddToLex(bad, 0, "a", ""));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_DelFromLex(bad, 0, "a"));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_OpenBlock(bad, "a", 1, 2, 1));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_CloseBlock(bad, 0));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_CheckBlock(bad, 0, 0, buf, 64, buf, 64));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_NextBlockWord(bad, 0));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_GetBlockWord(bad, 0, buf, 64));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_ReplaceBlockWord(bad, 0, "a"));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_DelBlockWord(bad, 0));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_GetBlockInfo(bad, 0, &v, &v, &v, &v));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_GetBlock(bad, 0, buf, 64));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_GetOption(bad, SSCE_REPORT_SPELLING_OPT));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_SetOption(bad, SSCE_REPORT_SPELLING_OPT, 1));
    EXPECT_EQ(SSCE_BAD_SESSION_ID_ERR, SSCE_Suggest(bad, "a", -1, buf, 64, &score, 1));
  }
}

// Paths are the file system's own (UTF-8), so a folder named in any script opens; words stay Windows-1252.
TEST(EnginePaths, LexiconsInAFolderOfAnyNameOpenAndAreCreated) {
  TempDir dir;
  // Ł and ź have no place in Windows-1252, so the folder could not be opened if the engine took
  // the path for narrow text. The space and the accented French letters cover the more ordinary
  // names.
  const std::string folder = dir.file("Łódź hélène x");
  fs::create_directories(folder);
  // Both files are copied because Hunspell reads a dictionary as a pair, and the call below names
  // it without an extension.
  fs::copy_file(kData + "/tiny.aff", folder + "/tiny.aff");
  fs::copy_file(kData + "/tiny.dic", folder + "/tiny.dic");
  const int16_t sid = SSCE_OpenSession();
  ASSERT_GE(sid, 0);
  EXPECT_GE(SSCE_OpenLex(sid, (folder + "/tiny").c_str(), 0), 0);
  const std::string lex = folder + "/corrigés.lex";
  EXPECT_GE(SSCE_CreateLex(sid, lex.c_str(), SSCE_CHANGE_LEX_TYPE, SSCE_FRENCH_LANG), 0);
  EXPECT_TRUE(fs::exists(lex));
  SSCE_CloseSession(sid);
}

// The limit is checked for opening and for creating, then for the reuse of a freed place.
TEST_F(Engine, SixteenLexiconsPerSession) {
  // The fixture holds one; fifteen more fit (the dictionary is shared, not loaded again).
  for (int i = 1; i < SSCE_MAX_LEX_PER_SESSION; ++i) ASSERT_GE(SSCE_OpenLex(sid, kTiny.c_str(), 0), 0);
  EXPECT_EQ(SSCE_TOO_MANY_LEXICONS_ERR, SSCE_OpenLex(sid, kTiny.c_str(), 0));
  TempDir dir;
  EXPECT_EQ(SSCE_TOO_MANY_LEXICONS_ERR, SSCE_CreateLex(sid, dir.file("x.lex").c_str(), SSCE_IGNORE_LEX_TYPE, 1036));
  // A refused creation leaves no file behind, so the limit has to be tested before the disk is
  // touched.
  EXPECT_FALSE(fs::exists(dir.file("x.lex")));
  EXPECT_EQ(0, SSCE_CloseLex(sid, 5));
  // With all other places taken, number 5 is the only free one, so the new lexicon must get it.
  // The identifiers of the other lexicons stay as they were.
  EXPECT_EQ(5, SSCE_OpenLex(sid, kTiny.c_str(), 0));
}

TEST_F(Engine, BadLexiconIdAnswersItsCode) {
  // The fixture's dictionary is number 0. Numbers 1 and 15 are within range but empty, while -1
  // and 16 are just outside it.
  for (int16_t bad : {int16_t{-1}, int16_t{1}, int16_t{15}, int16_t{16}}) {
    EXPECT_EQ(SSCE_BAD_LEXICON_ID_ERR, SSCE_CloseLex(sid, bad));
    EXPECT_EQ(SSCE_BAD_LEXICON_ID_ERR, SSCE_AddToLex(sid, bad, "mot", ""));
    EXPECT_EQ(SSCE_BAD_LEXICON_ID_ERR, SSCE_DelFromLex(sid, bad, "mot"));
  }
  // The first close empties place 0, so the second answers the same code as a number that was
  // never used.
  EXPECT_EQ(0, SSCE_CloseLex(sid, 0));
  EXPECT_EQ(SSCE_BAD_LEXICON_ID_ERR, SSCE_CloseLex(sid, 0));
}

TEST_F(Engine, FourBlocksPerSession) {
  // Block identifiers are handed out from 0 upwards, and the block opened after closing number 2
  // takes that place again.
  for (int i = 0; i < SSCE_MAX_BLOCKS_PER_SESSION; ++i) ASSERT_EQ(i, block("un chat"));
  EXPECT_EQ(SSCE_TOO_MANY_BLOCKS_ERR, block("un chat"));
  EXPECT_EQ(0, SSCE_CloseBlock(sid, 2));
  EXPECT_EQ(2, block("un chat"));
}

TEST_F(Engine, BadBlockIdAnswersItsCode) {
  char buf[64];
  int32_t v = 0;
  // No block is open in this test, so 0 and 3 are empty places within range and 4 is the first
  // number beyond the four places.
  for (int16_t bad : {int16_t{-1}, int16_t{0}, int16_t{3}, int16_t{4}}) {
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_CloseBlock(sid, bad));
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_CheckBlock(sid, bad, 0, buf, 64, buf, 64));
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_NextBlockWord(sid, bad));
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_GetBlockWord(sid, bad, buf, 64));
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_ReplaceBlockWord(sid, bad, "a"));
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_DelBlockWord(sid, bad));
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_GetBlockInfo(sid, bad, &v, &v, &v, &v));
    EXPECT_EQ(SSCE_BAD_BLOCK_ID_ERR, SSCE_GetBlock(sid, bad, buf, 64));
  }
}

// ---- blocks ----------------------------------------------------------------------------------------------------

TEST_F(Engine, BlockKeepsItsOwnCopyOfTheText) {
  std::string text = cp("le chat");
  // The last argument is 0 here, where the fixture's helper passes 1, and the text must still be
  // copied.
  const int16_t blk = SSCE_OpenBlock(sid, text.data(), 7, 8, 0);
  ASSERT_GE(blk, 0);
  // The bytes are overwritten before the string is released. Clearing alone could leave them
  // readable at the old address, and a block that had merely kept the pointer would then still
  // appear correct.
  std::fill(text.begin(), text.end(), 'z');
  text.clear();
  text.shrink_to_fit();
  // The local variable hides the fixture's method of the same name, hence the explicit this.
  EXPECT_EQ("le chat", this->text(blk));
}

TEST_F(Engine, BlockTakesTheLengthOrStopsAtTheNul) {
  // The length wins when it is shorter than the text: 7 of the 12 bytes are kept.
  const int16_t a = SSCE_OpenBlock(sid, "le chat noir", 7, 13, 1);
  EXPECT_EQ("le chat", text(a));
  // Here the length goes past the text, so the NUL at position 7 ends it. A length of -1, as in
  // the next block, means the text up to its NUL.
  const int16_t b = SSCE_OpenBlock(sid, "le chat", 500, 8, 1);
  EXPECT_EQ("le chat", text(b));
  const int16_t c = SSCE_OpenBlock(sid, "le chat", -1, 8, 1);
  EXPECT_EQ("le chat", text(c));
}

// The word count follows every change to the text, asked for before and after it.
TEST_F(Engine, BlockWordCountFollowsReplacementsAndDeletions) {
  const int16_t blk = block("un deux trois");
  // Called before and after each change on purpose: a word count that the engine had stored on the
  // first request would show as stale on the second.
  auto count = [&] {
    int32_t len = 0, sz = 0, cur = 0, words = 0;
    EXPECT_EQ(0, SSCE_GetBlockInfo(sid, blk, &len, &sz, &cur, &words));
    return words;
  };
  EXPECT_EQ(3, count());
  // The text becomes "un et deux trois" and the cursor stays on "un". That is why the two
  // deletions below remove "un" and then "et", leaving two words.
  EXPECT_EQ(0, SSCE_ReplaceBlockWord(sid, blk, "un et"));
  EXPECT_EQ(4, count());
  EXPECT_EQ(0, SSCE_DelBlockWord(sid, blk));
  EXPECT_EQ(0, SSCE_DelBlockWord(sid, blk));
  EXPECT_EQ(2, count());
  EXPECT_EQ("deux trois", text(blk));
}

TEST_F(Engine, WalksABlockWordByWord) {
  // The sample holds a doubled word to delete, a misspelling to replace and a typographic
  // apostrophe inside a correct word, so one walk covers each kind of edit up to the end of the
  // text.
  const int16_t blk = block("Le chat chat est tres petit, aujourd’hui.");
  Report r = check(blk);
  EXPECT_EQ(SSCE_DOUBLED_WORD_RSLT, r.flags);
  EXPECT_EQ("chat", r.word);
  EXPECT_EQ("", r.replacement);
  // Checking again without moving reports the same word.
  EXPECT_EQ(SSCE_DOUBLED_WORD_RSLT, check(blk).flags);
  int32_t len = 0, sz = 0, cur = 0, words = 0;
  EXPECT_EQ(0, SSCE_GetBlockInfo(sid, blk, &len, &sz, &cur, &words));
  // These counts are in Windows-1252 bytes, where the typographic apostrophe takes one byte
  // instead of the three of UTF-8. The cursor stands at 8, the start of the second "chat": three
  // bytes for "Le " and five for "chat ".
  EXPECT_EQ(41, len);
  EXPECT_EQ(42, sz);
  EXPECT_EQ(8, cur);
  EXPECT_EQ(7, words);

  // Deleting removes the second "chat" with the blank before it and leaves the cursor on the word
  // that followed, so no move is needed before going on.
  EXPECT_EQ(0, SSCE_DelBlockWord(sid, blk));
  char word[64];
  EXPECT_EQ(0, SSCE_GetBlockWord(sid, blk, word, sizeof word));
  EXPECT_STREQ("est", word);

  r = check(blk);
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, r.flags);
  EXPECT_EQ("tres", r.word);
  // A replacement leaves the cursor at its own start, so the next check examines the new word as
  // well. It passes because "très" is in the dictionary.
  EXPECT_EQ(0, SSCE_ReplaceBlockWord(sid, blk, cp("très").c_str()));
  EXPECT_EQ(0, SSCE_GetBlockWord(sid, blk, word, sizeof word));
  EXPECT_EQ("très", u8(word));
  r = check(blk);
  EXPECT_EQ(SSCE_END_OF_BLOCK_RSLT, r.flags);
  EXPECT_EQ("", r.word);
  EXPECT_EQ("Le chat est très petit, aujourd’hui.", text(blk));
  EXPECT_EQ(0, SSCE_GetBlockInfo(sid, blk, &len, &sz, &cur, &words));
  // At the end of the text the cursor equals the length, and no word is current.
  EXPECT_EQ(len, cur);
  EXPECT_EQ(6, words);
  // Past the last word, reading, replacing and deleting answer that there is no word, and the read
  // also empties the caller's buffer. Moving on is not an error there and simply repeats the end
  // of the block.
  EXPECT_EQ(SSCE_WORD_NOT_FOUND_ERR, SSCE_GetBlockWord(sid, blk, word, sizeof word));
  EXPECT_STREQ("", word);
  EXPECT_EQ(SSCE_WORD_NOT_FOUND_ERR, SSCE_ReplaceBlockWord(sid, blk, "x"));
  EXPECT_EQ(SSCE_WORD_NOT_FOUND_ERR, SSCE_DelBlockWord(sid, blk));
  EXPECT_EQ(SSCE_END_OF_BLOCK_RSLT, SSCE_NextBlockWord(sid, blk));
}

TEST_F(Engine, GetBlockReturnsTheLengthToKeep) {
  const int16_t blk = block("un chat");
  // Exactly the 7 bytes of the text and its NUL. The returned length leaves the NUL out.
  char buf[8];
  EXPECT_EQ(7, SSCE_GetBlock(sid, blk, buf, sizeof buf));
  EXPECT_STREQ("un chat", buf);
}

TEST_F(Engine, NextBlockWordMovesOn) {
  const int16_t blk = block("un chat noir");
  char word[64];
  EXPECT_EQ(0, SSCE_NextBlockWord(sid, blk));
  EXPECT_EQ(0, SSCE_GetBlockWord(sid, blk, word, sizeof word));
  EXPECT_STREQ("chat", word);
  // The cursor was on "chat", which is correct, so the check itself moves it forward to "noir".
  // The next move therefore starts from the last word and reaches the end.
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, check(blk).flags);  // noir is not in the tiny dictionary
  EXPECT_EQ(SSCE_END_OF_BLOCK_RSLT, SSCE_NextBlockWord(sid, blk));
  EXPECT_EQ(SSCE_END_OF_BLOCK_RSLT, check(blk).flags);
}

TEST_F(Engine, DeleteTakesTheBlanksBeforeOrAfter) {
  // The two spaces and the tab show that a whole run of blanks goes with the word and that a tab
  // counts as a blank.
  const int16_t blk = block("chat  chien\tle");
  EXPECT_EQ(0, SSCE_DelBlockWord(sid, blk));  // first word: the blanks after it go
  EXPECT_EQ("chien\tle", text(blk));
  EXPECT_EQ(0, SSCE_NextBlockWord(sid, blk));
  EXPECT_EQ(0, SSCE_DelBlockWord(sid, blk));  // the tab before it goes
  EXPECT_EQ("chien", text(blk));
}

TEST_F(Engine, ReplacementWithSeveralWordsStaysCurrent) {
  const int16_t blk = block("un chien");
  ASSERT_EQ(0, SSCE_NextBlockWord(sid, blk));
  // The cursor is set at the start of the inserted text, not after it, so "petit" becomes the
  // current word and both new words are still checked.
  EXPECT_EQ(0, SSCE_ReplaceBlockWord(sid, blk, "petit chat"));
  char word[64];
  EXPECT_EQ(0, SSCE_GetBlockWord(sid, blk, word, sizeof word));
  EXPECT_STREQ("petit", word);
  EXPECT_EQ("un petit chat", text(blk));
  // An empty replacement is refused; SSCE_DelBlockWord is the call that removes a word together
  // with its blanks.
  EXPECT_EQ(SSCE_INVALID_WORD_ERR, SSCE_ReplaceBlockWord(sid, blk, ""));
}

TEST_F(Engine, WordsWithAccentsApostrophesAndHyphens) {
  EXPECT_TRUE(reportsOf("L’élève est à l’école, c’est peut-être très beau. À Paris !").empty());
  EXPECT_TRUE(reportsOf("L'élève, aujourd'hui ; 12 000 et 3,5 — « le cœur »").empty());
  // The wrong accent lies in only one part of each word, after the elision or before the hyphen,
  // yet the report gives the word whole. A replacement then covers the same stretch of text.
  const auto r = reportsOf("l’elève pèut-être");
  ASSERT_EQ(2u, r.size());
  EXPECT_EQ("l’elève", r[0].word);
  EXPECT_EQ("pèut-être", r[1].word);
}

TEST_F(Engine, AnElidedWordSplitsOffOnlyBeforeAWordItCanStandBefore) {
  // c', l' and qu' are words of the dictionary, and so are chat, élève, il, à: a split is an elision only
  // before a vowel or an h, and only for one of the language's elided words.
  struct Case {
    const char* text;
    bool accepted;
  };
  // The last case shows that a vowel is not enough: "l'à" and "qu'à" differ only in the elided
  // word, and only the second is accepted.
  for (const Case& c : std::vector<Case>{{"l'élève", true},
                                         {"L’école", true},
                                         {"qu'il", true},
                                         {"qu'à", true},
                                         {"l'chat", false},
                                         {"c'chien", false},
                                         {"qu'le", false},
                                         {"qu'elle", true},
                                         {"l'à", false}}) {
    EXPECT_EQ(c.accepted, reportsOf(c.text).empty()) << c.text;
  }
}

TEST_F(Engine, DoubledWords) {
  // Two pairs are reported: "le le", and "Le" with "le" across a line break, so case and the kind
  // of blank do not matter. The comma keeps "chat, chat" apart, and "Nous nous" is let through
  // because French uses it.
  auto r = reportsOf("le le chat, chat. Nous nous sommes. Le\nle chat");
  ASSERT_EQ(2u, r.size());
  EXPECT_EQ(SSCE_DOUBLED_WORD_RSLT, r[0].flags);
  EXPECT_EQ("le", r[0].word);
  EXPECT_EQ(SSCE_DOUBLED_WORD_RSLT, r[1].flags);
  EXPECT_EQ("le", r[1].word);
  r = reportsOf("tres tres");
  ASSERT_EQ(2u, r.size());
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, r[0].flags);
  // Both bits are set on the second word, while the first has no word before it to double.
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT | SSCE_DOUBLED_WORD_RSLT, r[1].flags);
}

TEST_F(Engine, CaseReports) {
  // Four spellings, two faults: a name without its capital, and capitals in the middle of a word.
  // All capitals and a capital at the start are accepted, and the commas keep the repeated word
  // from counting as doubled.
  auto r = reportsOf("paris ChAt, CHAT, Chat");
  ASSERT_EQ(2u, r.size());
  EXPECT_EQ(SSCE_UNCAPPED_WORD_RSLT, r[0].flags);
  EXPECT_EQ(SSCE_MIXED_CASE_WORD_RSLT, r[1].flags);
  ASSERT_EQ(1, SSCE_SetOption(sid, SSCE_REPORT_UNCAPPED_OPT, 0));
  ASSERT_EQ(1, SSCE_SetOption(sid, SSCE_REPORT_MIXED_CASE_OPT, 0));
  r = reportsOf("paris ChAt");
  ASSERT_EQ(2u, r.size());
  // Switching off the two case reports changes the label and not the verdict: the words are still
  // wrong and fall back to plain misspellings. They pass only once the check ignores case.
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, r[0].flags);
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, r[1].flags);
  ASSERT_EQ(1, SSCE_SetOption(sid, SSCE_CASE_SENSITIVE_OPT, 0));
  EXPECT_TRUE(reportsOf("paris ChAt").empty());
}

TEST_F(Engine, IgnoreOptions) {
  EXPECT_TRUE(reportsOf("A4 3e").empty());  // words with digits are ignored by default
  // Each option set here stays in force for the rest of the test, so the order of the steps
  // matters. The expected return value is the earlier setting, which confirms the starting point
  // of each step.
  ASSERT_EQ(1, SSCE_SetOption(sid, SSCE_IGNORE_MIXED_DIGITS_OPT, 0));
  ASSERT_EQ(0, SSCE_SetOption(sid, SSCE_REPORT_MIXED_DIGITS_OPT, 1));
  auto r = reportsOf("A4 2024");
  // "2024" has digits only and is not a mixed word, so just "A4" is reported, with the misspelt
  // bit beside the digits bit.
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ("A4", r[0].word);
  EXPECT_EQ(SSCE_MIXED_DIGITS_WORD_RSLT | SSCE_MISSPELLED_WORD_RSLT, r[0].flags);

  EXPECT_EQ(2u, reportsOf("Zorglub ZORG").size());
  ASSERT_EQ(0, SSCE_SetOption(sid, SSCE_IGNORE_ALL_CAPS_WORD_OPT, 1));
  // This option drops "ZORG" alone. "Zorglub" has only its first letter in capitals and needs the
  // separate option set next.
  EXPECT_EQ(1u, reportsOf("Zorglub ZORG").size());
  ASSERT_EQ(0, SSCE_SetOption(sid, SSCE_IGNORE_CAPPED_WORD_OPT, 1));
  EXPECT_TRUE(reportsOf("Zorglub ZORG").empty());
}

TEST_F(Engine, OptionsOfOneCheck) {
  // Only doubled words: the misspelt word goes unreported.
  auto r = reportsOf("tres chat chat", SSCE_REPORT_DOUBLED_WORD_OPT);
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ(SSCE_DOUBLED_WORD_RSLT, r[0].flags);
  // The reverse case: with spelling as the only option, the repeated "chat" is not reported.
  r = reportsOf("tres chat chat", SSCE_REPORT_SPELLING_OPT);
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ("tres", r[0].word);
}

TEST_F(Engine, WebAndMailAddressesAreNotWords) {
  EXPECT_TRUE(reportsOf("le chat https://exemple.org/chemin et jean.dupont@exemple.fr et www.exemple.com").empty());
}

// ---- options ---------------------------------------------------------------------------------------------------

TEST_F(Engine, OptionDefaults) {
  // The expected values of a new session. They are read before anything is set, and the failure
  // message prints the option's number, since the table alone would not tell which entry failed.
  const std::vector<std::pair<int32_t, int32_t>> defaults = {
      {SSCE_IGNORE_CAPPED_WORD_OPT, 0},     {SSCE_IGNORE_MIXED_CASE_OPT, 0},      {SSCE_IGNORE_MIXED_DIGITS_OPT, 1},
      {SSCE_IGNORE_ALL_CAPS_WORD_OPT, 0},   {SSCE_REPORT_UNCAPPED_OPT, 1},        {SSCE_REPORT_MIXED_CASE_OPT, 1},
      {SSCE_REPORT_MIXED_DIGITS_OPT, 0},    {SSCE_REPORT_SPELLING_OPT, 1},        {SSCE_REPORT_DOUBLED_WORD_OPT, 1},
      {SSCE_CASE_SENSITIVE_OPT, 1},         {SSCE_SPLIT_HYPHENATED_WORDS_OPT, 1}, {SSCE_SPLIT_CONTRACTED_WORDS_OPT, 1},
      {SSCE_SPLIT_WORDS_OPT, 0},            {SSCE_SUGGEST_SPLIT_WORDS_OPT, 1},    {SSCE_SUGGEST_PHONETIC_OPT, 1},
      {SSCE_SUGGEST_TYPOGRAPHICAL_OPT, 1},  {SSCE_STRIP_POSSESSIVES_OPT, 1},      {SSCE_CHAR_SET_OPT, SSCE_ISO_8859_1_CHARSET},
      {SSCE_LANGUAGE_OPT, SSCE_FRENCH_LANG}};
  for (const auto& [opt, value] : defaults) EXPECT_EQ(value, SSCE_GetOption(sid, opt)) << opt;
}

TEST_F(Engine, SetOptionReturnsThePreviousValue) {
  EXPECT_EQ(1, SSCE_SetOption(sid, SSCE_REPORT_DOUBLED_WORD_OPT, 0));
  EXPECT_EQ(0, SSCE_GetOption(sid, SSCE_REPORT_DOUBLED_WORD_OPT));
  // A switch stores only on or off: setting 7 reads back as 1.
  EXPECT_EQ(0, SSCE_SetOption(sid, SSCE_REPORT_DOUBLED_WORD_OPT, 7));
  EXPECT_EQ(1, SSCE_GetOption(sid, SSCE_REPORT_DOUBLED_WORD_OPT));
  EXPECT_EQ(SSCE_FRENCH_LANG, SSCE_SetOption(sid, SSCE_LANGUAGE_OPT, SSCE_BRIT_ENGLISH_LANG));
  EXPECT_EQ(SSCE_BRIT_ENGLISH_LANG, SSCE_GetOption(sid, SSCE_LANGUAGE_OPT));
  // A refused value leaves the setting alone, as the last lines confirm for another session's
  // language and the next ones for the character set, which still reads as ISO 8859-1 after the
  // refusal.
  EXPECT_EQ(SSCE_UNSUPPORTED_ACTION_ERR, SSCE_SetOption(sid, SSCE_LANGUAGE_OPT, 12345));
  EXPECT_EQ(SSCE_UNSUPPORTED_ACTION_ERR, SSCE_SetOption(sid, SSCE_CHAR_SET_OPT, SSCE_ISO_8859_2_CHARSET));
  EXPECT_EQ(SSCE_ISO_8859_1_CHARSET, SSCE_SetOption(sid, SSCE_CHAR_SET_OPT, SSCE_ISO_8859_1_CHARSET));
  // None of these names an option: 0 has no bit, 3 has two, 131072 is the bit above the highest
  // option, -1 has all bits set, and the last is the neighbour of the two negative selectors.
  for (int32_t bad : {int32_t{0}, int32_t{3}, int32_t{131072}, int32_t{-1}, int32_t{-2147483645}}) {
    EXPECT_EQ(SSCE_UNSUPPORTED_ACTION_ERR, SSCE_GetOption(sid, bad)) << bad;
    EXPECT_EQ(SSCE_UNSUPPORTED_ACTION_ERR, SSCE_SetOption(sid, bad, 1)) << bad;
  }
  // Options belong to their session.
  const int16_t other = SSCE_OpenSession();
  EXPECT_EQ(1, SSCE_GetOption(other, SSCE_REPORT_DOUBLED_WORD_OPT));
  // The language is the telling check here, because the first session has been switched to British
  // English by this point.
  EXPECT_EQ(SSCE_FRENCH_LANG, SSCE_GetOption(other, SSCE_LANGUAGE_OPT));
  SSCE_CloseSession(other);
}

// ---- lexicons --------------------------------------------------------------------------------------------------

TEST_F(Engine, DictionaryByAnyOfItsNames) {
  const std::string base = kData + "/tiny";
  EXPECT_GE(SSCE_OpenLex(sid, base.c_str(), 0), 0);
  EXPECT_GE(SSCE_OpenLex(sid, (base + ".aff").c_str(), 0), 0);
  // A missing file is answered the same way with an extension, without one, and for an empty path.
  EXPECT_EQ(SSCE_FILE_NOT_FOUND_ERR, SSCE_OpenLex(sid, (kData + "/nothing.dic").c_str(), 0));
  EXPECT_EQ(SSCE_FILE_NOT_FOUND_ERR, SSCE_OpenLex(sid, (kData + "/nothing").c_str(), 0));
  EXPECT_EQ(SSCE_FILE_NOT_FOUND_ERR, SSCE_OpenLex(sid, "", 0));
}

TEST_F(Engine, DictionaryIsReadOnly) {
  // The word is well formed and "chat" is in the dictionary, so it is the kind of lexicon that is
  // refused and not the word.
  EXPECT_EQ(SSCE_READ_ONLY_LEXICON_ERR, SSCE_AddToLex(sid, 0, "zorglub", ""));
  EXPECT_EQ(SSCE_READ_ONLY_LEXICON_ERR, SSCE_DelFromLex(sid, 0, "chat"));
}

TEST_F(Engine, UnknownFileIsAnUnknownLexiconType) {
  TempDir dir;
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // engine opens the file. The file exists, which is why the answer concerns its type and not a
  // missing file.
  std::ofstream(dir.file("notes.txt")) << "bonjour\n";
  EXPECT_EQ(SSCE_UNKNOWN_LEXICON_TYPE_ERR, SSCE_OpenLex(sid, dir.file("notes.txt").c_str(), 0));
}

TEST_F(Engine, CreatedLexiconKeepsItsWords) {
  TempDir dir;
  const std::string path = dir.file("perso.lex");
  const int16_t lex = SSCE_CreateLex(sid, path.c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG);
  ASSERT_GE(lex, 0);
  // Creating never takes over an existing file, whether it is a lexicon already open in this
  // session or, on the next line, the dictionary itself.
  EXPECT_EQ(SSCE_LEXICON_EXISTS_ERR, SSCE_CreateLex(sid, path.c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG));
  EXPECT_EQ(SSCE_LEXICON_EXISTS_ERR, SSCE_CreateLex(sid, kTiny.c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG));
  EXPECT_EQ(1u, reportsOf("Zorglub").size());
  EXPECT_EQ(0, SSCE_AddToLex(sid, lex, "Zorglub", ""));
  EXPECT_EQ(0, SSCE_AddToLex(sid, lex, cp("ménagère").c_str(), ""));
  // A stored word also covers its spelling with a first capital and, for "Zorglub", in all
  // capitals. A stored capital cannot be lowered, as the next check shows.
  EXPECT_TRUE(reportsOf("Zorglub, ZORGLUB, ménagère, Ménagère").empty());
  EXPECT_EQ(1u, reportsOf("zorglub").size());  // a capital in the lexicon stays required
  // On disk at once, before any close.
  EXPECT_EQ("#SSCE-LEX ignore 1036\nZorglub\nménagère\n", readFile(path));

  EXPECT_EQ(0, SSCE_CloseLex(sid, lex));
  // Closing takes the words out of the session's checks but leaves the file, which the reopened
  // lexicon reads back.
  EXPECT_EQ(1u, reportsOf("Zorglub").size());
  const int16_t again = SSCE_OpenLex(sid, path.c_str(), 0);
  ASSERT_GE(again, 0);
  EXPECT_TRUE(reportsOf("Zorglub ménagère").empty());
  EXPECT_EQ(0, SSCE_DelFromLex(sid, again, "Zorglub"));
  EXPECT_EQ(SSCE_WORD_NOT_FOUND_ERR, SSCE_DelFromLex(sid, again, "Zorglub"));
  EXPECT_EQ(1u, reportsOf("Zorglub").size());
  // A deletion rewrites the file at once, just as an addition does, and keeps the first line.
  EXPECT_EQ("#SSCE-LEX ignore 1036\nménagère\n", readFile(path));
}

TEST_F(Engine, LexiconSurvivesAnotherSession) {
  TempDir dir;
  const std::string path = dir.file("commun.lex");
  const int16_t a = SSCE_CreateLex(sid, path.c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG);
  const int16_t other = SSCE_OpenSession();
  // The second session opens the file while it is still empty of words, so its own copy knows
  // nothing of "alpha". Writing that copy back as it stands would lose the word.
  const int16_t b = SSCE_OpenLex(other, path.c_str(), 0);
  ASSERT_GE(b, 0);
  EXPECT_EQ(0, SSCE_AddToLex(sid, a, "alpha", ""));
  EXPECT_EQ(0, SSCE_AddToLex(other, b, "beta", ""));  // reads alpha back before writing
  EXPECT_EQ("#SSCE-LEX ignore 1036\nalpha\nbeta\n", readFile(path));
  SSCE_CloseSession(other);
}

TEST_F(Engine, LexiconWordRules) {
  TempDir dir;
  const int16_t ign = SSCE_CreateLex(sid, dir.file("i.lex").c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG);
  const int16_t chg = SSCE_CreateLex(sid, dir.file("c.lex").c_str(), SSCE_CHANGE_LEX_TYPE, SSCE_FRENCH_LANG);
  // The lexicon types known here end at SSCE_EXCLUDE_LEX_TYPE, which is 3, so 4 is the first
  // unknown one.
  EXPECT_EQ(SSCE_UNKNOWN_LEXICON_TYPE_ERR, SSCE_CreateLex(sid, dir.file("x.lex").c_str(), 4, SSCE_FRENCH_LANG));
  // The lexicon's type decides how many words an entry has: one for an ignore lexicon and two for
  // a change lexicon. A null second word counts as an empty one.
  EXPECT_EQ(SSCE_ONE_WORD_REQUIRED_ERR, SSCE_AddToLex(sid, ign, "mot", "autre"));
  EXPECT_EQ(SSCE_TWO_WORDS_REQUIRED_ERR, SSCE_AddToLex(sid, chg, "mot", ""));
  EXPECT_EQ(SSCE_TWO_WORDS_REQUIRED_ERR, SSCE_AddToLex(sid, chg, "mot", nullptr));
  EXPECT_EQ(SSCE_INVALID_WORD_ERR, SSCE_AddToLex(sid, ign, "", ""));
  EXPECT_EQ(SSCE_INVALID_WORD_ERR, SSCE_AddToLex(sid, ign, nullptr, ""));
  // In the file a tab separates a word from its replacement, so a word containing one could not be
  // read back.
  EXPECT_EQ(SSCE_INVALID_WORD_ERR, SSCE_AddToLex(sid, ign, "deux\tmots", ""));
  // Both sides of the limit: 64 letters are refused and 63 accepted. The last check applies the
  // same limit to the replacement.
  EXPECT_EQ(SSCE_INVALID_WORD_ERR, SSCE_AddToLex(sid, ign, std::string(64, 'a').c_str(), ""));
  EXPECT_EQ(0, SSCE_AddToLex(sid, ign, std::string(63, 'a').c_str(), ""));
  EXPECT_EQ(SSCE_INVALID_WORD_ERR, SSCE_AddToLex(sid, chg, "mot", std::string(64, 'a').c_str()));
}

TEST_F(Engine, ChangeLexiconGivesTheReplacement) {
  TempDir dir;
  const std::string path = dir.file("auto.lex");
  const int16_t lex = SSCE_CreateLex(sid, path.c_str(), SSCE_CHANGE_LEX_TYPE, SSCE_FRENCH_LANG);
  ASSERT_GE(lex, 0);
  EXPECT_EQ(0, SSCE_AddToLex(sid, lex, "cest", "c'est"));
  EXPECT_EQ(0, SSCE_AddToLex(sid, lex, "tjrs", "toujours"));
  EXPECT_EQ(0, SSCE_AddToLex(sid, lex, "tjrs", cp("à jamais").c_str()));  // a second add updates
  // The second entry for "tjrs" replaces the first in its place instead of adding a line.
  EXPECT_EQ("#SSCE-LEX change 1036\ncest\tc'est\ntjrs\tà jamais\n", readFile(path));

  const int16_t blk = block("Cest un chat, cest tout.");
  Report r = check(blk);
  EXPECT_EQ(SSCE_CHANGE_WORD_RSLT, r.flags);
  EXPECT_EQ("Cest", r.word);
  EXPECT_EQ("C'est", r.replacement);  // the case of the word
  // The replacement stays under the cursor and is checked in its turn. "C'est" passes as a real
  // elision, so the next report is the second "cest", this time with a lower-case replacement.
  EXPECT_EQ(0, SSCE_ReplaceBlockWord(sid, blk, cp(r.replacement).c_str()));
  r = check(blk);
  EXPECT_EQ(SSCE_CHANGE_WORD_RSLT, r.flags);
  EXPECT_EQ("c'est", r.replacement);
  EXPECT_EQ(0, SSCE_ReplaceBlockWord(sid, blk, cp(r.replacement).c_str()));
  EXPECT_EQ(SSCE_END_OF_BLOCK_RSLT, check(blk).flags);
  EXPECT_EQ("C'est un chat, c'est tout.", text(blk));

  const auto s = suggest("tjrs");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ("à jamais", s[0].first);
  // A replacement the user has stored takes the first place with the highest score.
  EXPECT_EQ(100, s[0].second);

  SSCE_CloseLex(sid, lex);
  const int16_t again = SSCE_OpenLex(sid, path.c_str(), 0);
  ASSERT_GE(again, 0);
  EXPECT_EQ(SSCE_CHANGE_WORD_RSLT, reportsOf("cest")[0].flags);
}

TEST_F(Engine, SuggestLexiconReportsAndSuggests) {
  TempDir dir;
  const int16_t lex = SSCE_CreateLex(sid, dir.file("s.lex").c_str(), SSCE_SUGGEST_LEX_TYPE, SSCE_FRENCH_LANG);
  ASSERT_EQ(0, SSCE_AddToLex(sid, lex, "chien", "chat"));
  const auto r = reportsOf("un chien");
  ASSERT_EQ(1u, r.size());
  // "chien" is in the dictionary, so a suggest lexicon also stops on correct words. Its separate
  // flag lets a client propose the replacement where a change lexicon would have it applied.
  EXPECT_EQ(SSCE_SUGGEST_WORD_RSLT, r[0].flags);
  EXPECT_EQ("chat", r[0].replacement);
  const auto s = suggest("chien");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ("chat", s[0].first);
}

TEST_F(Engine, ExcludeLexiconRejectsItsWords) {
  TempDir dir;
  const int16_t lex = SSCE_CreateLex(sid, dir.file("e.lex").c_str(), SSCE_EXCLUDE_LEX_TYPE, SSCE_FRENCH_LANG);
  ASSERT_EQ(0, SSCE_AddToLex(sid, lex, "chien", ""));
  auto r = reportsOf("un chien, Chien");
  // The exclusion wins over the dictionary, which holds "chien", and covers the spelling with a
  // capital too.
  ASSERT_EQ(2u, r.size());
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, r[0].flags);
  // An excluded word is never suggested.
  for (const auto& [w, score] : suggest("chiens")) EXPECT_NE("chien", w);
}

TEST_F(Engine, IgnoreLexiconWordsAreSuggested) {
  TempDir dir;
  const int16_t lex = SSCE_CreateLex(sid, dir.file("i.lex").c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG);
  ASSERT_EQ(0, SSCE_AddToLex(sid, lex, "Grammalecte", ""));
  // One letter is missing from the typed word. The user's word is not in the dictionary, so it can
  // only come from the ignore lexicon.
  const auto s = suggest("Gramalecte");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ("Grammalecte", s[0].first);
}

TEST_F(Engine, LatinOneDictionary) {
  // A dictionary in ISO 8859-1: the engine converts to and from its encoding.
  TempDir dir;
  // The accented letters are given as bytes because this source is in UTF-8: e9 is é, e8 is è and
  // ea is ê in ISO 8859-1. The number at the head of the .dic file is its count of words.
  std::ofstream(dir.file("l1.aff"), std::ios::binary) << "SET ISO8859-1\nTRY eaisn\xe9\xe8\n";
  std::ofstream(dir.file("l1.dic"), std::ios::binary) << "3\n\xe9l\xe8ve\nchat\nf\xeate\n";
  const int16_t other = SSCE_OpenSession();
  ASSERT_GE(SSCE_OpenLex(other, dir.file("l1").c_str(), 0), 0);
  const std::string text = cp("élève chat fête fete");
  const int16_t blk = SSCE_OpenBlock(other, text.c_str(), -1, 0, 1);
  char err[64], rep[64];
  // The first three words pass only if their accents survive the conversion to the dictionary's
  // encoding. The check therefore stops directly on the fourth, which lacks its accent.
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, SSCE_CheckBlock(other, blk, 0, err, 64, rep, 64));
  EXPECT_STREQ("fete", err);
  char buf[256];
  int16_t scores[4];
  ASSERT_GE(SSCE_Suggest(other, "fete", -1, buf, sizeof buf, scores, 4), 1);
  // The buffer holds several words, but its first NUL ends the first of them, so reading it as a C
  // string gives the best suggestion.
  EXPECT_EQ("fête", u8(buf));
  SSCE_CloseSession(other);
}

// ---- buffers ---------------------------------------------------------------------------------------------------

TEST_F(Engine, WordBuffersNeverOverrun) {
  const int16_t blk = block("anticonstitutionnellement");
  // Each buffer has 8 marked bytes behind the size announced to the engine, and they must come
  // back unchanged. The word has 25 letters, so the sizes run from far too small to more than
  // enough.
  for (int16_t size = 1; size <= 30; ++size) {
    std::vector<char> err(static_cast<std::size_t>(size) + 8, '#');
    std::vector<char> rep(static_cast<std::size_t>(size) + 8, '#');
    const int16_t r = SSCE_CheckBlock(sid, blk, 0, err.data(), size, rep.data(), size);
    EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, r);
    // SSCE_CheckBlock cuts the word to size - 1 bytes, adds the NUL and still gives its report. At
    // size 1 only the NUL is written.
    EXPECT_EQ(std::string("anticonstitutionnellement").substr(0, static_cast<std::size_t>(size - 1)), err.data());
    EXPECT_EQ(std::string(8, '#'), std::string(err.end() - 8, err.end())) << size;
    EXPECT_EQ(std::string(8, '#'), std::string(rep.end() - 8, rep.end())) << size;
    std::vector<char> word(static_cast<std::size_t>(size) + 8, '#');
    // SSCE_GetBlockWord does announce a cut word: 25 letters and the NUL need 26 bytes, so the
    // code changes to 0 at that size.
    EXPECT_EQ(size > 25 ? 0 : SSCE_BUFFER_TOO_SMALL_ERR, SSCE_GetBlockWord(sid, blk, word.data(), size));
    EXPECT_EQ(std::string(8, '#'), std::string(word.end() - 8, word.end())) << size;
  }
  // A size of zero writes nothing at all.
  char none = '#';
  EXPECT_EQ(SSCE_MISSPELLED_WORD_RSLT, SSCE_CheckBlock(sid, blk, 0, &none, 0, &none, 0));
  EXPECT_EQ(SSCE_BUFFER_TOO_SMALL_ERR, SSCE_GetBlockWord(sid, blk, &none, 0));
  EXPECT_EQ('#', none);
}

TEST_F(Engine, BlockBufferNeverOverruns) {
  const int16_t blk = block("un chat");
  for (int32_t size = 0; size <= 8; ++size) {
    std::vector<char> buf(static_cast<std::size_t>(size) + 8, '#');
    const int32_t n = SSCE_GetBlock(sid, blk, buf.data(), size);
    // Only 8 bytes hold the 7 of the text and its NUL. Smaller sizes answer the error code but
    // still leave the beginning of the text, ended by a NUL.
    EXPECT_EQ(size == 8 ? 7 : SSCE_BUFFER_TOO_SMALL_ERR, n);
    EXPECT_EQ(std::string(8, '#'), std::string(buf.end() - 8, buf.end())) << size;
    if (size > 0) {
      EXPECT_EQ(std::string("un chat").substr(0, static_cast<std::size_t>(size - 1)), buf.data());
    }
  }
}

TEST_F(Engine, SuggestionBufferNeverOverruns) {
  for (int32_t size = 0; size <= 40; ++size) {
    std::vector<char> buf(static_cast<std::size_t>(size) + 8, '#');
    // The array has four entries more than the count announced, and their value must survive.
    std::vector<int16_t> scores(3 + 4, 777);
    const int16_t n = SSCE_Suggest(sid, "eleve", 0, buf.data(), size, scores.data(), 3);
    EXPECT_EQ(std::string(8, '#'), std::string(buf.end() - 8, buf.end())) << size;
    for (std::size_t i = 3; i < scores.size(); ++i) EXPECT_EQ(777, scores[i]);
    if (size < 1) {
      EXPECT_EQ(SSCE_BUFFER_TOO_SMALL_ERR, n);
      continue;
    }
    // The engine leaves out words that do not fit. If none fits, it answers the error code and
    // writes an empty list, so the caller may read the buffer in either case.
    if (n < 0) {
      EXPECT_EQ(SSCE_BUFFER_TOO_SMALL_ERR, n);
      EXPECT_EQ('\0', buf[0]);
      continue;
    }
    // n words, each with its NUL, then the final NUL: all within the size.
    std::size_t used = 0;
    // After the loop, used is the index of the NUL that closes the list. One word of 5 letters
    // gives used = 6, so that list needs a size of at least 7.
    for (int16_t i = 0; i < n; ++i) used += std::strlen(buf.data() + used) + 1;
    EXPECT_EQ('\0', buf[used]);
    EXPECT_LT(used, static_cast<std::size_t>(size));
    // A score is written only for a word that found room, so the two arrays stay in step when the
    // list is cut short.
    for (int16_t i = n; i < 3; ++i) EXPECT_EQ(777, scores[static_cast<std::size_t>(i)]);
  }
}

TEST_F(Engine, SuggestWritesAtMostTheCountAsked) {
  char buf[640];
  int16_t scores[3] = {777, 777, 777};
  EXPECT_EQ(1, SSCE_Suggest(sid, "eleve", -1, buf, sizeof buf, scores, 1));
  EXPECT_EQ(777, scores[1]);
  // Asking for no word at all, or for an empty word, is a valid request with an empty answer. A
  // null word is an error.
  EXPECT_EQ(0, SSCE_Suggest(sid, "eleve", -1, buf, sizeof buf, scores, 0));
  EXPECT_STREQ("", buf);
  EXPECT_EQ(0, SSCE_Suggest(sid, "", -1, buf, sizeof buf, scores, 3));
  EXPECT_EQ(SSCE_INVALID_WORD_ERR, SSCE_Suggest(sid, nullptr, -1, buf, sizeof buf, scores, 3));
  EXPECT_GE(SSCE_Suggest(sid, "eleve", -1, buf, sizeof buf, nullptr, 3), 1);  // scores may be left out
}

// ---- suggestions -----------------------------------------------------------------------------------------------

TEST_F(Engine, SuggestionsBestFirstWithScores) {
  const auto s = suggest("eleve");
  ASSERT_GE(s.size(), 2u);
  std::vector<std::string> firstTwo = {s[0].first, s[1].first};
  // Both words are one accent pattern away from "eleve" and their order is left open, so the pair
  // is sorted before the comparison.
  std::sort(firstTwo.begin(), firstTwo.end());
  EXPECT_EQ((std::vector<std::string>{"élevé", "élève"}), firstTwo);
  for (std::size_t i = 0; i < s.size(); ++i) {
    EXPECT_GE(s[i].second, 1);
    EXPECT_LE(s[i].second, 100);
    if (i > 0) {
      EXPECT_LE(s[i].second, s[i - 1].second);
    }
  }
}

TEST_F(Engine, SuggestionsKeepTheCaseAndTheApostrophe) {
  const auto capped = suggest("Eleve");
  ASSERT_GE(capped.size(), 2u);
  // Whichever of the two comes first, the smaller is put first before comparing, since only the
  // pair and its capitals are fixed.
  EXPECT_EQ("Élevé Élève", capped[0].first < capped[1].first ? capped[0].first + " " + capped[1].first
                                                              : capped[1].first + " " + capped[0].first);
  EXPECT_EQ("ÉCOLE", suggest("ECOLE").at(0).first);
  EXPECT_EQ("l’école", suggest("l’ecole").at(0).first);
  EXPECT_EQ("peut-être", suggest("peut-etre").at(0).first);
  // Depth 0 is enough here: restoring accents does not depend on the slower search for typing
  // errors.
  EXPECT_EQ("très", suggest("tres", 5, 0).at(0).first);
  EXPECT_EQ("cœur", suggest("coeur").at(0).first);
}

TEST_F(Engine, SuggestionsForTypingErrors) {
  const auto s = suggest("maisonn");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ("maison", s[0].first);
  EXPECT_TRUE(suggest("maisonn", 5, 0).empty());  // depth 0 leaves the typo search out
  struct Case {
    const char* typed;
    const char* first;
  };
  // The first suggestion is compared exactly, capitals and kind of apostrophe included, so a
  // client can put it into the text as it is.
  for (const Case& c : std::vector<Case>{{"MAISONN", "MAISON"},      // the case pattern is kept
                                         {"Jrdin", "Jardin"},
                                         {"l'ecolle", "l'école"},    // after an elided article
                                         {"l’ecolle", "l’école"},    // with the writer's apostrophe
                                         {"lecole", "l'école"},      // the apostrophe left out
                                         {"peut-etree", "peut-être"},
                                         {"pomes", "pommes"}}) {
    const auto got = suggest(c.typed);
    ASSERT_FALSE(got.empty()) << c.typed;
    EXPECT_EQ(c.first, got[0].first) << c.typed;
  }
}

TEST_F(Engine, SuggestionsForBadWordsAreEmptyOrSound) {
  // Longer than the longest word, bytes Windows-1252 leaves undefined, control bytes: a list, no crash.
  for (const std::string& w : {std::string(SSCE_MAX_WORD_LEN + 1, 'a'), std::string(400, 'e'), std::string("mai\x81sonn"),
                               std::string("\x01\x02\x03"), std::string("\x90\x9d\x8f")}) {
    char buf[SSCE_MAX_WORD_SZ * 5];
    int16_t scores[5];
    const int16_t n = SSCE_Suggest(sid, w.c_str(), -1, buf, sizeof buf, scores, 5);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 5);
  }
  // One character above the limit is enough for an empty list, while the loop above only asks for
  // a valid count.
  EXPECT_TRUE(suggest(std::string(SSCE_MAX_WORD_LEN + 1, 'a')).empty());
}

// The engine's words are at most SSCE_MAX_WORD_LEN characters: a longer word is answered with the empty
// list, whatever its length, also one that Hunspell could take or correct part by part.
TEST_F(Engine, AWordLongerThanAnyWordHasNoSuggestionWhateverItsLength) {
  // At 68 characters this is over the limit of 63, though it is made of short parts, one of them a
  // typing error that could be corrected alone.
  const std::string compound = "maisonn-chiens-jardins-maisons-chiens-jardins-maisons-chiens-jardins";
  ASSERT_FALSE(suggest("maisonn").empty());  // within reach, the same word has some
  for (const std::string& w : {compound, std::string(SSCE_MAX_WORD_LEN, 'a') + "maisonn", std::string(100'000, 'e'),
                               std::string(10'000'000, 's')}) {
    char buf[SSCE_MAX_WORD_SZ * 5];
    // The marker shows that the empty list is really written and not just left over from the
    // buffer's earlier content.
    buf[0] = 'x';
    int16_t scores[5] = {-7, -7, -7, -7, -7};
    EXPECT_EQ(0, SSCE_Suggest(sid, w.c_str(), SSCE_AUTO_SEARCH_DEPTH, buf, sizeof buf, scores, 5)) << w.size();
    EXPECT_EQ('\0', buf[0]) << w.size();  // the empty list
    // The scores keep their values, since there is no word for them to go with.
    EXPECT_EQ(-7, scores[0]) << w.size();
  }
}

// ---- the real French dictionary --------------------------------------------------------------------------------

class French : public ::testing::Test {
 protected:
  // The index in the user's cache before any session opens the dictionary: these tests are of the
  // index's answers, which a session has from its first suggestion once the cache holds it (the answers
  // given while it is built are IndexInBackground's).
  static void SetUpTestSuite() {
    // Runs once before the suite's first test and waits until the index is complete. The temporary
    // dictionary is then dropped, and the sessions opened later find the index in the cache. A
    // machine without the dictionary passes through here and has its tests skipped in SetUp.
    if (fs::exists(kFrench + ".dic")) ssce::Dictionary(kFrench + ".aff", kFrench + ".dic").waitForSuggestIndex();
  }
  void SetUp() override {
    // Skipping in SetUp leaves out the test body, but TearDown still runs. The identifier is then
    // still -1, which is why TearDown tests it before closing.
    if (!fs::exists(kFrench + ".dic") || !fs::exists(kFrench + ".aff")) GTEST_SKIP() << "hunspell-fr is not installed";
    sid = SSCE_OpenSession();
    ASSERT_GE(sid, 0);
    ASSERT_GE(SSCE_OpenLex(sid, (kFrench + ".dic").c_str(), 0), 0);
  }
  void TearDown() override {
    if (sid >= 0) SSCE_CloseSession(sid);
  }
  // Unlike the other fixture's method, this one takes and returns Windows-1252 and drops the
  // scores. Tests must convert accented literals with cp before comparing.
  std::vector<std::string> suggest(const std::string& narrow, int16_t depth, int16_t n = 3) {
    std::vector<char> buf(static_cast<std::size_t>(SSCE_MAX_WORD_SZ * n));
    std::vector<int16_t> scores(static_cast<std::size_t>(n));
    const int16_t count = SSCE_Suggest(sid, narrow.c_str(), depth, buf.data(), static_cast<int32_t>(buf.size()), scores.data(), n);
    std::vector<std::string> out;
    const char* p = buf.data();
    for (int16_t i = 0; i < count; ++i, p += std::strlen(p) + 1) out.emplace_back(p);
    return out;
  }
  // True if a check finds nothing to report. The options are given explicitly so that doubled
  // words do not count, which also makes it usable on a whole sentence. The block is closed each
  // time because the accent tests call this hundreds of times and a session has four places.
  bool isWord(const std::string& narrow) {
    const int16_t blk = SSCE_OpenBlock(sid, narrow.c_str(), -1, 0, 1);
    char err[64], rep[64];
    const int16_t r = SSCE_CheckBlock(sid, blk, SSCE_REPORT_SPELLING_OPT | SSCE_CASE_SENSITIVE_OPT, err, 64, rep, 64);
    SSCE_CloseBlock(sid, blk);
    return r == SSCE_END_OF_BLOCK_RSLT;
  }
  int16_t sid = -1;
};

// Accented words of fr.dic, taken at a fixed step, written without their accents; those that are words
// themselves (cote for côté) are left out.
std::vector<std::pair<std::string, std::string>> strippedFrenchWords(std::size_t wanted) {
  std::ifstream in(kFrench + ".dic");
  std::string line;
  // The first line of a .dic file is its number of entries and not a word.
  std::getline(in, line);
  std::vector<std::string> accented;
  while (std::getline(in, line)) {
    // What follows the slash are the affix flags of the entry, so "word/flags" is cut to "word".
    const std::string word = line.substr(0, line.find_first_of("/ \t"));
    const std::string narrow = cp(word);
    if (narrow.empty() || narrow.find(' ') != std::string::npos) continue;
    // In Windows-1252 the accented letters start at C0. The ligature œ lies below that, so a word
    // whose only special letter is œ is not taken.
    if (std::any_of(narrow.begin(), narrow.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xC0; })) {
      accented.push_back(narrow);
    }
  }
  std::vector<std::pair<std::string, std::string>> out;
  // Spreads the sample over the file: 10,000 words with 400 wanted give a step of 25 and the
  // positions 12, 37, 62 and so on. The lower bound of 1 keeps the loop moving when there are
  // fewer words than wanted.
  const std::size_t step = std::max<std::size_t>(1, accented.size() / wanted);
  for (std::size_t i = step / 2; i < accented.size() && out.size() < wanted; i += step) {
    // The transliteration depends on the process's locale, so the calling tests set a UTF-8 one
    // first. A question mark in the result stands for a letter iconv could not approximate, and
    // that word is dropped.
    const std::string stripped = convert(convert(accented[i], "CP1252", "UTF-8"), "UTF-8", "ASCII//TRANSLIT");
    if (stripped.empty() || stripped.find('?') != std::string::npos) continue;
    out.emplace_back(accented[i], stripped);
  }
  return out;
}

TEST_F(French, AccentRestorationPutsTheWordInTheFirstThree) {
  setlocale(LC_ALL, "C.UTF-8");  // for iconv's transliteration
  const auto words = strippedFrenchWords(400);
  // The later percentages mean something only on a large enough sample, so its size is asserted
  // before and after the filtering. That also rules out a division by zero.
  ASSERT_GE(words.size(), 300u);
  std::size_t tested = 0;
  std::size_t found = 0;
  std::vector<std::string> missed;
  for (const auto& [accented, stripped] : words) {
    // If the stripped spelling is itself a word, no check would stop on it and no suggestion would
    // be asked for.
    if (isWord(stripped)) continue;
    ++tested;
    // Depth 0 gives the same first places as a full search (accent restoration ranks before Hunspell's
    // own suggestions) without Hunspell's slow search; AutoSearchGivesTheSameFirstPlaces checks that.
    const auto s = suggest(stripped, 0);
    if (std::find(s.begin(), s.end(), accented) != s.end()) {
      ++found;
    } else {
      missed.push_back(u8(stripped) + " -> " + u8(accented));
    }
  }
  ASSERT_GE(tested, 250u);
  const double rate = static_cast<double>(found) / static_cast<double>(tested);
  std::string list;
  for (const auto& m : missed) list += "\n  " + m;
  // With 300 words tested, at most 3 may be missed. The misses are listed in the failure message
  // to show which spellings are concerned.
  EXPECT_GE(rate, 0.99) << found << " of " << tested << list;
  RecordProperty("accent_restoration_rate", std::to_string(rate));
  std::printf("accent restoration: %zu of %zu in the first three (%.2f %%)\n", found, tested, 100.0 * rate);
}

// The same measure on the inflected forms (plurals, feminines, conjugated verbs...), where several forms
// often share one stripped spelling and the lemma no longer wins by being a stem: accented forms of the
// expanded dictionary at a fixed step of the index's hash order, each one a word for the session.
TEST_F(French, AccentRestorationOnInflectedForms) {
  // Built here from the dictionary's files to serve as the list of forms to try. The suggestions
  // that are measured still come from the session.
  ssce::AccentIndex index;
  ASSERT_TRUE(index.build(kFrench + ".aff", kFrench + ".dic"));
  ASSERT_GT(index.size(), 100000u);
  // The assertion above keeps this well over zero: more than 100,000 forms give a step of at least
  // 200 and a sample of about 500.
  const std::size_t step = index.size() / 500;
  std::size_t tested = 0;
  std::size_t found = 0;
  std::size_t inflected = 0;
  std::vector<std::string> missed;
  for (std::size_t i = step / 2; i < index.size(); i += step) {
    const auto form = index.at(i);
    const std::string stripped = ssce::stripAccents(form.word);
    // The expanded form must be accepted by the session, or it could not be expected as a
    // suggestion, and its stripped spelling must be refused, or it would not be a fault.
    if (!isWord(form.word) || isWord(stripped)) continue;
    ++tested;
    inflected += form.stem ? 0 : 1;
    const auto s = suggest(stripped, 0);
    if (std::find(s.begin(), s.end(), form.word) != s.end()) {
      ++found;
    } else {
      missed.push_back(u8(stripped) + " -> " + u8(form.word));
    }
  }
  ASSERT_GE(tested, 250u);
  // At least half of the sample must be inflected forms, or the rate would mostly repeat the
  // measure on lemmas.
  EXPECT_GE(inflected * 2, tested);  // mostly forms that are not lemmas
  const double rate = static_cast<double>(found) / static_cast<double>(tested);
  std::string list;
  for (const auto& m : missed) list += "\n  " + m;
  EXPECT_GE(rate, 0.99) << found << " of " << tested << list;
  RecordProperty("accent_restoration_inflected_rate", std::to_string(rate));
  std::printf("accent restoration, inflected forms: %zu of %zu in the first three (%.2f %%, %zu not lemmas)\n",
              found, tested, 100.0 * rate, inflected);
}

TEST_F(French, AutoSearchGivesTheSameFirstPlaces) {
  setlocale(LC_ALL, "C.UTF-8");
  const auto words = strippedFrenchWords(12);
  for (const auto& [accented, stripped] : words) {
    if (isWord(stripped)) continue;
    const auto quick = suggest(stripped, 0);
    // Six words are requested against three, so the full search has room for more results behind
    // those being compared.
    const auto full = suggest(stripped, SSCE_AUTO_SEARCH_DEPTH, 6);
    // The full list may be longer but not shorter. The assertion also keeps the index in the loop
    // below within its bounds.
    ASSERT_GE(full.size(), quick.size());
    for (std::size_t i = 0; i < quick.size(); ++i) {
      EXPECT_EQ(quick[i], full[i]) << u8(stripped);
    }
  }
}

TEST_F(French, TheUsersOwnWordsRankWithTheDictionarys) {
  // A word of an ignore lexicon competes with the dictionary's forms on the same typing-error model.
  TempDir dir;
  const int16_t lex = SSCE_CreateLex(sid, dir.file("i.lex").c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG);
  ASSERT_GE(lex, 0);
  ASSERT_EQ(0, SSCE_AddToLex(sid, lex, "Placoplatre", ""));
  const auto s = suggest("Placoplatr", SSCE_AUTO_SEARCH_DEPTH, 3);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ("Placoplatre", s[0]);
  // The lexicon is still open here, so this is the opposite check: a typing error close to a
  // dictionary word must not bring up the user's word first.
  const auto bati = suggest("batimant", SSCE_AUTO_SEARCH_DEPTH, 3);
  ASSERT_FALSE(bati.empty());
  EXPECT_EQ(cp("bâtiment"), bati[0]);  // the user's word is not offered for unrelated ones
}

TEST_F(French, InflectedAndElidedForms) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"eleverent", "élevèrent"}, {"hopitaux", "hôpitaux"},       {"l'electricite", "l'électricité"},
      {"Etats-Unis", "États-Unis"}, {"mangeames", "mangeâmes"},   {"jusqu'a", "jusqu'à"},
      {"FENETRE", "FENÊTRE"},     {"deja", "déjà"},               {"evenements", "événements"}};
  for (const auto& [stripped, accented] : cases) {
    // Depth 0 again, so the accents alone must bring the form into the first three. Its exact
    // place is left open, as several forms can share one stripped spelling.
    const auto s = suggest(cp(stripped), 0);
    EXPECT_NE(s.end(), std::find(s.begin(), s.end(), cp(accented))) << stripped;
  }
}

// ---- suggestions with the words around ------------------------------------------------------------------------

class FrenchInBlock : public French {
 protected:
  // Checks the text up to the misspelt word `typo` and asks for suggestions for the word the check
  // reported; `between` runs between the two (nothing by default), as a client may move or change things.
  std::vector<std::string> suggestInBlock(const std::string& text, const std::string& typo,
                                          const std::function<void(int16_t blk)>& between = {}) {
    // SSCE_Suggest has no block among its arguments. The engine links the word to its sentence
    // through the last check made in the session, so the request must come directly after the
    // check that stopped on the typo.
    const int16_t blk = SSCE_OpenBlock(sid, text.c_str(), -1, 0, 1);
    EXPECT_GE(blk, 0);
    char err[64], rep[64];
    std::vector<std::string> got;
    while (SSCE_CheckBlock(sid, blk, 0, err, 64, rep, 64) != SSCE_END_OF_BLOCK_RSLT) {
      // Compares Windows-1252 bytes, so a typo with accents has to be passed already converted.
      if (typo == err) {
        if (between) between(blk);
        got = suggest(typo, SSCE_AUTO_SEARCH_DEPTH);
        break;
      }
      SSCE_NextBlockWord(sid, blk);
    }
    // In the case where the client function has already closed the block, this second close just
    // answers an error code, which is ignored.
    SSCE_CloseBlock(sid, blk);
    EXPECT_FALSE(got.empty()) << "the check never stopped on " << typo << " in " << text;
    return got;
  }
};

TEST_F(FrenchInBlock, TheWordsAroundTellTwoWordsOneSlipAwayApart) {
  // Each typo is one slip from two common words; the sentence says which.
  struct Case {
    const char* text;
    const char* typo;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{
           {"Il y a dex ans.", "dex", "deux"},
           {"Il a ouvert dex fichiers.", "dex", "des"},
           {"Dex fichiers sont ouverts.", "Dex", "Des"},
           {"Le livre donf il parle.", "donf", "dont"},
           {"Il faut donf choisir.", "donf", "donc"},
           {"Depuis deux ams il vit ici.", "ams", "ans"},
           {"Le fichier cae il est vide.", "cae", "car"},
           {"Dans ce cae il faut attendre.", "cae", "cas"},
       }) {
    // The same typo appears in different sentences with a different expected word, so a ranking
    // that looked at the typo alone could not satisfy all the cases.
    const auto got = suggestInBlock(cp(c.text), c.typo);
    ASSERT_FALSE(got.empty()) << c.text;
    EXPECT_EQ(cp(c.meant), got[0]) << c.text;
  }
}

// An ending written as another that sounds the same: the subject before the verb chooses its person, the
// determiner the noun's number.
TEST_F(FrenchInBlock, TheSubjectOrTheDeterminerChoosesAnEndingThatSoundsTheSame) {
  struct Case {
    const char* text;
    const char* typo;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{{"Il devai partir.", "devai", "devait"},
                                         {"Vous devai partir.", "devai", "devez"},
                                         {"Les fichiais sont là.", "fichiais", "fichiers"},
                                         {"Le fichiais est là.", "fichiais", "fichier"}}) {
    // Each pair changes only the word in front, "Il" or "Vous", "Les" or "Le", and expects another
    // ending for the same typo.
    const auto got = suggestInBlock(cp(c.text), cp(c.typo));
    ASSERT_FALSE(got.empty()) << c.text;
    EXPECT_EQ(cp(c.meant), got[0]) << c.text;
  }
}

TEST_F(FrenchInBlock, TheWordsAroundChooseTheFormThatAgrees) {
  // Each typo is as close to two forms of one word, or to two words that differ in number or person; the
  // determiner, the subject or the noun beside it decides, where the pair counts may know neither.
  struct Case {
    const char* text;
    const char* typo;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{
           {"Les fichierz sont ouverts.", "fichierz", "fichiers"},
           {"Le fichierz est ouvert.", "fichierz", "fichier"},
           {"Ces répertoirse sont vides.", "répertoirse", "répertoires"},
           {"Ce répertoirse est vide.", "répertoirse", "répertoire"},
           {"Ils onr fini.", "onr", "ont"},
           {"Les options avancéez sont là.", "avancéez", "avancées"},
           {"Une option avancéez est là.", "avancéez", "avancée"},
           {"Il a trois enfantz.", "enfantz", "enfants"},
       }) {
    const auto got = suggestInBlock(cp(c.text), cp(c.typo));
    ASSERT_FALSE(got.empty()) << c.text;
    // On a failure the message also gives the first suggestion for the word alone, which tells
    // whether the surrounding words changed the ranking at all.
    EXPECT_EQ(cp(c.meant), got[0]) << c.text << " alone: " << suggest(cp(c.typo), SSCE_AUTO_SEARCH_DEPTH)[0];
  }
}

TEST_F(FrenchInBlock, AWordNotAtTheCursorOfTheLastCheckRanksAsAlone) {
  const std::string alone = suggest("dex", SSCE_AUTO_SEARCH_DEPTH)[0];
  // The test is meaningful only if the sentence changes the answer, so both sides are fixed first:
  // "des" for the word alone and "deux" inside the sentence.
  ASSERT_EQ("des", alone);  // what the sentence below must change
  // The typo occurs twice so that the cursor can be moved to a word with the same spelling which
  // the check has not reported.
  const std::string text = cp("Il y a dex ans et il y a dex ans.");
  ASSERT_EQ("deux", suggestInBlock(text, "dex")[0]);
  struct Case {
    const char* what;
    std::function<void(int16_t)> between;
  };
  for (const Case& c : std::vector<Case>{
           {"the cursor moved to the next word", [&](int16_t blk) { SSCE_NextBlockWord(sid, blk); }},
           {"the cursor moved on to the same word, unchecked",
            [&](int16_t blk) {
              // Six moves lead from the first "dex" over ans, et, il, y and a to the second. The
              // spelling matches the last report but the position does not, so the surrounding
              // words must not be used.
              for (int i = 0; i < 6; ++i) SSCE_NextBlockWord(sid, blk);
            }},
           {"the block closed", [&](int16_t blk) { SSCE_CloseBlock(sid, blk); }},
           {"the word replaced", [&](int16_t blk) { SSCE_ReplaceBlockWord(sid, blk, "dix"); }},
           {"the word deleted", [&](int16_t blk) { SSCE_DelBlockWord(sid, blk); }},
       }) {
    EXPECT_EQ(alone, suggestInBlock(text, "dex", c.between)[0]) << c.what;
  }
  // A word of another block, and one asked for with no block at all.
  const int16_t other = SSCE_OpenBlock(sid, "il y a dex ans", -1, 0, 1);
  // This block is open and contains the word, but it has not been checked, so it lends no context.
  EXPECT_EQ(alone, suggest("dex", SSCE_AUTO_SEARCH_DEPTH)[0]);
  SSCE_CloseBlock(sid, other);
  // The end of a check leaves no word reported.
  const int16_t done = SSCE_OpenBlock(sid, "il y a dex ans", -1, 0, 1);
  char err[64], rep[64];
  while (SSCE_CheckBlock(sid, done, 0, err, 64, rep, 64) != SSCE_END_OF_BLOCK_RSLT) SSCE_NextBlockWord(sid, done);
  // The loop walked past the typo to the end of the block, and the final answer of the check
  // clears what had been reported before.
  EXPECT_EQ(alone, suggest("dex", SSCE_AUTO_SEARCH_DEPTH)[0]);
  SSCE_CloseBlock(sid, done);
}

TEST_F(FrenchInBlock, OnlyANeighbourWithBlanksBetweenCounts) {
  // Punctuation ends what a neighbour says: "a. dex" is not "a dex", "dex. ans" not "dex ans".
  EXPECT_EQ("des", suggestInBlock("Il y a. dex. Ans", "dex")[0]);
  // Two spaces and a tab still count as plain blanks, so both neighbours keep their influence.
  EXPECT_EQ("deux", suggestInBlock("Il y a  dex\tans", "dex")[0]);
}

TEST_F(French, ASlipThatLooksLikeAnElisionIsReported) {
  // The dictionary holds c', n', q' and letters such as g with an apostrophe before them; only real
  // elisions before a word that can follow them pass.
  // So do the prefixes that make its elided forms: uns is a word, l'uns is not.
  const int16_t blk = SSCE_OpenBlock(sid, cp("c'set q'on n'g l'uns c'est qu'on n'y l'école s'il l'un d'Ubuntu").c_str(), -1, 0, 1);
  std::vector<std::string> reported;
  char err[64], rep[64];
  while (SSCE_CheckBlock(sid, blk, 0, err, 64, rep, 64) != SSCE_END_OF_BLOCK_RSLT) {
    reported.emplace_back(err);
    SSCE_NextBlockWord(sid, blk);
  }
  SSCE_CloseBlock(sid, blk);
  // Only the four false elisions are reported, in the order of the text. The correct ones after
  // them use some of the same elided letters, so these are judged with the word that follows and
  // not on their own.
  EXPECT_EQ((std::vector<std::string>{"c'set", "q'on", "n'g", "l'uns"}), reported);
}

TEST_F(French, ChecksARealSentence) {
  const std::string text = cp("Les élèves sont allés à l’école aujourd’hui ; ils ont étudié l’histoire de "
                              "France, c’est-à-dire celle des rois, et ils ont mangé des pommes.");
  // The helper is given the whole text and is true only if not one of its words is reported.
  EXPECT_TRUE(isWord(text));
  const std::string faults = cp("Les eleves sont alles a l'ecole.");
  const int16_t blk = SSCE_OpenBlock(sid, faults.c_str(), -1, 0, 1);
  std::vector<std::string> reported;
  char err[64], rep[64];
  while (SSCE_CheckBlock(sid, blk, 0, err, 64, rep, 64) != SSCE_END_OF_BLOCK_RSLT) {
    reported.emplace_back(err);
    SSCE_NextBlockWord(sid, blk);
  }
  // The bare "a" is missing from the list although "à" was meant: it is a French word itself, and
  // this check judges spelling, not grammar.
  EXPECT_EQ((std::vector<std::string>{"eleves", "alles", "l'ecole"}), reported);
}

}  // namespace

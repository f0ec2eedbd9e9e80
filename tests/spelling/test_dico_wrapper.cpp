// The wrapper's contracts, checked against a scripted engine that records what it receives.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <morielcommuns14/MorielDico.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "services/SpellEngine.h"
#include "spelling/fake_engine.h"

#include "support/error_of.h"

using namespace MorielCommuns14;

namespace {

using mc14test::errorOf;

// These tests pin down what the wrapper passes to an engine and what it makes of the answers. The
// FakeEngine fixture points the wrapper at a scripted library and opens that same library itself,
// so both work on one shared script and record. A test scripts the answers, calls MorielDico
// directly or through Invoke, then looks at the record and at the caller's variables. The script
// lasts until it is changed or reset, so loops over cases set again what differs. The last tests
// replace the engine with a missing, broken or partial one.
template <class Fn>
Fn fakeFn(void* handle, const char* name) {
  void* p = dlsym(handle, name);
  if (p == nullptr) throw std::runtime_error(name);
  // Nothing checks the cast: the type asked for has to match the function exported under that
  // name.
  return reinterpret_cast<Fn>(p);
}

// Each test starts with the full fake engine, an empty record and a new MorielDico.
class FakeEngine : public ::testing::Test {
 protected:
  void SetUp() override { use(MC14_FAKE_ENGINE_FULL); }
  // Puts the usual search back, so that tests run later in the same process do not meet the fake.
  void TearDown() override { detail::setSpellEngineForTesting(""); }

  // Can be called again inside a test to change engines: all the helper pointers are then taken
  // from the new library. They stay valid because the handle is not closed.
  void use(const char* path) {
    detail::setSpellEngineForTesting(path);
    // The same file, so the same loaded copy as the wrapper's: its script and record are shared.
    handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << dlerror();
    reset = fakeFn<fake_reset_t>(handle_, "fake_reset");
    record = fakeFn<fake_record_t>(handle_, "fake_record");
    setResult = fakeFn<fake_set_result_t>(handle_, "fake_set_result");
    setWord = fakeFn<fake_set_word_t>(handle_, "fake_set_word");
    setBlockInfo = fakeFn<fake_set_block_info_t>(handle_, "fake_set_block_info");
    setBlock = fakeFn<fake_set_block_t>(handle_, "fake_set_block");
    setSuggest = fakeFn<fake_set_suggest_t>(handle_, "fake_set_suggest");
    setScribble = fakeFn<fake_set_scribble_t>(handle_, "fake_set_scribble");
    // Comes last, once the pointers are set. The library stays loaded between tests, so without
    // this a test would see the calls and script of the one before.
    reset();
  }

  int calls(FakeEntry e) const { return record()->calls[e]; }

  // The length goes along with the bytes because the lists hold NULs. With no scores given, the
  // engine leaves the caller's scores as they are.
  void scriptSuggestions(std::string_view bytes, std::vector<int16_t> scores = {}) {
    setSuggest(bytes.data(), static_cast<int>(bytes.size()), scores.data(), static_cast<int>(scores.size()));
  }

  void* handle_ = nullptr;
  fake_reset_t reset{};
  fake_record_t record{};
  fake_set_result_t setResult{};
  fake_set_word_t setWord{};
  fake_set_block_info_t setBlockInfo{};
  fake_set_block_t setBlock{};
  fake_set_suggest_t setSuggest{};
  fake_set_scribble_t setScribble{};
  std::shared_ptr<MorielDico> dico = make<MorielDico>();
};

// Builds a String array whose first element has index lbound: with -1 and three values the indexes
// are -1, 0 and 1.
Array strings(int32_t lbound, std::vector<std::u16string> values) {
  std::vector<Variant> v(values.begin(), values.end());
  return Array::of(VarType::String, lbound, std::move(v));
}

Array integers(int32_t lbound, std::vector<int16_t> values) {
  std::vector<Variant> v(values.begin(), values.end());
  return Array::of(VarType::Integer, lbound, std::move(v));
}

// The elements in order from the lower bound, so position 0 here is not index 0 when the array
// starts elsewhere.
std::vector<std::u16string> texts(const Array& a) {
  std::vector<std::u16string> out;
  for (const auto& v : a.elements()) out.emplace_back(v.str());
  return out;
}

std::vector<int16_t> shorts(const Array& a) {
  std::vector<int16_t> out;
  for (const auto& v : a.elements()) out.push_back(v.get<int16_t>());
  return out;
}

}  // namespace

// ---- word buffers ------------------------------------------------------------------------------------

TEST_F(FakeEngine, WordBuffersFollowTheObjectsCurrentMaxWordSize) {
  // Covers the default, a smaller size and both ends of the accepted range: 0, which leaves just
  // the NUL, and 32767, the largest value a 16-bit size can hold.
  for (int32_t size : {64, 32, 1, 0, 32767}) {
    SCOPED_TRACE(size);
    dico->let(u"SSCE_MAX_WORD_SZ", size);
    String err, rep, word;
    dico->SSCEVB_CheckBlock(1, 2, 0, err, rep);
    dico->SSCEVB_GetBlockWord(1, 2, word);
    for (int b = 0; b < FAKE_WordBufferCount; ++b) {
      EXPECT_EQ(record()->wordSize[b], size);
      EXPECT_TRUE(record()->wordFilled[b]) << "buffer " << b << " is not " << size << " blanks and a NUL";
    }
  }
  // A new object is back at 64: the size belongs to the object, not to the library.
  String word;
  make<MorielDico>()->SSCEVB_GetBlockWord(1, 2, word);
  EXPECT_EQ(record()->wordSize[FAKE_BlockWord], 64);
}

TEST_F(FakeEngine, WordBufferSizesOutOfRangeFailBeforeTheEngine) {
  struct Case {
    int32_t size;
    int error;
  };
  // Negative sizes give error 5, even the lowest Long; 32768 is one more than an Integer holds and
  // overflows. The field accepts them all, and the error comes when a buffer is needed.
  for (Case c : {Case{-1, err::InvalidProcedureCall}, Case{32768, err::Overflow}, Case{INT32_MIN, 5}}) {
    SCOPED_TRACE(c.size);
    dico->SSCE_MAX_WORD_SZ = c.size;
    String a, b;
    EXPECT_EQ(errorOf([&] { dico->SSCEVB_CheckBlock(1, 1, 0, a, b); }), c.error);
    EXPECT_EQ(errorOf([&] { dico->SSCEVB_GetBlockWord(1, 1, a); }), c.error);
  }
  EXPECT_EQ(calls(FAKE_CheckBlock) + calls(FAKE_GetBlockWord), 0);
}

TEST_F(FakeEngine, AWordIsTheTextBeforeTheFirstNulOrTheWholeBuffer) {
  struct Case {
    std::string written;  // what the engine writes; "-" for nothing
    std::u16string expected;
  };
  // The buffer holds 64 blanks before the call. "abc" written without a NUL therefore comes back
  // with 61 blanks behind it, while "mot" ends at its NUL and "zz" is dropped.
  const Case cases[] = {
      {std::string("mot\0zz", 6), u"mot"},
      {"-", std::u16string(64, u' ')},
      {"abc", u"abc" + std::u16string(61, u' ')},
      {std::string("\xE9l\xE8ve\0", 6), u"élève"},
      {std::string("c\x9Cur \x80\0", 7), u"cœur €"},
      {std::string(1, '\0'), u""},
      {std::string(70, 'x'), std::u16string(64, u'x')},  // cut to the buffer by the engine
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    for (int b = 0; b < FAKE_WordBufferCount; ++b)
      setWord(b, c.written.data(), c.written == "-" ? -1 : static_cast<int>(c.written.size()));
    // Old values in the caller's variables show that they are replaced, even by an empty word.
    String err = u"old", rep = u"old", word = u"old";
    dico->SSCEVB_CheckBlock(1, 1, 0, err, rep);
    dico->SSCEVB_GetBlockWord(1, 1, word);
    EXPECT_EQ(err, c.expected);
    EXPECT_EQ(rep, c.expected);
    EXPECT_EQ(word, c.expected);
  }
}

TEST_F(FakeEngine, CheckBlockThroughLateBindingWritesBothWordsBack) {
  // Eight bytes are the seven letters and the NUL that ends the word.
  setWord(FAKE_ErrWord, "chevaus", 8);
  setWord(FAKE_RepWord, "chevaux", 8);
  setResult(2);
  // The last argument starts Empty and must come back as a String; 256 and 128 combine into the
  // 384 checked below.
  std::vector<Variant> args = {int16_t{3}, int16_t{1}, int32_t{256 | 128}, String(u"x"), Variant()};
  Variant r = dico->Invoke(0x60030004, InvokeKind::Method, args);
  EXPECT_EQ(r, Variant(int16_t{2}));
  EXPECT_EQ(args[3], Variant(String(u"chevaus")));
  EXPECT_EQ(args[4], Variant(String(u"chevaux")));
  EXPECT_EQ(record()->sid, 3);
  EXPECT_EQ(record()->blkId, 1);
  EXPECT_EQ(record()->options, 384);
}

// ---- text arguments ----------------------------------------------------------------------------------

TEST_F(FakeEngine, TextGoesToTheEngineAsWindows1252PathsAsTheFileSystemsAndTheCallersStringStaysUnchanged) {
  setScribble(1);  // the engine overwrites the text it is given: the caller must not see it
  const String word = u"élève cœur € 日";
  // In Windows-1252 "œ" is 9C and "€" is 80; the last character has no place there and becomes a
  // question mark.
  const std::string narrow = "\xE9l\xE8ve c\x9Cur \x80 ?";
  const std::string path = "élève cœur € 日";  // UTF-8, as the file system names it: any name passes
  struct Call {
    const char* name;
    std::vector<Variant> args;
    size_t textArg;  // the argument that holds `word`
    const std::string& sent;
  };
  // The two calls that take a file name expect the UTF-8 path, the other four the Windows-1252
  // text.
  std::vector<Call> callsToMake = {
      {"SSCEVB_AddToLex", {int16_t{1}, int16_t{2}, word, String(u"naïf")}, 2, narrow},
      {"SSCEVB_OpenBlock", {int16_t{1}, word, int32_t{-1}, int32_t{0}, int16_t{1}}, 1, narrow},
      {"SSCEVB_CreateLex", {int16_t{1}, word, int16_t{0}, int16_t{1036}}, 1, path},
      {"SSCEVB_DelFromLex", {int16_t{1}, int16_t{2}, word}, 2, narrow},
      {"SSCEVB_OpenLex", {int16_t{1}, word, int32_t{0}}, 1, path},
      {"SSCEVB_ReplaceBlockWord", {int16_t{1}, int16_t{2}, word}, 2, narrow},
  };
  for (auto& c : callsToMake) {
    SCOPED_TRACE(c.name);
    // Invoke writes by-reference arguments back into the vector it gets, so it works on a copy and
    // the check below reads what a caller would find.
    std::vector<Variant> args = c.args;
    dico->Invoke(dico->GetIDsOfNames(fromUtf8(c.name)), InvokeKind::Method, args);
    EXPECT_EQ(std::string(record()->text[0]), c.sent);
    EXPECT_EQ(args[c.textArg], Variant(word));
  }
  // Left from AddToLex, as the later calls record a single text. The literal is split because "f"
  // would otherwise be read as part of the hexadecimal escape.
  EXPECT_EQ(std::string(record()->text[1]), std::string("na\xEF" "f"));

  Array sugg = strings(0, {u""}), scores = integers(0, {0});
  String w = word;
  dico->SSCEVB_Suggest(1, w, -1, sugg, scores, 1);
  EXPECT_EQ(std::string(record()->text[0]), narrow);
  EXPECT_EQ(w, word);
}

TEST_F(FakeEngine, IntegersAndEngineResultsPassUnchanged) {
  // An error code from the engine is a plain result: the wrapper returns it and raises nothing.
  setResult(-25);
  EXPECT_EQ(dico->SSCEVB_OpenSession(), -25);
  EXPECT_EQ(dico->SSCEVB_CloseSession(7), -25);
  EXPECT_EQ(record()->sid, 7);
  EXPECT_EQ(dico->SSCEVB_CloseLex(7, 15), -25);
  EXPECT_EQ(record()->lexId, 15);
  EXPECT_EQ(dico->SSCEVB_NextBlockWord(7, 3), -25);
  EXPECT_EQ(dico->SSCEVB_DelBlockWord(7, 2), -25);
  EXPECT_EQ(dico->SSCEVB_CloseBlock(7, 1), -25);
  EXPECT_EQ(record()->blkId, 1);
  EXPECT_EQ(dico->SSCEVB_OpenBlock(7, u"texte", 5, 6, 0), -25);
  EXPECT_EQ(record()->blkLen, 5);
  EXPECT_EQ(record()->blkSz, 6);
  EXPECT_EQ(record()->copyBlock, 0);
  EXPECT_EQ(dico->SSCEVB_CreateLex(7, u"f", 3, 1036), -25);
  EXPECT_EQ(record()->lexType, 3);
  EXPECT_EQ(record()->lang, 1036);
  EXPECT_EQ(dico->SSCEVB_OpenLex(7, u"f", 123456), -25);
  EXPECT_EQ(record()->memBudget, 123456);

  // This value needs all 32 bits; cut to an Integer it would be 2. GetOption and SetOption must
  // therefore return a Long.
  setResult(INT32_MIN + 2);
  EXPECT_EQ(dico->SSCEVB_GetOption(7, dico->SSCE_LANGUAGE_OPT), INT32_MIN + 2);
  EXPECT_EQ(record()->opt, -2147483646);
  EXPECT_EQ(dico->SSCEVB_SetOption(7, dico->SSCE_CHAR_SET_OPT, -9), INT32_MIN + 2);
  EXPECT_EQ(record()->opt, -2147483647);
  EXPECT_EQ(record()->optVal, -9);
}

// ---- blocks ------------------------------------------------------------------------------------------

TEST_F(FakeEngine, GetBlockInfoHandsTheCallersVariablesToTheEngine) {
  // The engine reports an error and still fills the variables; both have to reach the caller.
  setResult(-16);
  setBlockInfo(1, 11, 12, 4, 2);
  std::vector<Variant> args = {int16_t{1}, int16_t{9}, int32_t{-1}, int32_t{-1}, int32_t{-1}, int32_t{-1}};
  EXPECT_EQ(dico->Invoke(0x6003000E, InvokeKind::Method, args), Variant(int16_t{-16}));
  EXPECT_EQ(args[2], Variant(int32_t{11}));
  EXPECT_EQ(args[3], Variant(int32_t{12}));
  EXPECT_EQ(args[4], Variant(int32_t{4}));
  EXPECT_EQ(args[5], Variant(int32_t{2}));

  setBlockInfo(0, 0, 0, 0, 0);  // the engine writes nothing: the caller's values remain
  int32_t len = 5, size = 6, pos = 7, count = 8;
  dico->SSCEVB_GetBlockInfo(1, 9, len, size, pos, count);
  // 5 + 6 + 7 + 8 = 26, so the four values are untouched.
  EXPECT_EQ(len + size + pos + count, 26);
}

// GetBlock first asks GetBlockInfo for the block size, hands the engine a NUL-filled buffer of
// that size, then keeps as many characters as the returned count, at most the whole buffer. With
// size 16 and count 40, the text is the 12 letters and 4 NULs, and the result is still 40.
TEST_F(FakeEngine, GetBlockReadsABufferOfTheBlockSizeAndKeepsTheCount) {
  struct Case {
    int32_t size;   // what GetBlockInfo reports
    int32_t count;  // what GetBlock returns
    std::u16string expected;
  };
  // Sixteen bytes: twelve of text, the three NULs written out and the one that ends the literal.
  const std::string text("Un \xE9t\xE9 chaud\0\0\0", 16);
  const Case cases[] = {
      {16, 12, u"Un été chaud"},
      {16, 0, u""},
      {16, 40, u"Un été chaud" + std::u16string(4, u'\0')},  // larger than the buffer: all of it
      {5, 5, u"Un ét"},
      {0, 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The length differs from the size, so the buffer check below shows which of the two the
    // wrapper uses.
    setBlockInfo(1, c.size - 1, c.size, 0, 3);
    setBlock(text.data(), static_cast<int>(text.size()), c.count);
    String block = u"old";
    EXPECT_EQ(dico->SSCEVB_GetBlock(2, 3, block), c.count);
    EXPECT_EQ(block, c.expected);
    EXPECT_EQ(record()->blockSize, c.size);
    EXPECT_TRUE(record()->blockFilled);
    EXPECT_EQ(record()->sid, 2);
    EXPECT_EQ(record()->blkId, 3);
  }
}

TEST_F(FakeEngine, GetBlockFailsOnANegativeCountAfterTheEngine) {
  setBlockInfo(1, 4, 5, 0, 1);
  // A negative count cannot be used to cut the text, so GetBlock raises error 5 where the other
  // functions return the engine's code. The engine has been called by then, once for the size and
  // once for the text.
  setBlock("abcd", 5, -8);
  std::vector<Variant> args = {int16_t{1}, int16_t{1}, String(u"before")};
  EXPECT_EQ(errorOf([&] { dico->Invoke(0x6003000D, InvokeKind::Method, args); }), err::InvalidProcedureCall);
  EXPECT_EQ(calls(FAKE_GetBlock), 1);
  EXPECT_EQ(calls(FAKE_GetBlockInfo), 1);
}

// ---- suggestions ---------------------------------------------------------------------------------------

TEST_F(FakeEngine, SuggestSplitsTheBufferFromIndexZero) {
  // Items end at a NUL and an empty item ends the list. Three words fill elements 0 to 2, and
  // elements 3 and 4 keep "d" and "e" with their scores of -1.
  scriptSuggestions(std::string("pomme\0paume\0pommes\0\0", 20), {95, 80, 61});
  Array sugg = strings(0, {u"a", u"b", u"c", u"d", u"e"});
  Array scores = integers(0, {-1, -1, -1, -1, -1});
  setResult(3);
  EXPECT_EQ(dico->SSCEVB_Suggest(4, u"pome", 2, sugg, scores, 5), 3);
  EXPECT_EQ(texts(sugg), (std::vector<std::u16string>{u"pomme", u"paume", u"pommes", u"d", u"e"}));
  EXPECT_EQ(shorts(scores), (std::vector<int16_t>{95, 80, 61, -1, -1}));
  EXPECT_EQ(record()->suggestSize, 64 * 5);
  EXPECT_TRUE(record()->suggestFilled);
  EXPECT_EQ(record()->nScores, 5);
  EXPECT_EQ(record()->depth, 2);
  EXPECT_EQ(record()->sid, 4);

  // The buffer is the word size times the number asked, read at each call: 64 * 5 = 320 above, 32
  // * 3 = 96 here.
  dico->SSCE_MAX_WORD_SZ = 32;
  dico->SSCEVB_Suggest(4, u"pome", 2, sugg, scores, 3);
  EXPECT_EQ(record()->suggestSize, 96);
}

TEST_F(FakeEngine, SuggestWritesFromIndexZeroWhateverTheLowerBound) {
  scriptSuggestions(std::string("un\0deux\0trois\0\0", 15), {3, 2, 1});
  struct Case {
    int32_t lbound;
    int32_t count;
    int error;
    std::vector<std::u16string> after;
  };
  // With lower bound -2, index 0 is the third element, so "un" lands there. With -1 and three
  // elements the last index is 1: two words are stored before the third fails. With lower bound 1
  // there is no index 0 and nothing is stored.
  const Case cases[] = {
      {-2, 6, 0, {u"", u"", u"un", u"deux", u"trois", u""}},
      {-1, 3, err::SubscriptOutOfRange, {u"", u"un", u"deux"}},  // "trois" has no element 2
      {1, 5, err::SubscriptOutOfRange, {u"", u"", u"", u"", u""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lbound);
    Array sugg = strings(c.lbound, std::vector<std::u16string>(static_cast<size_t>(c.count)));
    Array scores = integers(0, {0, 0, 0});
    EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 3); }), c.error);
    EXPECT_EQ(texts(sugg), c.after);
    EXPECT_EQ(shorts(scores), (std::vector<int16_t>{3, 2, 1}));  // filled before the split
  }
  // The engine ran in the failing cases too: room in the suggestions is found out while splitting,
  // after the call.
  EXPECT_EQ(calls(FAKE_Suggest), 3);
}

// In the second buffer "pomme" follows an empty item and is never reached; in the third no NUL
// ends the first item. Neither array changes, and the engine's code is returned.
TEST_F(FakeEngine, SuggestStopsAtTheFirstEmptyItemOrWhenNoNulFollows) {
  const std::string buffers[] = {
      std::string(1, '\0'),
      std::string("\0pomme\0", 7),
      std::string(64 * 2, 'x'),  // no NUL anywhere
  };
  for (const auto& b : buffers) {
    scriptSuggestions(b);
    Array sugg = strings(0, {u"a", u"b"});
    Array scores = integers(0, {7, 7});
    setResult(-8);
    EXPECT_EQ(dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 2), -8);
    EXPECT_EQ(texts(sugg), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(shorts(scores), (std::vector<int16_t>{7, 7}));
  }
  // The last item needs its NUL: an item cut by the end of the buffer is not a suggestion.
  scriptSuggestions(std::string("un\0deu", 6));
  // Three bytes for each of two words make a buffer of six, which ends right after "deu".
  dico->SSCE_MAX_WORD_SZ = 3;
  Array sugg = strings(0, {u"a", u"b"});
  Array scores = integers(0, {0, 0});
  dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 2);
  EXPECT_EQ(texts(sugg), (std::vector<std::u16string>{u"un", u"b"}));
}

// Positions count from 1 and must fit an Integer. An item of 32765 characters has its NUL at 32766
// and the next item at 32767, which still fits. One more character moves the next item to 32768,
// and a NUL found at 32768 overflows in the same way. The buffer of 64 * 600 = 38400 bytes holds
// all three cases.
TEST_F(FakeEngine, SuggestPositionsPastTheIntegerRangeOverflow) {
  struct Case {
    const char* what;
    std::string buffer;
    int error;
  };
  // One item of 32765 or 32766 characters, so that what follows it lies at 32767 or beyond.
  const std::string big(32765, 'x');
  const Case cases[] = {
      {"next position 32767", big + std::string("\0\0", 2), 0},
      {"a NUL at 32768", big + std::string("\0z\0\0", 4), err::Overflow},
      {"next position 32768", big + std::string("y\0\0", 3), err::Overflow},
  };
  dico->SSCE_MAX_WORD_SZ = 64;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scriptSuggestions(c.buffer);
    // Room for every suggestion asked, so that the buffer is the whole 64 x 600.
    std::vector<std::u16string> room(600);
    room[0] = u"a", room[1] = u"b", room[2] = u"c";
    Array sugg = strings(0, room);
    Array scores = integers(0, std::vector<int16_t>(600));
    EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 600); }), c.error);
    // The first item is set before the overflow; nothing after it.
    EXPECT_EQ(sugg.at(0).str().size(), c.buffer.find('\0'));
    EXPECT_EQ(sugg.at(1).str(), u"b");
  }
}

TEST_F(FakeEngine, SuggestRefusesScoresTheEngineCouldNotFillBeforeCallingIt) {
  Array twoDims(VarType::Integer, {Bound{0, 3}, Bound{0, 2}});
  struct Case {
    const char* what;
    Array scores;
    int16_t n;
  };
  // The scores need one dimension, an index 0, and n elements from there on. An array from -4 to 0
  // has five elements but just one from index 0, so asking for 2 fails.
  const Case cases[] = {
      {"lower bound 1", integers(1, {0, 0, 0}), 3},
      {"ends below 0", integers(-3, {0, 0}), 1},
      {"two dimensions", twoDims, 2},
      {"not allocated", Array(), 1},
      {"fewer than nSuggestions from index 0", integers(0, {0, 0}), 3},
      {"index 0 holds the last element", integers(-4, {0, 0, 0, 0, 0}), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Array sugg = strings(0, {u"", u"", u""});
    Array scores = c.scores;
    EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, c.n); }), err::SubscriptOutOfRange);
  }
  EXPECT_EQ(calls(FAKE_Suggest), 0);

  // Exactly nSuggestions from index 0 is enough, whatever comes before it.
  scriptSuggestions(std::string("a\0b\0\0", 5), {50, 40});
  Array sugg = strings(0, {u"", u""});
  // Indexes -2 to 1: the engine's scores go to 0 and 1, and the two nines before them stay.
  Array scores = integers(-2, {9, 9, 0, 0});
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 2); }), 0);
  EXPECT_EQ(shorts(scores), (std::vector<int16_t>{9, 9, 50, 40}));
}

// The buffer is the smaller of two sizes: the word size times the number asked, or one word more
// than suggestions has room for from index 0. In the second, a word counts for at least 256 bytes.
// The extra word lets a suggestion that does not fit still be met and fail.
TEST_F(FakeEngine, SuggestBufferHoldsNoMoreWordsThanSuggestionsCanTake) {
  scriptSuggestions(std::string("un\0deux\0\0", 9), {5, 4});
  dico->SSCE_MAX_WORD_SZ = 32767;
  struct Case {
    int32_t room;
    int16_t n;
    int32_t size;
  };
  const Case cases[] = {
      {3, 32767, 4 * 32767},   // three that fit and one to find out that the next does not
      {0, 32767, 32767},       // no element 0: one word, which then fails
      {5, 5, 5 * 32767},       // room for all: the whole product
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Array sugg = strings(0, std::vector<std::u16string>(static_cast<size_t>(c.room)));
    Array scores = integers(0, std::vector<int16_t>(static_cast<size_t>(c.n)));
    // The error is left aside: with no element 0 the call fails while splitting, and the size is
    // on record by then.
    errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, c.n); });
    EXPECT_EQ(record()->suggestSize, c.size);
  }
  // A small word size keeps the engine's longest word per element.
  dico->SSCE_MAX_WORD_SZ = 8;
  // The product would be 8 * 100 = 800; room for two words and one more gives 3 * 256 = 768, which
  // is smaller.
  Array sugg = strings(0, {u"", u""}), scores = integers(0, std::vector<int16_t>(100));
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 100); }), 0);
  EXPECT_EQ(record()->suggestSize, 3 * 256);
  EXPECT_EQ(texts(sugg), (std::vector<std::u16string>{u"un", u"deux"}));
}

TEST_F(FakeEngine, SuggestBufferSizeErrorsComeBeforeTheEngine) {
  struct Case {
    int32_t maxWordSz;
    int16_t n;
    int error;
  };
  // Each factor is checked for its sign before they are multiplied: -64 times -1 is 64 and would
  // otherwise pass. 100000 * 30000 is three thousand million, more than a Long holds.
  const Case cases[] = {
      {64, -1, err::InvalidProcedureCall},
      {-1, 3, err::InvalidProcedureCall},
      {-64, -1, err::InvalidProcedureCall},
      {100000, 30000, err::Overflow},
      {INT32_MAX, 2, err::Overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxWordSz);
    dico->SSCE_MAX_WORD_SZ = c.maxWordSz;
    Array sugg = strings(0, {u""}), scores = integers(0, {0});
    EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, c.n); }), c.error);
  }
  EXPECT_EQ(calls(FAKE_Suggest), 0);

  // No suggestion asked: an empty buffer, and index 0 of scores is still required.
  dico->SSCE_MAX_WORD_SZ = 64;
  // With nothing asked the engine is still called, with a size of 0, and the suggestion already
  // there is kept.
  Array sugg = strings(0, {u"keep"}), scores = integers(0, {4});
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 0); }), 0);
  EXPECT_EQ(record()->suggestSize, 0);
  EXPECT_EQ(record()->nScores, 0);
  EXPECT_EQ(texts(sugg), (std::vector<std::u16string>{u"keep"}));
}

TEST_F(FakeEngine, SuggestThroughLateBindingWritesTheArraysBack) {
  scriptSuggestions(std::string("\xE9t\xE9\0ete\0\0", 9), {90, 10});
  setResult(2);
  std::vector<Variant> args = {int16_t{1},
                               String(u"ete"),
                               int16_t{-1},
                               Variant(strings(0, {u"", u"", u""})),
                               Variant(integers(0, {0, 0, 0})),
                               int16_t{3}};
  // The arrays travel inside Variants, so the new elements must be put back into the arguments;
  // the word, passed by value, stays as it was.
  EXPECT_EQ(dico->Invoke(0x60030015, InvokeKind::Method, args), Variant(int16_t{2}));
  EXPECT_EQ(texts(args[3].array()), (std::vector<std::u16string>{u"été", u"ete", u""}));
  EXPECT_EQ(shorts(args[4].array()), (std::vector<int16_t>{90, 10, 0}));
  EXPECT_EQ(args[1], Variant(String(u"ete")));
}

// ---- loading -----------------------------------------------------------------------------------------

TEST_F(FakeEngine, AnEngineThatIsMissingOrBrokenIsReportedAtTheFirstCall) {
  // Choosing a missing engine raises nothing by itself; the error comes from a call that needs it,
  // and again from the next call to another entry.
  detail::setSpellEngineForTesting("/nonexistent/libssce4232.so");
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_OpenSession(); }), err::FileNotFound);
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_CloseSession(0); }), err::FileNotFound);

  // Found, but not a library.
  detail::setSpellEngineForTesting(MC14_SOURCE_DIR "/tests/spelling/fake_engine.h");
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_OpenSession(); }), err::DllLoadError);

  // The arrays of Suggest are checked before the engine is needed.
  Array sugg = strings(0, {u""}), scores = integers(1, {0});
  // The broken engine is still selected here, so this error instead of the load error proves the
  // order of the checks.
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_Suggest(1, u"x", -1, sugg, scores, 1); }), err::SubscriptOutOfRange);
}

TEST_F(FakeEngine, EachEntryIsLookedUpAtItsOwnFirstCall) {
  // This library has no DelFromLex. The change also renews the helper pointers, so the result set
  // next goes to the partial engine.
  use(MC14_FAKE_ENGINE_PARTIAL);
  setResult(5);
  EXPECT_EQ(dico->SSCEVB_OpenSession(), 5);
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_DelFromLex(5, 0, u"mot"); }), err::EntryPointNotFound);
  EXPECT_EQ(dico->SSCEVB_AddToLex(5, 0, u"mot", u""), 5);
  // Asked again after a call that worked: the missing entry still fails, and its failure has not
  // stopped the entries that exist.
  EXPECT_EQ(errorOf([&] { dico->SSCEVB_DelFromLex(5, 0, u"mot"); }), err::EntryPointNotFound);
  EXPECT_EQ(calls(FAKE_OpenSession), 1);
  EXPECT_EQ(calls(FAKE_AddToLex), 1);
}

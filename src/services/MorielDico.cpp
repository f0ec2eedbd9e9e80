/*
 * Forwards spell-checking calls to an external engine library, converting between the program's
 * own strings and arrays and the narrow C buffers the engine reads and writes. A call looks up its
 * engine function through SpellEngine, converts text going in, runs the function, and copies any
 * text or scores coming back to the caller's arguments. The engine's status is handed back as a
 * plain result; errors are raised for sizes, arrays or positions that don't fit, and when
 * SpellEngine can't supply the function. SSCE_MAX_WORD_SZ is shared by the methods that receive
 * words, since it sizes their buffers. The member table at the end publishes the fields and
 * methods by name.
 */
#include <morielcommuns14/MorielDico.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "frame/binding.h"
#include "frame/class_registration.h"
#include "platform/platform.h"
#include "services/SpellEngine.h"

namespace MorielCommuns14 {

using detail::SpellEntry;
using detail::spellEntryOf;

namespace {

// A buffer the engine writes a word into: SSCE_MAX_WORD_SZ blanks, the size passed as an Integer.
std::string wordBuffer(int32_t size) {
  // This must come before the cast to size_t below, where a negative size would turn into an
  // enormous one.
  if (size < 0) raise(err::InvalidProcedureCall);
  // Callers cast the buffer's length to int16_t when they tell the engine how much room it has.
  // The limit keeps that cast exact: a size of 40000 would otherwise reach the engine as -25536.
  if (size > std::numeric_limits<int16_t>::max()) raise(err::Overflow);
  // A size of zero passes both checks and gives an empty string, whose data() is still a valid
  // address to hand over.
  return std::string(static_cast<size_t>(size), ' ');
}

// The text before the first NUL, or the whole buffer when the engine wrote none.
String beforeNul(std::string_view buffer) { return fromNarrow(buffer.substr(0, buffer.find('\0'))); }

}  // namespace

// Passes both words as NUL-terminated narrow text. An empty replWord goes in as an empty C string,
// not as a null pointer, and the engine's status is returned unchanged.
int16_t MorielDico::SSCEVB_AddToLex(int16_t sId, int16_t lexId, const String& word, const String& replWord) {
  // The narrow copies are named locals, so the pointers taken from them below stay valid for the
  // whole engine call.
  std::string w = toNarrow(word), r = toNarrow(replWord);
  return spellEntryOf<SpellEntry::AddToLex>()(sId, lexId, w.c_str(), r.c_str());
}

// Hands both ids to the engine as they are. Nothing is checked here, so any complaint about them
// can only come back in the returned status.
int16_t MorielDico::SSCEVB_DelBlockWord(int16_t sId, int16_t blkId) {
  return spellEntryOf<SpellEntry::DelBlockWord>()(sId, blkId);
}

// Runs the engine's check with two output buffers and then copies both words out, whatever the
// status is. Callers therefore have to look at the result before they rely on ErrWord or RepWord.
int16_t MorielDico::SSCEVB_CheckBlock(int16_t sId, int16_t blkId, int32_t Options, String& ErrWord,
                                      String& RepWord) {
  // The engine writes into these local buffers, not into the caller's strings. If a bad
  // SSCE_MAX_WORD_SZ or a failed lookup raises, ErrWord and RepWord still hold their old values.
  std::string err = wordBuffer(SSCE_MAX_WORD_SZ);
  std::string rep = wordBuffer(SSCE_MAX_WORD_SZ);
  auto check = spellEntryOf<SpellEntry::CheckBlock>();
  // Each buffer travels with its own length, and wordBuffer has already made sure that the length
  // fits an int16_t.
  int16_t result = check(sId, blkId, Options, err.data(), static_cast<int16_t>(err.size()), rep.data(),
                         static_cast<int16_t>(rep.size()));
  // If the engine writes no NUL, the caller gets the whole buffer: with a size of 64 and nothing
  // written, ErrWord becomes 64 blanks, not an empty string. The same holds for RepWord.
  ErrWord = beforeNul(err);
  RepWord = beforeNul(rep);
  return result;
}

int16_t MorielDico::SSCEVB_CloseBlock(int16_t sId, int16_t blkId) {
  return spellEntryOf<SpellEntry::CloseBlock>()(sId, blkId);
}

// Uses the same buffer scheme as SSCEVB_CheckBlock, with one word. The caller's string is replaced
// after the call even when the status reports a problem.
int16_t MorielDico::SSCEVB_GetBlockWord(int16_t sId, int16_t blkId, String& word) {
  std::string buffer = wordBuffer(SSCE_MAX_WORD_SZ);
  auto get = spellEntryOf<SpellEntry::GetBlockWord>();
  // The size passed is that of the buffer itself, so it stays right if SSCE_MAX_WORD_SZ has been
  // changed at run time.
  int16_t result = get(sId, blkId, buffer.data(), static_cast<int16_t>(buffer.size()));
  word = beforeNul(buffer);
  return result;
}

// Sends a whole text to the engine as one block. blkLen, blkSz and copyBlock are forwarded exactly
// as the caller gives them; none of them is worked out from the string.
int16_t MorielDico::SSCEVB_OpenBlock(int16_t sId, const String& block, int32_t blkLen, int32_t blkSz,
                                     int16_t copyBlock) {
  // The engine keeps its own copy of the text: this one is gone once the call returns.
  std::string b = toNarrow(block);
  return spellEntryOf<SpellEntry::OpenBlock>()(sId, b.c_str(), blkLen, blkSz, copyBlock);
}

int16_t MorielDico::SSCEVB_CloseLex(int16_t sId, int16_t lexId) {
  return spellEntryOf<SpellEntry::CloseLex>()(sId, lexId);
}

int16_t MorielDico::SSCEVB_CloseSession(int16_t sId) {
  return spellEntryOf<SpellEntry::CloseSession>()(sId);
}

// Differs from the word methods in how it converts its string: FileName is a path, so it goes
// through the platform layer.
int16_t MorielDico::SSCEVB_CreateLex(int16_t sId, const String& FileName, int16_t lexType, int16_t lang) {
  // Paths use platform::narrowPath, while words and block text use toNarrow. SSCEVB_OpenLex does
  // the same, and the two must agree so that a lexicon created under a name can be opened again
  // under it.
  std::string f = platform::narrowPath(FileName);
  return spellEntryOf<SpellEntry::CreateLex>()(sId, f.c_str(), lexType, lang);
}

// Takes the word in the same narrow form that SSCEVB_AddToLex sends, so both methods present a
// given word to the engine as the same bytes.
int16_t MorielDico::SSCEVB_DelFromLex(int16_t sId, int16_t lexId, const String& word) {
  std::string w = toNarrow(word);
  return spellEntryOf<SpellEntry::DelFromLex>()(sId, lexId, w.c_str());
}

// Fetches a block's text in two engine calls: the first asks for the block's size, the second
// fills a buffer of that size. Unlike the methods that return a status as it stands, this one
// turns a negative count into a raised error. The value returned is the number of narrow bytes
// copied.
int32_t MorielDico::SSCEVB_GetBlock(int16_t sId, int16_t blkId, String& block) {
  // The zeros matter if the engine leaves these variables alone: size is then 0, the buffer is
  // empty, and the second call gets to report the problem.
  int32_t len = 0, size = 0, pos = 0, count = 0;
  // Only the size is wanted; the status is the next call's business.
  spellEntryOf<SpellEntry::GetBlockInfo>()(sId, blkId, &len, &size, &pos, &count);
  // A negative size has to be stopped here, because it is about to be cast to size_t as a buffer
  // length.
  if (size < 0) raise(err::InvalidProcedureCall);
  std::string buffer(static_cast<size_t>(size), '\0');
  int32_t n = spellEntryOf<SpellEntry::GetBlock>()(sId, blkId, buffer.data(), size);
  // Raised before `block` is assigned, so a failed read leaves the caller's string as it was.
  if (n < 0) raise(err::InvalidProcedureCall);
  // The length comes from the engine's count, not from a search for NUL. With a size of 20 and a
  // count of 12, the first 12 bytes become the text, and a NUL among them would not cut it short.
  // A count above the size is held to the buffer's end by substr.
  block = fromNarrow(std::string_view(buffer).substr(0, static_cast<size_t>(n)));
  return n;
}

// The engine gets the addresses of the caller's own variables and writes to them directly. No
// local copy stands between, so a value the engine doesn't write stays as the caller had it.
int16_t MorielDico::SSCEVB_GetBlockInfo(int16_t sId, int16_t blkId, int32_t& blkLen, int32_t& blkSz,
                                        int32_t& CurPos, int32_t& WordCount) {
  return spellEntryOf<SpellEntry::GetBlockInfo>()(sId, blkId, &blkLen, &blkSz, &CurPos,
                                                                             &WordCount);
}

int32_t MorielDico::SSCEVB_GetOption(int16_t sId, int32_t Opt) {
  return spellEntryOf<SpellEntry::GetOption>()(sId, Opt);
}

int16_t MorielDico::SSCEVB_NextBlockWord(int16_t sId, int16_t blkId) {
  return spellEntryOf<SpellEntry::NextBlockWord>()(sId, blkId);
}

// Forwards memBudget untouched; only the path is converted, in the same way as in
// SSCEVB_CreateLex.
int16_t MorielDico::SSCEVB_OpenLex(int16_t sId, const String& FileName, int32_t memBudget) {
  std::string f = platform::narrowPath(FileName);
  return spellEntryOf<SpellEntry::OpenLex>()(sId, f.c_str(), memBudget);
}

int16_t MorielDico::SSCEVB_OpenSession() {
  // The first pair of parentheses fetches the engine function and the second calls it, with no
  // arguments.
  return spellEntryOf<SpellEntry::OpenSession>()();
}

// Only the new word and the ids are passed; which word of the block gets replaced is left to the
// engine's own state for that block.
int16_t MorielDico::SSCEVB_ReplaceBlockWord(int16_t sId, int16_t blkId, const String& word) {
  std::string w = toNarrow(word);
  return spellEntryOf<SpellEntry::ReplaceBlockWord>()(sId, blkId, w.c_str());
}

int32_t MorielDico::SSCEVB_SetOption(int16_t sId, int32_t Opt, int32_t optVal) {
  return spellEntryOf<SpellEntry::SetOption>()(sId, Opt, optVal);
}

// Asks the engine for up to nSuggestions replacement words and their scores. The steps run in a
// fixed order: check the sizes and the scores array, make the buffer, call the engine, copy
// changed scores back, then split the buffer into `suggestions`. An error in the last step leaves
// the scores and the suggestions stored so far in place. The engine's status is returned without
// being examined, so both arrays are processed whatever it says.
int16_t MorielDico::SSCEVB_Suggest(int16_t sId, const String& word, int16_t depth, Array& suggestions,
                                   Array& scores, int16_t nSuggestions) {
  int32_t size = 0;
  // The product is formed with an overflow test because it becomes the buffer's length. A word
  // size of 100000 with 30000 suggestions would need 3000000000 bytes, more than an int32_t can
  // hold.
  if (__builtin_mul_overflow(SSCE_MAX_WORD_SZ, int32_t{nSuggestions}, &size)) raise(err::Overflow);
  // Each factor is tested, not the product, since two negative numbers multiply to a positive one:
  // -2 times -3 would look like a valid size of 6.
  if (SSCE_MAX_WORD_SZ < 0 || nSuggestions < 0) raise(err::InvalidProcedureCall);

  // The arrays are checked before the buffer is made, which a large SSCE_MAX_WORD_SZ makes costly. The
  // engine writes the scores from element 0 on, up to nSuggestions of them: all of those elements must
  // exist before it is called.
  if (scores.dims() != 1 || scores.lbound() > 0 || scores.ubound() < 0) raise(err::SubscriptOutOfRange);
  // Five suggestions need an upper bound of at least 4. The sum is done in 64 bits so that an
  // upper bound of 2147483647 can't wrap. With nSuggestions at 0 this test passes, but the one
  // before it still requires element 0 to exist.
  if (int64_t{scores.ubound()} + 1 < nSuggestions) raise(err::SubscriptOutOfRange);
  // The suggestions go to elements 0, 1, ... of `suggestions`; the first that it lacks fails the call. The
  // buffer holds no more words than that, the ones that fit and one more to find out that it fails, each
  // at most the larger of SSCE_MAX_WORD_SZ and the engine's longest word.
  int32_t room = 0;
  // An array with the wrong shape is not rejected here. It leaves room at 0, which still allows
  // for one word, so the failure shows up only if the engine returns a suggestion to store.
  if (suggestions.dims() == 1 && suggestions.lbound() <= 0 && suggestions.ubound() >= 0)
    room = suggestions.ubound() + 1;
  if (room < nSuggestions) {
    constexpr int64_t kLongestWord = 256;
    // For `suggestions` with bounds 0 to 3, room is 4. With a word size of 64 and nSuggestions at
    // 100, usable is 5 times 256, or 1280, and the buffer shrinks from 6400 to 1280 bytes.
    const int64_t usable = (int64_t{room} + 1) * std::max<int64_t>(SSCE_MAX_WORD_SZ, kLongestWord);
    // Taking the smaller value means the buffer can only shrink, and it also makes the cast exact,
    // since the result can't exceed the int32_t that size already held. The engine is later told
    // this reduced size.
    size = static_cast<int32_t>(std::min<int64_t>(size, usable));
  }
  std::string buffer(static_cast<size_t>(size), '\0');
  // Elements the engine leaves alone keep their values.
  std::vector<int16_t> before(static_cast<size_t>(nSuggestions));
  // These values are read before the engine runs, as the reference for finding out afterwards
  // which scores it changed.
  for (int32_t i = 0; i < nSuggestions; ++i) before[static_cast<size_t>(i)] = toInteger(scores.at(i));
  // The engine starts from a copy of the caller's scores, so an element it doesn't touch compares
  // equal later.
  std::vector<int16_t> written = before;
  written.push_back(0);  // never an empty vector: the engine always gets a valid address

  std::string w = toNarrow(word);
  // The lookup comes after the argument checks, so bad sizes or a bad scores array raise their own
  // error even when the engine can't be loaded.
  auto suggest = spellEntryOf<SpellEntry::Suggest>();
  // The count passed is nSuggestions, not the length of `written`, which has one extra element at
  // its end.
  int16_t result = suggest(sId, w.c_str(), depth, buffer.data(), size, written.data(), nSuggestions);

  for (int32_t i = 0; i < nSuggestions; ++i) {
    auto k = static_cast<size_t>(i);
    // Only differences are stored. If the scores were 7, 7, 7 and the engine wrote 90 and 7 to the
    // first two, just element 0 is set. A score equal to the old value needs no store, as the
    // element already holds it.
    if (written[k] != before[k]) scores.set(i, Variant(written[k]));
  }

  // One suggestion per NUL-ended item, up to the first empty one. Positions (counted from 1) and the
  // index are 16-bit: any of them passing 32767 overflows.
  constexpr size_t kMax = std::numeric_limits<int16_t>::max();
  std::string_view items(buffer);
  size_t p = 0;  // from 0 here: the position is p + 1
  int32_t i = 0;
  for (;;) {
    // For a buffer holding "cat", NUL, "car", NUL, NUL, the first pass finds the NUL at 3 and
    // stores "cat" as element 0; the second starts at 4, finds 7 and stores "car". The third
    // starts at 8 and finds a NUL right there, which ends the list.
    size_t nul = items.find('\0', p);
    // Text with no NUL after it is dropped instead of being stored as a partial word. An empty
    // buffer also ends the loop here, on the first pass.
    if (nul == std::string_view::npos || nul == p) break;
    // Tested before the store, so a word whose NUL lies at offset 32767, position 32768, is not
    // written to the array.
    if (nul + 1 > kMax) raise(err::Overflow);
    suggestions.set(i, Variant(fromNarrow(items.substr(p, nul - p))));
    if (i == static_cast<int32_t>(kMax)) raise(err::Overflow);
    ++i;
    p = nul + 1;
    // This tests where the next word would start, after the current one has been stored. A NUL at
    // offset 32766 passes the earlier test, its word is kept, and then p becomes 32767, position
    // 32768, and the call fails. A NUL at offset 32765 is the last that lets the loop go on.
    if (p + 1 > kMax) raise(err::Overflow);
  }
  return result;
}

// Builds the table that ties each published name to a field or method of the class. A new member
// has to be added to this chain to appear in the table, with its arguments named in the order of
// the method's parameters.
const Members& MorielDico::members() {
  // SSCEVB_Suggest takes both arrays as plain Array references, which don't say what they contain.
  // These two types supply the element type for its argument entries.
  constexpr TypeRef kStringArray = types::arrayOf(VarType::String, "String()");
  constexpr TypeRef kIntegerArray = types::arrayOf(VarType::Integer, "Integer()");
  // A function-local static is built once, on the first call, even if several threads arrive
  // together. The fields are registered as read-write, SSCE_MAX_WORD_SZ among them, which is why
  // the methods above check it each time they use it instead of treating it as a constant. Two
  // methods also carry an explicit Id, which must stay with its method if the chain is reordered.
  static const Members m =
      ClassBuilder<MorielDico>()
          .def_readwrite<&MorielDico::SSCE_MAX_WORD_LEN>("SSCE_MAX_WORD_LEN")
          .def_readwrite<&MorielDico::SSCE_MAX_WORD_SZ>("SSCE_MAX_WORD_SZ")
          .def_readwrite<&MorielDico::SSCE_MAX_SESSIONS>("SSCE_MAX_SESSIONS")
          .def_readwrite<&MorielDico::SSCE_MAX_LEX_PER_SESSION>("SSCE_MAX_LEX_PER_SESSION")
          .def_readwrite<&MorielDico::SSCE_MAX_BLOCKS_PER_SESSION>("SSCE_MAX_BLOCKS_PER_SESSION")
          .def_readwrite<&MorielDico::SSCE_TOO_MANY_SESSIONS_ERR>("SSCE_TOO_MANY_SESSIONS_ERR")
          .def_readwrite<&MorielDico::SSCE_BAD_SESSION_ID_ERR>("SSCE_BAD_SESSION_ID_ERR")
          .def_readwrite<&MorielDico::SSCE_WORD_NOT_FOUND_ERR>("SSCE_WORD_NOT_FOUND_ERR")
          .def_readwrite<&MorielDico::SSCE_FILE_NOT_FOUND_ERR>("SSCE_FILE_NOT_FOUND_ERR")
          .def_readwrite<&MorielDico::SSCE_TOO_MANY_LEXICONS_ERR>("SSCE_TOO_MANY_LEXICONS_ERR")
          .def_readwrite<&MorielDico::SSCE_UNKNOWN_LEXICON_TYPE_ERR>("SSCE_UNKNOWN_LEXICON_TYPE_ERR")
          .def_readwrite<&MorielDico::SSCE_BAD_LEXICON_ID_ERR>("SSCE_BAD_LEXICON_ID_ERR")
          .def_readwrite<&MorielDico::SSCE_BUFFER_TOO_SMALL_ERR>("SSCE_BUFFER_TOO_SMALL_ERR")
          .def_readwrite<&MorielDico::SSCE_READ_ONLY_LEXICON_ERR>("SSCE_READ_ONLY_LEXICON_ERR")
          .def_readwrite<&MorielDico::SSCE_TWO_WORDS_REQUIRED_ERR>("SSCE_TWO_WORDS_REQUIRED_ERR")
          .def_readwrite<&MorielDico::SSCE_ONE_WORD_REQUIRED_ERR>("SSCE_ONE_WORD_REQUIRED_ERR")
          .def_readwrite<&MorielDico::SSCE_OUT_OF_MEMORY_ERR>("SSCE_OUT_OF_MEMORY_ERR")
          .def_readwrite<&MorielDico::SSCE_UNSUPPORTED_ACTION_ERR>("SSCE_UNSUPPORTED_ACTION_ERR")
          .def_readwrite<&MorielDico::SSCE_LEXICON_EXISTS_ERR>("SSCE_LEXICON_EXISTS_ERR")
          .def_readwrite<&MorielDico::SSCE_TOO_MANY_BLOCKS_ERR>("SSCE_TOO_MANY_BLOCKS_ERR")
          .def_readwrite<&MorielDico::SSCE_BAD_BLOCK_ID_ERR>("SSCE_BAD_BLOCK_ID_ERR")
          .def_readwrite<&MorielDico::SSCE_CANCEL_ERR>("SSCE_CANCEL_ERR")
          .def_readwrite<&MorielDico::SSCE_TOO_MANY_SUFFIXES_ERR>("SSCE_TOO_MANY_SUFFIXES_ERR")
          .def_readwrite<&MorielDico::SSCE_INVALID_WORD_ERR>("SSCE_INVALID_WORD_ERR")
          .def_readwrite<&MorielDico::SSCE_WORD_OUT_OF_SEQUENCE_ERR>("SSCE_WORD_OUT_OF_SEQUENCE_ERR")
          .def_readwrite<&MorielDico::SSCE_TOO_MANY_SMALL_WORDS_ERR>("SSCE_TOO_MANY_SMALL_WORDS_ERR")
          .def_readwrite<&MorielDico::SSCE_FILE_READ_ERR>("SSCE_FILE_READ_ERR")
          .def_readwrite<&MorielDico::SSCE_FILE_WRITE_ERR>("SSCE_FILE_WRITE_ERR")
          .def_readwrite<&MorielDico::SSCE_FILE_OPEN_ERR>("SSCE_FILE_OPEN_ERR")
          .def_readwrite<&MorielDico::SSCE_BUSY_ERR>("SSCE_BUSY_ERR")
          .def_readwrite<&MorielDico::SSCE_OK_RSLT>("SSCE_OK_RSLT")
          .def_readwrite<&MorielDico::SSCE_MISSPELLED_WORD_RSLT>("SSCE_MISSPELLED_WORD_RSLT")
          .def_readwrite<&MorielDico::SSCE_CHANGE_WORD_RSLT>("SSCE_CHANGE_WORD_RSLT")
          .def_readwrite<&MorielDico::SSCE_SUGGEST_WORD_RSLT>("SSCE_SUGGEST_WORD_RSLT")
          .def_readwrite<&MorielDico::SSCE_UNCAPPED_WORD_RSLT>("SSCE_UNCAPPED_WORD_RSLT")
          .def_readwrite<&MorielDico::SSCE_MIXED_CASE_WORD_RSLT>("SSCE_MIXED_CASE_WORD_RSLT")
          .def_readwrite<&MorielDico::SSCE_MIXED_DIGITS_WORD_RSLT>("SSCE_MIXED_DIGITS_WORD_RSLT")
          .def_readwrite<&MorielDico::SSCE_END_OF_BLOCK_RSLT>("SSCE_END_OF_BLOCK_RSLT")
          .def_readwrite<&MorielDico::SSCE_DOUBLED_WORD_RSLT>("SSCE_DOUBLED_WORD_RSLT")
          .def_readwrite<&MorielDico::SSCE_IGNORE_CAPPED_WORD_OPT>("SSCE_IGNORE_CAPPED_WORD_OPT")
          .def_readwrite<&MorielDico::SSCE_IGNORE_MIXED_CASE_OPT>("SSCE_IGNORE_MIXED_CASE_OPT")
          .def_readwrite<&MorielDico::SSCE_IGNORE_MIXED_DIGITS_OPT>("SSCE_IGNORE_MIXED_DIGITS_OPT")
          .def_readwrite<&MorielDico::SSCE_IGNORE_ALL_CAPS_WORD_OPT>("SSCE_IGNORE_ALL_CAPS_WORD_OPT")
          .def_readwrite<&MorielDico::SSCE_REPORT_UNCAPPED_OPT>("SSCE_REPORT_UNCAPPED_OPT")
          .def_readwrite<&MorielDico::SSCE_REPORT_MIXED_CASE_OPT>("SSCE_REPORT_MIXED_CASE_OPT")
          .def_readwrite<&MorielDico::SSCE_REPORT_MIXED_DIGITS_OPT>("SSCE_REPORT_MIXED_DIGITS_OPT")
          .def_readwrite<&MorielDico::SSCE_REPORT_SPELLING_OPT>("SSCE_REPORT_SPELLING_OPT")
          .def_readwrite<&MorielDico::SSCE_REPORT_DOUBLED_WORD_OPT>("SSCE_REPORT_DOUBLED_WORD_OPT")
          .def_readwrite<&MorielDico::SSCE_CASE_SENSITIVE_OPT>("SSCE_CASE_SENSITIVE_OPT")
          .def_readwrite<&MorielDico::SSCE_SPLIT_HYPHENATED_WORDS_OPT>("SSCE_SPLIT_HYPHENATED_WORDS_OPT")
          .def_readwrite<&MorielDico::SSCE_SPLIT_CONTRACTED_WORDS_OPT>("SSCE_SPLIT_CONTRACTED_WORDS_OPT")
          .def_readwrite<&MorielDico::SSCE_SPLIT_WORDS_OPT>("SSCE_SPLIT_WORDS_OPT")
          .def_readwrite<&MorielDico::SSCE_SUGGEST_SPLIT_WORDS_OPT>("SSCE_SUGGEST_SPLIT_WORDS_OPT")
          .def_readwrite<&MorielDico::SSCE_SUGGEST_PHONETIC_OPT>("SSCE_SUGGEST_PHONETIC_OPT")
          .def_readwrite<&MorielDico::SSCE_SUGGEST_TYPOGRAPHICAL_OPT>("SSCE_SUGGEST_TYPOGRAPHICAL_OPT")
          .def_readwrite<&MorielDico::SSCE_STRIP_POSSESSIVES_OPT>("SSCE_STRIP_POSSESSIVES_OPT")
          .def_readwrite<&MorielDico::SSCE_CHAR_SET_OPT>("SSCE_CHAR_SET_OPT")
          .def_readwrite<&MorielDico::SSCE_LANGUAGE_OPT>("SSCE_LANGUAGE_OPT")
          .def_readwrite<&MorielDico::SSCE_AUTO_SEARCH_DEPTH>("SSCE_AUTO_SEARCH_DEPTH")
          .def_readwrite<&MorielDico::SSCE_COMPRESSED_LEX_FMT>("SSCE_COMPRESSED_LEX_FMT")
          .def_readwrite<&MorielDico::SSCE_TEXT_LEX_FMT>("SSCE_TEXT_LEX_FMT")
          .def_readwrite<&MorielDico::SSCE_CHANGE_LEX_TYPE>("SSCE_CHANGE_LEX_TYPE")
          .def_readwrite<&MorielDico::SSCE_IGNORE_LEX_TYPE>("SSCE_IGNORE_LEX_TYPE")
          .def_readwrite<&MorielDico::SSCE_SUGGEST_LEX_TYPE>("SSCE_SUGGEST_LEX_TYPE")
          .def_readwrite<&MorielDico::SSCE_EXCLUDE_LEX_TYPE>("SSCE_EXCLUDE_LEX_TYPE")
          .def_readwrite<&MorielDico::SSCE_AMER_ENGLISH_LANG>("SSCE_AMER_ENGLISH_LANG")
          .def_readwrite<&MorielDico::SSCE_BRIT_ENGLISH_LANG>("SSCE_BRIT_ENGLISH_LANG")
          .def_readwrite<&MorielDico::SSCE_CATALAN_LANG>("SSCE_CATALAN_LANG")
          .def_readwrite<&MorielDico::SSCE_CZECH_LANG>("SSCE_CZECH_LANG")
          .def_readwrite<&MorielDico::SSCE_DANISH_LANG>("SSCE_DANISH_LANG")
          .def_readwrite<&MorielDico::SSCE_DUTCH_LANG>("SSCE_DUTCH_LANG")
          .def_readwrite<&MorielDico::SSCE_FINNISH_LANG>("SSCE_FINNISH_LANG")
          .def_readwrite<&MorielDico::SSCE_FRENCH_LANG>("SSCE_FRENCH_LANG")
          .def_readwrite<&MorielDico::SSCE_GERMAN_LANG>("SSCE_GERMAN_LANG")
          .def_readwrite<&MorielDico::SSCE_HUNGARIAN_LANG>("SSCE_HUNGARIAN_LANG")
          .def_readwrite<&MorielDico::SSCE_ITALIAN_LANG>("SSCE_ITALIAN_LANG")
          .def_readwrite<&MorielDico::SSCE_NORWEGIAN_BOKMAL_LANG>("SSCE_NORWEGIAN_BOKMAL_LANG")
          .def_readwrite<&MorielDico::SSCE_NORWEGIAN_NYNORSK_LANG>("SSCE_NORWEGIAN_NYNORSK_LANG")
          .def_readwrite<&MorielDico::SSCE_POLISH_LANG>("SSCE_POLISH_LANG")
          .def_readwrite<&MorielDico::SSCE_PORTUGUESE_BRAZIL_LANG>("SSCE_PORTUGUESE_BRAZIL_LANG")
          .def_readwrite<&MorielDico::SSCE_PORTUGUESE_IBERIAN_LANG>("SSCE_PORTUGUESE_IBERIAN_LANG")
          .def_readwrite<&MorielDico::SSCE_RUSSIAN_LANG>("SSCE_RUSSIAN_LANG")
          .def_readwrite<&MorielDico::SSCE_SPANISH_LANG>("SSCE_SPANISH_LANG")
          .def_readwrite<&MorielDico::SSCE_SWEDISH_LANG>("SSCE_SWEDISH_LANG")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_1_CHARSET>("SSCE_ISO_8859_1_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_2_CHARSET>("SSCE_ISO_8859_2_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_3_CHARSET>("SSCE_ISO_8859_3_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_4_CHARSET>("SSCE_ISO_8859_4_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_5_CHARSET>("SSCE_ISO_8859_5_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_6_CHARSET>("SSCE_ISO_8859_6_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_7_CHARSET>("SSCE_ISO_8859_7_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_8_CHARSET>("SSCE_ISO_8859_8_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_9_CHARSET>("SSCE_ISO_8859_9_CHARSET")
          .def_readwrite<&MorielDico::SSCE_ISO_8859_10_CHARSET>("SSCE_ISO_8859_10_CHARSET")
          .def_readwrite<&MorielDico::StrNoSugg>("StrNoSugg")
          .def_readwrite<&MorielDico::CO_CAPPED_DEF>("CO_CAPPED_DEF")
          .def_readwrite<&MorielDico::CO_ALLCAP_DEF>("CO_ALLCAP_DEF")
          .def_readwrite<&MorielDico::CO_MIXCASE_DEF>("CO_MIXCASE_DEF")
          .def_readwrite<&MorielDico::CO_DIGITS_DEF>("CO_DIGITS_DEF")
          .def_readwrite<&MorielDico::CO_DOUBLE_DEF>("CO_DOUBLE_DEF")
          .def_readwrite<&MorielDico::CO_CASESENS_DEF>("CO_CASESENS_DEF")
          .def_readwrite<&MorielDico::CO_SPLIT_DEF>("CO_SPLIT_DEF")
          .def_readwrite<&MorielDico::CO_Init>("CO_Init")
          .def_readwrite<&MorielDico::CO_Close>("CO_Close")
          .def_readwrite<&MorielDico::CO_UserEnd>("CO_UserEnd")
          .def_readwrite<&MorielDico::CO_TextChange>("CO_TextChange")
          .def_readwrite<&MorielDico::CO_SelChange>("CO_SelChange")
          .def_readwrite<&MorielDico::CO_Activate>("CO_Activate")
          .def_readwrite<&MorielDico::CO_WordError>("CO_WordError")
          .def_readwrite<&MorielDico::CO_IgnoreError>("CO_IgnoreError")
          .def_readwrite<&MorielDico::CO_IgnoreErrorAll>("CO_IgnoreErrorAll")
          .def_readwrite<&MorielDico::CO_TextChangeAll>("CO_TextChangeAll")
          .def_readwrite<&MorielDico::CO_AddWord>("CO_AddWord")
          .def_readwrite<&MorielDico::CO_DelWord>("CO_DelWord")
          .def_readwrite<&MorielDico::CO_MajOptions>("CO_MajOptions")
          .def<&MorielDico::SSCEVB_AddToLex>("SSCEVB_AddToLex", arg("sId"), arg("lexId"), arg("word"), arg("replWord"),
                                             Id{0x60030002})
          .def<&MorielDico::SSCEVB_DelBlockWord>("SSCEVB_DelBlockWord", arg("sId"), arg("blkId"))
          .def<&MorielDico::SSCEVB_CheckBlock>("SSCEVB_CheckBlock", arg("sId"), arg("blkId"), arg("Options"),
                                               arg("ErrWord"), arg("RepWord"))
          .def<&MorielDico::SSCEVB_CloseBlock>("SSCEVB_CloseBlock", arg("sId"), arg("blkId"))
          .def<&MorielDico::SSCEVB_GetBlockWord>("SSCEVB_GetBlockWord", arg("sId"), arg("blkId"), arg("word"),
                                                 Id{0x60030007})
          .def<&MorielDico::SSCEVB_OpenBlock>("SSCEVB_OpenBlock", arg("sId"), arg("block"), arg("blkLen"), arg("blkSz"),
                                              arg("copyBlock"))
          .def<&MorielDico::SSCEVB_CloseLex>("SSCEVB_CloseLex", arg("sId"), arg("lexId"))
          .def<&MorielDico::SSCEVB_CloseSession>("SSCEVB_CloseSession", arg("sId"))
          .def<&MorielDico::SSCEVB_CreateLex>("SSCEVB_CreateLex", arg("sId"), arg("FileName"), arg("lexType"),
                                              arg("lang"))
          .def<&MorielDico::SSCEVB_DelFromLex>("SSCEVB_DelFromLex", arg("sId"), arg("lexId"), arg("word"))
          .def<&MorielDico::SSCEVB_GetBlock>("SSCEVB_GetBlock", arg("sId"), arg("blkId"), arg("block"))
          .def<&MorielDico::SSCEVB_GetBlockInfo>("SSCEVB_GetBlockInfo", arg("sId"), arg("blkId"), arg("blkLen"),
                                                 arg("blkSz"), arg("CurPos"), arg("WordCount"))
          .def<&MorielDico::SSCEVB_GetOption>("SSCEVB_GetOption", arg("sId"), arg("Opt"))
          .def<&MorielDico::SSCEVB_NextBlockWord>("SSCEVB_NextBlockWord", arg("sId"), arg("blkId"))
          .def<&MorielDico::SSCEVB_OpenLex>("SSCEVB_OpenLex", arg("sId"), arg("FileName"), arg("memBudget"))
          .def<&MorielDico::SSCEVB_OpenSession>("SSCEVB_OpenSession")
          .def<&MorielDico::SSCEVB_ReplaceBlockWord>("SSCEVB_ReplaceBlockWord", arg("sId"), arg("blkId"), arg("word"))
          .def<&MorielDico::SSCEVB_SetOption>("SSCEVB_SetOption", arg("sId"), arg("Opt"), arg("optVal"))
          .def<&MorielDico::SSCEVB_Suggest>("SSCEVB_Suggest", arg("sId"), arg("word"), arg("depth"),
                                            arg("suggestions").as(kStringArray), arg("scores").as(kIntegerArray),
                                            arg("nSuggestions"))
          .build();
  // The reference stays valid after the return because the table is static; later calls give back
  // the same object.
  return m;
}

MC14_REGISTER_CLASS(3, MorielDico, Global, "{A58B4F68-5DD8-4DE4-B968-969087E75D8B}", "{3DE28F39-8AD9-4678-A787-0713D5A7A0D1}");

}  // namespace MorielCommuns14

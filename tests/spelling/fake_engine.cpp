// The scripted engine (see fake_engine.h). Built twice: whole, and without SSCE_DelFromLex.
#include "fake_engine.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// C linkage keeps the names unmangled, so they can be looked up by their plain text, and default
// visibility exports them even when the build hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// What the entries are to answer. Nothing here is used up by a call: a value stays in force until
// its setter runs again or fake_reset clears it.
struct Script {
  int32_t result = 0;
  std::string word[FAKE_WordBufferCount];
  bool writeWord[FAKE_WordBufferCount] = {false, false, false};
  bool writeInfo = false;
  int32_t info[4] = {0, 0, 0, 0};
  std::string block;
  int32_t blockCount = 0;
  std::string suggestions;
  std::vector<int16_t> scores;
  bool scribble = false;
};

// One script and one record serve the whole library, whatever session or block id is passed, and
// no lock guards them. Tests that share a loaded copy must reset it between cases and not call it
// from several threads.
Script script;
FakeRecord record;

// Reads size + 1 bytes, because the terminator must follow the filler. The size must not be
// negative, which callers test first; with size 0 only the terminator is checked.
bool filledWith(const char* buffer, int32_t size, char filler) {
  for (int32_t i = 0; i < size; ++i)
    if (buffer[i] != filler) return false;
  return buffer[size] == '\0';
}

// Text that doesn't fit its slot is cut. The last byte is not written, so it keeps the zero the
// record starts with and ends the text.
void keepText(int slot, const char* text) {
  std::strncpy(record.text[slot], text, sizeof record.text[slot] - 1);
  // Writes through the const pointer so that a test can see whether the caller handed over its own
  // string or a copy. The text must be in writable memory. It is recorded first, so the record
  // keeps the original, and an empty text is left alone because its only byte is the terminator.
  if (script.scribble && text[0] != '\0') const_cast<char*>(text)[0] = 'X';
}

// The state of the buffer is recorded before anything is written, since the copy would destroy the
// evidence that the caller filled it with blanks.
void fillWord(int which, char* buffer, int16_t size) {
  record.wordSize[which] = size;
  record.wordFilled[which] = size >= 0 && filledWith(buffer, size, ' ');
  if (!script.writeWord[which]) return;
  const std::string& w = script.word[which];
  // Adds no terminator: "cat" in a buffer of 10 changes three bytes and leaves seven blanks and
  // the caller's own zero. A longer word is cut at size, and a negative size copies nothing.
  std::memcpy(buffer, w.data(), std::min<size_t>(w.size(), static_cast<size_t>(std::max<int16_t>(size, 0))));
}

}  // namespace

// Clears the script along with the record, so it has to run before the setters of a test, not
// after them.
FAKE_EXPORT void fake_reset() {
  script = Script{};
  record = FakeRecord{};
}
// Hands out the live record, not a snapshot: the pointer stays good while the library is loaded,
// but later calls and resets change what it shows.
FAKE_EXPORT const FakeRecord* fake_record() { return &record; }
FAKE_EXPORT void fake_set_result(int32_t result) { script.result = result; }
// A negative len means the entry leaves the buffer untouched. The bytes may be null only when len
// is 0 or less, because a positive len is read from them in full.
FAKE_EXPORT void fake_set_word(int which, const char* bytes, int len) {
  script.writeWord[which] = len >= 0;
  script.word[which].assign(bytes == nullptr ? "" : bytes, static_cast<size_t>(std::max(len, 0)));
}
// With write at 0 the four numbers are stored but not delivered, so the caller's variables keep
// the values they had.
FAKE_EXPORT void fake_set_block_info(int write, int32_t len, int32_t size, int32_t pos, int32_t count) {
  script.writeInfo = write != 0;
  script.info[0] = len;
  script.info[1] = size;
  script.info[2] = pos;
  script.info[3] = count;
}
// The explicit length lets the block hold zero bytes. The count is what SSCE_GetBlock returns, and
// it need not agree with len, so a test can script the two apart.
FAKE_EXPORT void fake_set_block(const char* bytes, int len, int32_t count) {
  script.block.assign(bytes, static_cast<size_t>(len));
  script.blockCount = count;
}
// Both arrays are copied, so the caller may free them at once. Their lengths are independent, and
// neither may be negative.
FAKE_EXPORT void fake_set_suggest(const char* bytes, int len, const int16_t* scores, int nScores) {
  script.suggestions.assign(bytes, static_cast<size_t>(len));
  script.scores.assign(scores, scores + nScores);
}
FAKE_EXPORT void fake_set_scribble(int on) { script.scribble = on != 0; }

// ---- the engine's entries ------------------------------------------------------------------------

FAKE_EXPORT int16_t SSCE_AddToLex(int16_t sid, int16_t lexId, const char* word, const char* replWord) {
  ++record.calls[FAKE_AddToLex];
  record.sid = sid;
  record.lexId = lexId;
  keepText(0, word);
  keepText(1, replWord);
  // The scripted result has 32 bits because the option entries return it whole. Here it is
  // narrowed, so a test must stay within 16 bits to get its number back: 70000 would arrive as
  // 4464.
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_DelBlockWord(int16_t sid, int16_t blkId) {
  ++record.calls[FAKE_DelBlockWord];
  record.sid = sid;
  record.blkId = blkId;
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_CheckBlock(int16_t sid, int16_t blkId, int32_t options, char* errWord, int16_t errWordSz,
                                    char* repWord, int16_t repWordSz) {
  ++record.calls[FAKE_CheckBlock];
  record.sid = sid;
  record.blkId = blkId;
  record.options = options;
  // Each output word has its own slot, so a test can script one of them and leave the other buffer
  // as the caller prepared it.
  fillWord(FAKE_ErrWord, errWord, errWordSz);
  fillWord(FAKE_RepWord, repWord, repWordSz);
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_CloseBlock(int16_t sid, int16_t blkId) {
  ++record.calls[FAKE_CloseBlock];
  record.sid = sid;
  record.blkId = blkId;
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_GetBlockWord(int16_t sid, int16_t blkId, char* word, int16_t wordSz) {
  ++record.calls[FAKE_GetBlockWord];
  record.sid = sid;
  record.blkId = blkId;
  fillWord(FAKE_BlockWord, word, wordSz);
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_OpenBlock(int16_t sid, const char* block, int32_t blkLen, int32_t blkSz, int16_t copyBlock) {
  ++record.calls[FAKE_OpenBlock];
  record.sid = sid;
  record.blkLen = blkLen;
  record.blkSz = blkSz;
  record.copyBlock = copyBlock;
  // Kept as zero-terminated text without regard to blkLen, so the record shows the block only up
  // to its first zero, while the length is recorded as passed.
  keepText(0, block);
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_CloseLex(int16_t sid, int16_t lexId) {
  ++record.calls[FAKE_CloseLex];
  record.sid = sid;
  record.lexId = lexId;
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_CloseSession(int16_t sid) {
  ++record.calls[FAKE_CloseSession];
  record.sid = sid;
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_CreateLex(int16_t sid, const char* fileName, int16_t lexType, int16_t lang) {
  ++record.calls[FAKE_CreateLex];
  record.sid = sid;
  record.lexType = lexType;
  record.lang = lang;
  keepText(0, fileName);
  return static_cast<int16_t>(script.result);
}

#ifndef FAKE_WITHOUT_DELFROMLEX
// Without this entry a lookup of the name fails while the rest of the library still loads, which
// lets a test cover an engine that lacks it.
FAKE_EXPORT int16_t SSCE_DelFromLex(int16_t sid, int16_t lexId, const char* word) {
  ++record.calls[FAKE_DelFromLex];
  record.sid = sid;
  record.lexId = lexId;
  keepText(0, word);
  return static_cast<int16_t>(script.result);
}
#endif

FAKE_EXPORT int32_t SSCE_GetBlock(int16_t sid, int16_t blkId, char* block, int32_t blkSz) {
  ++record.calls[FAKE_GetBlock];
  record.sid = sid;
  record.blkId = blkId;
  record.blockSize = blkSz;
  // Blocks are expected to arrive filled with zeros, where the word buffers are checked for
  // blanks. As there, the check has to come before the copy.
  record.blockFilled = blkSz >= 0 && filledWith(block, blkSz, '\0');
  std::memcpy(block, script.block.data(), std::min<size_t>(script.block.size(), static_cast<size_t>(std::max(blkSz, 0))));
  // Answers with the scripted count, so fake_set_result has no effect on this entry.
  return script.blockCount;
}

FAKE_EXPORT int16_t SSCE_GetBlockInfo(int16_t sid, int16_t blkId, int32_t* blkLen, int32_t* blkSz, int32_t* curPos,
                                      int32_t* wordCount) {
  ++record.calls[FAKE_GetBlockInfo];
  record.sid = sid;
  record.blkId = blkId;
  if (script.writeInfo) {
    *blkLen = script.info[0];
    *blkSz = script.info[1];
    *curPos = script.info[2];
    *wordCount = script.info[3];
  }
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int32_t SSCE_GetOption(int16_t sid, int32_t opt) {
  ++record.calls[FAKE_GetOption];
  record.sid = sid;
  record.opt = opt;
  // Returned at full width, so option values beyond 16 bits survive.
  return script.result;
}

FAKE_EXPORT int16_t SSCE_NextBlockWord(int16_t sid, int16_t blkId) {
  ++record.calls[FAKE_NextBlockWord];
  record.sid = sid;
  record.blkId = blkId;
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_OpenLex(int16_t sid, const char* fileName, int32_t memBudget) {
  ++record.calls[FAKE_OpenLex];
  record.sid = sid;
  record.memBudget = memBudget;
  keepText(0, fileName);
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_OpenSession() {
  ++record.calls[FAKE_OpenSession];
  // There is no argument to record; the scripted result is what the caller takes as its session id
  // or error code.
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int16_t SSCE_ReplaceBlockWord(int16_t sid, int16_t blkId, const char* word) {
  ++record.calls[FAKE_ReplaceBlockWord];
  record.sid = sid;
  record.blkId = blkId;
  keepText(0, word);
  return static_cast<int16_t>(script.result);
}

FAKE_EXPORT int32_t SSCE_SetOption(int16_t sid, int32_t opt, int32_t optVal) {
  ++record.calls[FAKE_SetOption];
  record.sid = sid;
  record.opt = opt;
  record.optVal = optVal;
  return script.result;
}

FAKE_EXPORT int16_t SSCE_Suggest(int16_t sid, const char* word, int16_t depth, char* suggBfr, int32_t suggBfrSz,
                                 int16_t* scores, int16_t nScores) {
  ++record.calls[FAKE_Suggest];
  record.sid = sid;
  record.depth = depth;
  record.nScores = nScores;
  record.suggestSize = suggBfrSz;
  // Looks at the whole buffer before the suggestions overwrite its start. Bytes beyond them stay
  // zero if the caller cleared it.
  record.suggestFilled = suggBfrSz >= 0 && filledWith(suggBfr, suggBfrSz, '\0');
  keepText(0, word);
  std::memcpy(suggBfr, script.suggestions.data(),
              std::min<size_t>(script.suggestions.size(), static_cast<size_t>(std::max(suggBfrSz, 0))));
  // Copies no more scores than were scripted or than the caller has room for: three scripted with
  // nScores 2 copies two. Entries past n keep the caller's values, and a negative nScores copies
  // none.
  size_t n = std::min<size_t>(script.scores.size(), static_cast<size_t>(std::max<int16_t>(nScores, 0)));
  std::copy_n(script.scores.begin(), n, scores);
  return static_cast<int16_t>(script.result);
}

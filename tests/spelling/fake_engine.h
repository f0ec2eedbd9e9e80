// A scripted stand-in for the spelling engine, built only for the tests: the nineteen entries answer
// what the test scripted and record what they received, so the tests can check what the wrapper hands
// to an engine and what it makes of the answers.
#pragma once
#include <cstdint>

extern "C" {

enum FakeEntry {
  FAKE_AddToLex,
  FAKE_DelBlockWord,
  FAKE_CheckBlock,
  FAKE_CloseBlock,
  FAKE_GetBlockWord,
  FAKE_OpenBlock,
  FAKE_CloseLex,
  FAKE_CloseSession,
  FAKE_CreateLex,
  FAKE_DelFromLex,
  FAKE_GetBlock,
  FAKE_GetBlockInfo,
  FAKE_GetOption,
  FAKE_NextBlockWord,
  FAKE_OpenLex,
  FAKE_OpenSession,
  FAKE_ReplaceBlockWord,
  FAKE_SetOption,
  FAKE_Suggest,
  FAKE_EntryCount
};

// The word buffers of CheckBlock (error word, replacement) and GetBlockWord.
enum FakeWordBuffer { FAKE_ErrWord, FAKE_RepWord, FAKE_BlockWord, FAKE_WordBufferCount };

struct FakeRecord {
  int calls[FAKE_EntryCount];
  // The integers of the last call of each kind.
  int16_t sid, blkId, lexId, copyBlock, depth, nScores, lexType, lang;
  int32_t options, blkLen, blkSz, memBudget, opt, optVal;
  // Sizes given with the buffers, and whether each buffer held only its filler (blanks for a word
  // buffer, NULs for the others) followed by a NUL when it arrived.
  int16_t wordSize[FAKE_WordBufferCount];
  int wordFilled[FAKE_WordBufferCount];
  int32_t blockSize, suggestSize;
  int blockFilled, suggestFilled;
  // Text arguments as received (Windows-1252 bytes), in argument order.
  char text[2][256];
};

typedef void (*fake_reset_t)();
typedef const FakeRecord* (*fake_record_t)();
// Every entry returns this (cut to 16 bits for the Integer ones); 0 after a reset.
typedef void (*fake_set_result_t)(int32_t result);
// The bytes written into a word buffer, cut to its size; len -1 writes nothing.
typedef void (*fake_set_word_t)(int which, const char* bytes, int len);
// What GetBlockInfo writes into its four variables (ignored when `write` is 0).
typedef void (*fake_set_block_info_t)(int write, int32_t len, int32_t size, int32_t pos, int32_t count);
// GetBlock writes these bytes (cut to the size given) and returns count.
typedef void (*fake_set_block_t)(const char* bytes, int len, int32_t count);
// Suggest writes these bytes (cut to the size given) and the first nScores scores (at most the
// count asked).
typedef void (*fake_set_suggest_t)(const char* bytes, int len, const int16_t* scores, int nScores);
// Entries that take text overwrite the text they were given once they have recorded it.
typedef void (*fake_set_scribble_t)(int on);
}

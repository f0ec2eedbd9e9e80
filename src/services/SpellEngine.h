// The spelling engine's nineteen C entries and their loader (private to the library).
//
// The engine is libssce4232.so, found beside this library or through the system's library search,
// loaded at the first call of any entry and kept for the process. Each entry is looked up at its own
// first call and cached, so a call costs one atomic load once resolved.
#pragma once
#include <cstdint>
#include <string>

namespace MorielCommuns14::detail {

// Integer is int16_t, Long int32_t; text is NUL-terminated Windows-1252; a buffer comes with its size
// in characters, NUL included.
using SSCE_AddToLex_t = int16_t (*)(int16_t sid, int16_t lexId, const char* word, const char* replWord);
using SSCE_DelBlockWord_t = int16_t (*)(int16_t sid, int16_t blkId);
using SSCE_CheckBlock_t = int16_t (*)(int16_t sid, int16_t blkId, int32_t options, char* errWord, int16_t errWordSz,
                                      char* repWord, int16_t repWordSz);
using SSCE_CloseBlock_t = int16_t (*)(int16_t sid, int16_t blkId);
using SSCE_GetBlockWord_t = int16_t (*)(int16_t sid, int16_t blkId, char* word, int16_t wordSz);
using SSCE_OpenBlock_t = int16_t (*)(int16_t sid, const char* block, int32_t blkLen, int32_t blkSz,
                                     int16_t copyBlock);
using SSCE_CloseLex_t = int16_t (*)(int16_t sid, int16_t lexId);
using SSCE_CloseSession_t = int16_t (*)(int16_t sid);
using SSCE_CreateLex_t = int16_t (*)(int16_t sid, const char* fileName, int16_t lexType, int16_t lang);
using SSCE_DelFromLex_t = int16_t (*)(int16_t sid, int16_t lexId, const char* word);
using SSCE_GetBlock_t = int32_t (*)(int16_t sid, int16_t blkId, char* block, int32_t blkSz);
using SSCE_GetBlockInfo_t = int16_t (*)(int16_t sid, int16_t blkId, int32_t* blkLen, int32_t* blkSz,
                                        int32_t* curPos, int32_t* wordCount);
using SSCE_GetOption_t = int32_t (*)(int16_t sid, int32_t opt);
using SSCE_NextBlockWord_t = int16_t (*)(int16_t sid, int16_t blkId);
using SSCE_OpenLex_t = int16_t (*)(int16_t sid, const char* fileName, int32_t memBudget);
using SSCE_OpenSession_t = int16_t (*)();
using SSCE_ReplaceBlockWord_t = int16_t (*)(int16_t sid, int16_t blkId, const char* word);
using SSCE_SetOption_t = int32_t (*)(int16_t sid, int32_t opt, int32_t optVal);
using SSCE_Suggest_t = int16_t (*)(int16_t sid, const char* word, int16_t depth, char* suggBfr, int32_t suggBfrSz,
                                   int16_t* scores, int16_t nScores);

enum class SpellEntry : int {
  AddToLex,
  DelBlockWord,
  CheckBlock,
  CloseBlock,
  GetBlockWord,
  OpenBlock,
  CloseLex,
  CloseSession,
  CreateLex,
  DelFromLex,
  GetBlock,
  GetBlockInfo,
  GetOption,
  NextBlockWord,
  OpenLex,
  OpenSession,
  ReplaceBlockWord,
  SetOption,
  Suggest,
  Count
};

// The entry's address: loads the engine when needed (error 53 when it is not found, 48 when it is
// found but cannot be loaded) and looks the entry up at its first call (error 453 when it is missing).
void* spellEntry(SpellEntry e);

template <class Fn>
Fn spellEntryAs(SpellEntry e) {
  return reinterpret_cast<Fn>(spellEntry(e));
}

// Tests only: load the engine from this exact path from now on (an empty path restores the usual
// search). Forgets the engine loaded so far and every entry looked up.
void setSpellEngineForTesting(const std::string& path);

}  // namespace MorielCommuns14::detail

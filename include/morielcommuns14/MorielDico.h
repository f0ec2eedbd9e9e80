// The spell-checking wrapper: the engine's vocabulary of named values, the spelling dialog's defaults,
// and one function per engine entry. Each function converts its text to Windows-1252 copies, calls the
// engine (libssce4232.so, loaded at the first call) and hands its result back unchanged: engine codes,
// negative ones included, are results, never errors.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class MC14_EXPORT MorielDico final : public Dispatch<MorielDico> {
 public:
  // Limits.
  int32_t SSCE_MAX_WORD_LEN = 63;
  int32_t SSCE_MAX_WORD_SZ = 64;  // sizes the word and suggestion buffers at each call
  int32_t SSCE_MAX_SESSIONS = 16;
  int32_t SSCE_MAX_LEX_PER_SESSION = 16;
  int32_t SSCE_MAX_BLOCKS_PER_SESSION = 4;

  // Error codes.
  int16_t SSCE_TOO_MANY_SESSIONS_ERR = -1;
  int16_t SSCE_BAD_SESSION_ID_ERR = -2;
  int16_t SSCE_WORD_NOT_FOUND_ERR = -3;
  int16_t SSCE_FILE_NOT_FOUND_ERR = -4;
  int16_t SSCE_TOO_MANY_LEXICONS_ERR = -5;
  int16_t SSCE_UNKNOWN_LEXICON_TYPE_ERR = -6;
  int16_t SSCE_BAD_LEXICON_ID_ERR = -7;
  int16_t SSCE_BUFFER_TOO_SMALL_ERR = -8;
  int16_t SSCE_READ_ONLY_LEXICON_ERR = -9;
  int16_t SSCE_TWO_WORDS_REQUIRED_ERR = -10;
  int16_t SSCE_ONE_WORD_REQUIRED_ERR = -11;
  int16_t SSCE_OUT_OF_MEMORY_ERR = -12;
  int16_t SSCE_UNSUPPORTED_ACTION_ERR = -13;
  int16_t SSCE_LEXICON_EXISTS_ERR = -14;
  int16_t SSCE_TOO_MANY_BLOCKS_ERR = -15;
  int16_t SSCE_BAD_BLOCK_ID_ERR = -16;
  int16_t SSCE_CANCEL_ERR = -17;
  int16_t SSCE_TOO_MANY_SUFFIXES_ERR = -18;
  int16_t SSCE_INVALID_WORD_ERR = -19;
  int16_t SSCE_WORD_OUT_OF_SEQUENCE_ERR = -20;
  int16_t SSCE_TOO_MANY_SMALL_WORDS_ERR = -21;
  int16_t SSCE_FILE_READ_ERR = -22;
  int16_t SSCE_FILE_WRITE_ERR = -23;
  int16_t SSCE_FILE_OPEN_ERR = -24;
  int16_t SSCE_BUSY_ERR = -25;

  // Result flags.
  int32_t SSCE_OK_RSLT = 0;
  int32_t SSCE_MISSPELLED_WORD_RSLT = 1;
  int32_t SSCE_CHANGE_WORD_RSLT = 2;
  int32_t SSCE_SUGGEST_WORD_RSLT = 4;
  int32_t SSCE_UNCAPPED_WORD_RSLT = 8;
  int32_t SSCE_MIXED_CASE_WORD_RSLT = 16;
  int32_t SSCE_MIXED_DIGITS_WORD_RSLT = 32;
  int32_t SSCE_END_OF_BLOCK_RSLT = 64;
  int32_t SSCE_DOUBLED_WORD_RSLT = 128;

  // Option identifiers.
  int32_t SSCE_IGNORE_CAPPED_WORD_OPT = 1;
  int32_t SSCE_IGNORE_MIXED_CASE_OPT = 2;
  int32_t SSCE_IGNORE_MIXED_DIGITS_OPT = 4;
  int32_t SSCE_IGNORE_ALL_CAPS_WORD_OPT = 8;
  int32_t SSCE_REPORT_UNCAPPED_OPT = 16;
  int32_t SSCE_REPORT_MIXED_CASE_OPT = 32;
  int32_t SSCE_REPORT_MIXED_DIGITS_OPT = 64;
  int32_t SSCE_REPORT_SPELLING_OPT = 128;
  int32_t SSCE_REPORT_DOUBLED_WORD_OPT = 256;
  int32_t SSCE_CASE_SENSITIVE_OPT = 512;
  int32_t SSCE_SPLIT_HYPHENATED_WORDS_OPT = 1024;
  int32_t SSCE_SPLIT_CONTRACTED_WORDS_OPT = 2048;
  int32_t SSCE_SPLIT_WORDS_OPT = 4096;
  int32_t SSCE_SUGGEST_SPLIT_WORDS_OPT = 8192;
  int32_t SSCE_SUGGEST_PHONETIC_OPT = 16384;
  int32_t SSCE_SUGGEST_TYPOGRAPHICAL_OPT = 32768;
  int32_t SSCE_STRIP_POSSESSIVES_OPT = 65536;
  int32_t SSCE_CHAR_SET_OPT = static_cast<int32_t>(0x80000001u);
  int32_t SSCE_LANGUAGE_OPT = static_cast<int32_t>(0x80000002u);

  // Search depth, lexicon formats and lexicon types.
  int16_t SSCE_AUTO_SEARCH_DEPTH = -1;
  int16_t SSCE_COMPRESSED_LEX_FMT = 0;
  int16_t SSCE_TEXT_LEX_FMT = 1;
  int16_t SSCE_CHANGE_LEX_TYPE = 0;
  int16_t SSCE_IGNORE_LEX_TYPE = 1;
  int16_t SSCE_SUGGEST_LEX_TYPE = 2;
  int16_t SSCE_EXCLUDE_LEX_TYPE = 3;

  // Languages: Windows language identifiers.
  int16_t SSCE_AMER_ENGLISH_LANG = 1033;
  int16_t SSCE_BRIT_ENGLISH_LANG = 2057;
  int16_t SSCE_CATALAN_LANG = 1027;
  int16_t SSCE_CZECH_LANG = 1029;
  int16_t SSCE_DANISH_LANG = 1030;
  int16_t SSCE_DUTCH_LANG = 1043;
  int16_t SSCE_FINNISH_LANG = 1035;
  int16_t SSCE_FRENCH_LANG = 1036;
  int16_t SSCE_GERMAN_LANG = 1031;
  int16_t SSCE_HUNGARIAN_LANG = 1038;
  int16_t SSCE_ITALIAN_LANG = 1040;
  int16_t SSCE_NORWEGIAN_BOKMAL_LANG = 1044;
  int16_t SSCE_NORWEGIAN_NYNORSK_LANG = 2068;
  int16_t SSCE_POLISH_LANG = 1045;
  int16_t SSCE_PORTUGUESE_BRAZIL_LANG = 1046;
  int16_t SSCE_PORTUGUESE_IBERIAN_LANG = 2070;
  int16_t SSCE_RUSSIAN_LANG = 1049;
  int16_t SSCE_SPANISH_LANG = 1034;
  int16_t SSCE_SWEDISH_LANG = 1053;

  // Character sets: the ISO 8859 part number minus one.
  int16_t SSCE_ISO_8859_1_CHARSET = 0;
  int16_t SSCE_ISO_8859_2_CHARSET = 1;
  int16_t SSCE_ISO_8859_3_CHARSET = 2;
  int16_t SSCE_ISO_8859_4_CHARSET = 3;
  int16_t SSCE_ISO_8859_5_CHARSET = 4;
  int16_t SSCE_ISO_8859_6_CHARSET = 5;
  int16_t SSCE_ISO_8859_7_CHARSET = 6;
  int16_t SSCE_ISO_8859_8_CHARSET = 7;
  int16_t SSCE_ISO_8859_9_CHARSET = 8;
  int16_t SSCE_ISO_8859_10_CHARSET = 9;

  // What the spelling dialog shows when there is no suggestion.
  String StrNoSugg = u"(Pas de suggestion)";

  // Default values of the spelling dialog's options.
  bool CO_CAPPED_DEF = false;
  bool CO_ALLCAP_DEF = false;
  bool CO_MIXCASE_DEF = false;
  bool CO_DIGITS_DEF = false;
  bool CO_DOUBLE_DEF = false;
  bool CO_CASESENS_DEF = true;
  bool CO_SPLIT_DEF = true;

  // Action codes of the spelling dialog.
  int16_t CO_Init = 1;
  int16_t CO_Close = 2;
  int16_t CO_UserEnd = 3;
  int16_t CO_TextChange = 4;
  int16_t CO_SelChange = 5;
  int16_t CO_Activate = 6;
  int16_t CO_WordError = 7;
  int16_t CO_IgnoreError = 8;
  int16_t CO_IgnoreErrorAll = 9;
  int16_t CO_TextChangeAll = 10;
  int16_t CO_AddWord = 11;
  int16_t CO_DelWord = 12;
  int16_t CO_MajOptions = 13;

  // The engine's operations. Identifiers (sessions, lexicons, blocks) are the engine's; nothing is
  // checked or kept here. The failures of the wrapper itself are automation errors: 53 when the engine
  // is not found, 48 when it cannot be loaded, 453 when it lacks the entry; 5 and 6 for buffer sizes
  // (a negative or too large SSCE_MAX_WORD_SZ, a negative nSuggestions), 9 for the arrays of Suggest.
  int16_t SSCEVB_AddToLex(int16_t sId, int16_t lexId, const String& word, const String& replWord);
  int16_t SSCEVB_DelBlockWord(int16_t sId, int16_t blkId);
  // ErrWord and RepWord receive the text before the first NUL of each word buffer, or the whole
  // buffer (blanks included) when the engine wrote no NUL.
  int16_t SSCEVB_CheckBlock(int16_t sId, int16_t blkId, int32_t Options, String& ErrWord, String& RepWord);
  int16_t SSCEVB_CloseBlock(int16_t sId, int16_t blkId);
  int16_t SSCEVB_GetBlockWord(int16_t sId, int16_t blkId, String& word);
  int16_t SSCEVB_OpenBlock(int16_t sId, const String& block, int32_t blkLen, int32_t blkSz, int16_t copyBlock);
  int16_t SSCEVB_CloseLex(int16_t sId, int16_t lexId);
  int16_t SSCEVB_CloseSession(int16_t sId);
  int16_t SSCEVB_CreateLex(int16_t sId, const String& FileName, int16_t lexType, int16_t lang);
  int16_t SSCEVB_DelFromLex(int16_t sId, int16_t lexId, const String& word);
  // The block's text into `block` (its first n characters, n the engine's count, which is returned);
  // error 5 when the count is negative.
  int32_t SSCEVB_GetBlock(int16_t sId, int16_t blkId, String& block);
  int16_t SSCEVB_GetBlockInfo(int16_t sId, int16_t blkId, int32_t& blkLen, int32_t& blkSz, int32_t& CurPos,
                              int32_t& WordCount);
  int32_t SSCEVB_GetOption(int16_t sId, int32_t Opt);
  int16_t SSCEVB_NextBlockWord(int16_t sId, int16_t blkId);
  int16_t SSCEVB_OpenLex(int16_t sId, const String& FileName, int32_t memBudget);
  int16_t SSCEVB_OpenSession();
  int16_t SSCEVB_ReplaceBlockWord(int16_t sId, int16_t blkId, const String& word);
  int32_t SSCEVB_SetOption(int16_t sId, int32_t Opt, int32_t optVal);
  // Suggestions go into `suggestions` from index 0 whatever its lower bound, one element per
  // suggestion, the rest left as they were (error 9 at the first one that does not fit); the engine's
  // scores go into `scores` from index 0. `scores` must be one-dimensional and hold nSuggestions
  // elements from index 0, else error 9 before the engine is called.
  int16_t SSCEVB_Suggest(int16_t sId, const String& word, int16_t depth, Array& suggestions, Array& scores,
                         int16_t nSuggestions);

  static const Members& members();
};

}  // namespace MorielCommuns14

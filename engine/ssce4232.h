/*
 * ssce4232.h: the spelling engine of MorielCommuns14 (libssce4232.so).
 *
 * Nineteen C entries with the contracts that the MorielDico wrapper relies on: statuses and counts
 * come back as results (negative values are the error codes below), every buffer the engine writes is given
 * with its size and receives a NUL-terminated text that never passes that size, and the engine keeps its own
 * copy of every text it needs after a call. Text goes in and out as narrow Windows-1252.
 *
 * Identifiers: sessions (at most SSCE_MAX_SESSIONS open at once), lexicons within a session (at most
 * SSCE_MAX_LEX_PER_SESSION) and blocks of text within a session (at most SSCE_MAX_BLOCKS_PER_SESSION) are
 * small non-negative numbers handed out by the engine; a freed number may be handed out again.
 *
 * The entries are serialised by one lock: any thread may call them, one at a time.
 * See engine/README.md for the lexicon files and the option defaults.
 */
#ifndef SSCE4232_H
#define SSCE4232_H

#include <stdint.h>

#if defined(SSCE_BUILDING_ENGINE)
#define SSCE_API __attribute__((visibility("default")))
#else
#define SSCE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- limits -------------------------------------------------------------------------------------------- */
#define SSCE_MAX_WORD_LEN ((int32_t)63)
#define SSCE_MAX_WORD_SZ ((int32_t)64)
#define SSCE_MAX_SESSIONS ((int32_t)16)
#define SSCE_MAX_LEX_PER_SESSION ((int32_t)16)
#define SSCE_MAX_BLOCKS_PER_SESSION ((int32_t)4)

/* ---- error codes (results) ----------------------------------------------------------------------------- */
#define SSCE_TOO_MANY_SESSIONS_ERR ((int16_t)-1)
#define SSCE_BAD_SESSION_ID_ERR ((int16_t)-2)
#define SSCE_WORD_NOT_FOUND_ERR ((int16_t)-3)
#define SSCE_FILE_NOT_FOUND_ERR ((int16_t)-4)
#define SSCE_TOO_MANY_LEXICONS_ERR ((int16_t)-5)
#define SSCE_UNKNOWN_LEXICON_TYPE_ERR ((int16_t)-6)
#define SSCE_BAD_LEXICON_ID_ERR ((int16_t)-7)
#define SSCE_BUFFER_TOO_SMALL_ERR ((int16_t)-8)
#define SSCE_READ_ONLY_LEXICON_ERR ((int16_t)-9)
#define SSCE_TWO_WORDS_REQUIRED_ERR ((int16_t)-10)
#define SSCE_ONE_WORD_REQUIRED_ERR ((int16_t)-11)
#define SSCE_OUT_OF_MEMORY_ERR ((int16_t)-12)
#define SSCE_UNSUPPORTED_ACTION_ERR ((int16_t)-13)
#define SSCE_LEXICON_EXISTS_ERR ((int16_t)-14)
#define SSCE_TOO_MANY_BLOCKS_ERR ((int16_t)-15)
#define SSCE_BAD_BLOCK_ID_ERR ((int16_t)-16)
#define SSCE_CANCEL_ERR ((int16_t)-17)
#define SSCE_TOO_MANY_SUFFIXES_ERR ((int16_t)-18)
#define SSCE_INVALID_WORD_ERR ((int16_t)-19)
#define SSCE_WORD_OUT_OF_SEQUENCE_ERR ((int16_t)-20)
#define SSCE_TOO_MANY_SMALL_WORDS_ERR ((int16_t)-21)
#define SSCE_FILE_READ_ERR ((int16_t)-22)
#define SSCE_FILE_WRITE_ERR ((int16_t)-23)
#define SSCE_FILE_OPEN_ERR ((int16_t)-24)
#define SSCE_BUSY_ERR ((int16_t)-25)

/* ---- result flags (SSCE_CheckBlock) --------------------------------------------------------------------- */
#define SSCE_OK_RSLT ((int32_t)0)
#define SSCE_MISSPELLED_WORD_RSLT ((int32_t)1)
#define SSCE_CHANGE_WORD_RSLT ((int32_t)2)
#define SSCE_SUGGEST_WORD_RSLT ((int32_t)4)
#define SSCE_UNCAPPED_WORD_RSLT ((int32_t)8)
#define SSCE_MIXED_CASE_WORD_RSLT ((int32_t)16)
#define SSCE_MIXED_DIGITS_WORD_RSLT ((int32_t)32)
#define SSCE_END_OF_BLOCK_RSLT ((int32_t)64)
#define SSCE_DOUBLED_WORD_RSLT ((int32_t)128)

/* ---- options: seventeen flags (value 0 or 1), then the character set and the language ------------------ */
#define SSCE_IGNORE_CAPPED_WORD_OPT ((int32_t)1)
#define SSCE_IGNORE_MIXED_CASE_OPT ((int32_t)2)
#define SSCE_IGNORE_MIXED_DIGITS_OPT ((int32_t)4)
#define SSCE_IGNORE_ALL_CAPS_WORD_OPT ((int32_t)8)
#define SSCE_REPORT_UNCAPPED_OPT ((int32_t)16)
#define SSCE_REPORT_MIXED_CASE_OPT ((int32_t)32)
#define SSCE_REPORT_MIXED_DIGITS_OPT ((int32_t)64)
#define SSCE_REPORT_SPELLING_OPT ((int32_t)128)
#define SSCE_REPORT_DOUBLED_WORD_OPT ((int32_t)256)
#define SSCE_CASE_SENSITIVE_OPT ((int32_t)512)
#define SSCE_SPLIT_HYPHENATED_WORDS_OPT ((int32_t)1024)
#define SSCE_SPLIT_CONTRACTED_WORDS_OPT ((int32_t)2048)
#define SSCE_SPLIT_WORDS_OPT ((int32_t)4096)
#define SSCE_SUGGEST_SPLIT_WORDS_OPT ((int32_t)8192)
#define SSCE_SUGGEST_PHONETIC_OPT ((int32_t)16384)
#define SSCE_SUGGEST_TYPOGRAPHICAL_OPT ((int32_t)32768)
#define SSCE_STRIP_POSSESSIVES_OPT ((int32_t)65536)
#define SSCE_CHAR_SET_OPT ((int32_t)(-2147483647))  /* 0x80000001 */
#define SSCE_LANGUAGE_OPT ((int32_t)(-2147483646))  /* 0x80000002 */

/* ---- search depth, lexicon formats and types ------------------------------------------------------------ */
#define SSCE_AUTO_SEARCH_DEPTH ((int16_t)-1)
#define SSCE_COMPRESSED_LEX_FMT ((int16_t)0) /* a Hunspell dictionary: read-only */
#define SSCE_TEXT_LEX_FMT ((int16_t)1)       /* the engine's own text lexicon */
#define SSCE_CHANGE_LEX_TYPE ((int16_t)0)
#define SSCE_IGNORE_LEX_TYPE ((int16_t)1)
#define SSCE_SUGGEST_LEX_TYPE ((int16_t)2)
#define SSCE_EXCLUDE_LEX_TYPE ((int16_t)3)

/* ---- languages (Windows language identifiers) ----------------------------------------------------------- */
#define SSCE_AMER_ENGLISH_LANG ((int16_t)1033)
#define SSCE_BRIT_ENGLISH_LANG ((int16_t)2057)
#define SSCE_CATALAN_LANG ((int16_t)1027)
#define SSCE_CZECH_LANG ((int16_t)1029)
#define SSCE_DANISH_LANG ((int16_t)1030)
#define SSCE_DUTCH_LANG ((int16_t)1043)
#define SSCE_FINNISH_LANG ((int16_t)1035)
#define SSCE_FRENCH_LANG ((int16_t)1036)
#define SSCE_GERMAN_LANG ((int16_t)1031)
#define SSCE_HUNGARIAN_LANG ((int16_t)1038)
#define SSCE_ITALIAN_LANG ((int16_t)1040)
#define SSCE_NORWEGIAN_BOKMAL_LANG ((int16_t)1044)
#define SSCE_NORWEGIAN_NYNORSK_LANG ((int16_t)2068)
#define SSCE_POLISH_LANG ((int16_t)1045)
#define SSCE_PORTUGUESE_BRAZIL_LANG ((int16_t)1046)
#define SSCE_PORTUGUESE_IBERIAN_LANG ((int16_t)2070)
#define SSCE_RUSSIAN_LANG ((int16_t)1049)
#define SSCE_SPANISH_LANG ((int16_t)1034)
#define SSCE_SWEDISH_LANG ((int16_t)1053)

/* ---- character sets (ISO 8859 part number minus one) ---------------------------------------------------- */
#define SSCE_ISO_8859_1_CHARSET ((int16_t)0) /* the only one the engine takes: read as Windows-1252 */
#define SSCE_ISO_8859_2_CHARSET ((int16_t)1)
#define SSCE_ISO_8859_3_CHARSET ((int16_t)2)
#define SSCE_ISO_8859_4_CHARSET ((int16_t)3)
#define SSCE_ISO_8859_5_CHARSET ((int16_t)4)
#define SSCE_ISO_8859_6_CHARSET ((int16_t)5)
#define SSCE_ISO_8859_7_CHARSET ((int16_t)6)
#define SSCE_ISO_8859_8_CHARSET ((int16_t)7)
#define SSCE_ISO_8859_9_CHARSET ((int16_t)8)
#define SSCE_ISO_8859_10_CHARSET ((int16_t)9)

/* ---- sessions ------------------------------------------------------------------------------------------- */

/* Opens a session with the default options; returns its id (0 to 15) or SSCE_TOO_MANY_SESSIONS_ERR. */
SSCE_API int16_t SSCE_OpenSession(void);
/* Closes the session with its lexicons and blocks; 0 or SSCE_BAD_SESSION_ID_ERR. */
SSCE_API int16_t SSCE_CloseSession(int16_t sId);

/* The value of an option (0/1 for a flag), or a negative error code (bad session, unknown option:
 * SSCE_UNSUPPORTED_ACTION_ERR). */
SSCE_API int32_t SSCE_GetOption(int16_t sId, int32_t opt);
/* Sets an option (a flag: any non-zero value sets it) and returns its previous value, or a negative error
 * code (a character set other than SSCE_ISO_8859_1_CHARSET, a language not listed above, an unknown option:
 * SSCE_UNSUPPORTED_ACTION_ERR). */
SSCE_API int32_t SSCE_SetOption(int16_t sId, int32_t opt, int32_t optVal);

/* ---- lexicons ------------------------------------------------------------------------------------------- */

/* Opens a lexicon file: a Hunspell dictionary (x.aff and x.dic side by side; the path given as x, x.dic or
 * x.aff), read-only, or a text lexicon of the engine (README). Returns its id (0 to 15) or an error:
 * SSCE_FILE_NOT_FOUND_ERR, SSCE_FILE_OPEN_ERR, SSCE_UNKNOWN_LEXICON_TYPE_ERR, SSCE_TOO_MANY_LEXICONS_ERR.
 * memBudget is accepted and not used. */
SSCE_API int16_t SSCE_OpenLex(int16_t sId, const char* fileName, int32_t memBudget);
/* Creates a text lexicon of the given type (SSCE_*_LEX_TYPE) and language, and opens it; returns its id, or
 * SSCE_LEXICON_EXISTS_ERR when the file exists, SSCE_UNKNOWN_LEXICON_TYPE_ERR, SSCE_FILE_WRITE_ERR... */
SSCE_API int16_t SSCE_CreateLex(int16_t sId, const char* fileName, int16_t lexType, int16_t lang);
SSCE_API int16_t SSCE_CloseLex(int16_t sId, int16_t lexId);
/* Adds a word (with its replacement in a change or suggest lexicon) and writes the file at once.
 * SSCE_READ_ONLY_LEXICON_ERR for a dictionary, SSCE_TWO_WORDS_REQUIRED_ERR for a change or suggest lexicon
 * without a replacement, SSCE_ONE_WORD_REQUIRED_ERR for an ignore or exclude lexicon with one,
 * SSCE_INVALID_WORD_ERR for an empty word, one with a tab or line break, or one longer than
 * SSCE_MAX_WORD_LEN. */
SSCE_API int16_t SSCE_AddToLex(int16_t sId, int16_t lexId, const char* word, const char* replWord);
/* Removes a word and writes the file at once; SSCE_WORD_NOT_FOUND_ERR when it is not there. */
SSCE_API int16_t SSCE_DelFromLex(int16_t sId, int16_t lexId, const char* word);

/* ---- blocks of text ------------------------------------------------------------------------------------- */

/* Opens a block on a copy of the text: its first blkLen characters, or up to its NUL if that comes first
 * (a negative blkLen: up to the NUL). blkSz and copyBlock are accepted; the engine always copies. Returns the
 * block id (0 to 3) or SSCE_TOO_MANY_BLOCKS_ERR. The first word is the current word. */
SSCE_API int16_t SSCE_OpenBlock(int16_t sId, const char* block, int32_t blkLen, int32_t blkSz, int16_t copyBlock);
SSCE_API int16_t SSCE_CloseBlock(int16_t sId, int16_t blkId);
/* Checks from the current word on with the option flags `Options` (0: the session's options) and stops on
 * the first word it reports, which becomes the current word. Returns the report's flags
 * (SSCE_*_WORD_RSLT) with the word in errWord and, for SSCE_CHANGE_WORD_RSLT or SSCE_SUGGEST_WORD_RSLT, the
 * replacement in repWord (else an empty text); SSCE_END_OF_BLOCK_RSLT when no word is left to report.
 * A word longer than its buffer is cut to fit. */
SSCE_API int16_t SSCE_CheckBlock(int16_t sId, int16_t blkId, int32_t Options, char* errWord, int16_t errWordSz,
                                 char* repWord, int16_t repWordSz);
/* Moves past the current word: 0, or SSCE_END_OF_BLOCK_RSLT when no word follows. */
SSCE_API int16_t SSCE_NextBlockWord(int16_t sId, int16_t blkId);
/* The current word into the buffer: 0, SSCE_WORD_NOT_FOUND_ERR at the end of the block (empty text), or
 * SSCE_BUFFER_TOO_SMALL_ERR (the word cut to fit). */
SSCE_API int16_t SSCE_GetBlockWord(int16_t sId, int16_t blkId, char* word, int16_t wordSz);
/* Replaces the current word, which stays current (its first word); SSCE_WORD_NOT_FOUND_ERR at the end. */
SSCE_API int16_t SSCE_ReplaceBlockWord(int16_t sId, int16_t blkId, const char* word);
/* Deletes the current word with the blanks before it (or after it, at the start of a line of text); the
 * next word becomes current. SSCE_WORD_NOT_FOUND_ERR at the end. */
SSCE_API int16_t SSCE_DelBlockWord(int16_t sId, int16_t blkId);
/* Fills the four values (any may be NULL): the text's length, the size a buffer needs to receive it (length
 * plus the NUL), the offset of the current word (the length at the end), and the number of words. */
SSCE_API int16_t SSCE_GetBlockInfo(int16_t sId, int16_t blkId, int32_t* blkLen, int32_t* blkSz, int32_t* curPos,
                                   int32_t* wordCount);
/* Writes the text, replacements included, NUL-terminated, and returns its length; SSCE_BUFFER_TOO_SMALL_ERR
 * when it does not fit (the buffer then holds as much as fits). */
SSCE_API int32_t SSCE_GetBlock(int16_t sId, int16_t blkId, char* block, int32_t blkSz);

/* ---- suggestions ---------------------------------------------------------------------------------------- */

/* Up to nSuggestions replacements for `word`, best first: written into `suggestions` one after another, each
 * ended by a NUL, with a NUL after the last (never beyond suggestionsSz), and their scores (100 best, down
 * to 1) into scores[0..]. Returns the number written; SSCE_BUFFER_TOO_SMALL_ERR when the buffer cannot hold
 * a single one. depth: SSCE_AUTO_SEARCH_DEPTH or 2 and above search fully; 0 and 1 leave out Hunspell's own
 * (slow) search and keep the lexicons and the accent restoration. */
SSCE_API int16_t SSCE_Suggest(int16_t sId, const char* word, int16_t depth, char* suggestions,
                              int32_t suggestionsSz, int16_t* scores, int16_t nSuggestions);

#ifdef __cplusplus
}
#endif

#endif /* SSCE4232_H */

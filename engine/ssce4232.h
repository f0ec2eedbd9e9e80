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

#include "ssce4232_entries.h"

#if defined(_WIN32)
#define SSCE_API /* the DLL's .def file names the exports */
#elif defined(SSCE_BUILDING_ENGINE)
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

#define SSCE4232_DECLARE(name, result, params) SSCE_API result SSCE_CALL SSCE_##name params;
SSCE4232_ENTRIES(SSCE4232_DECLARE)
#undef SSCE4232_DECLARE

#ifdef __cplusplus
}
#endif

#endif /* SSCE4232_H */

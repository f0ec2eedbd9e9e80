/*
 * ssce4232_entries.h: the entries of the spelling engine of MorielCommuns14 (libssce4232.so).
 */
#ifndef SSCE4232_ENTRIES_H
#define SSCE4232_ENTRIES_H

#include <stdint.h>

/* The entries' calling convention: the platform's standard one, stdcall on 32-bit Windows (x86_64 has one
 * convention); the .def file of the DLL exports them undecorated. */
#if defined(_WIN32)
#define SSCE_CALL __stdcall
#else
#define SSCE_CALL
#endif

/* The nineteen entries, each written once here as X(name, result, parameters): ssce4232.h declares them
 * from this list, and the library's loader takes their names and types from it. Only the entries are here:
 * the wrapper's class has members named like the engine's constants. */
#define SSCE4232_ENTRIES(X) \
  /* ---- sessions ---------- */ \
  /* Opens a session with the default options; returns its id (0 to 15) or SSCE_TOO_MANY_SESSIONS_ERR. */ \
  X(OpenSession, int16_t, (void)) \
  /* Closes the session with its lexicons and blocks; 0 or SSCE_BAD_SESSION_ID_ERR. */ \
  X(CloseSession, int16_t, (int16_t sId)) \
  /* The value of an option (0/1 for a flag), or a negative error code (bad session, unknown option: \
   * SSCE_UNSUPPORTED_ACTION_ERR). */ \
  X(GetOption, int32_t, (int16_t sId, int32_t opt)) \
  /* Sets an option (a flag: any non-zero value sets it) and returns its previous value, or a negative error \
   * code (a character set other than SSCE_ISO_8859_1_CHARSET, a language not listed above, an unknown option: \
   * SSCE_UNSUPPORTED_ACTION_ERR). */ \
  X(SetOption, int32_t, (int16_t sId, int32_t opt, int32_t optVal)) \
  /* ---- lexicons ---------- */ \
  /* Opens a lexicon file: a Hunspell dictionary (x.aff and x.dic side by side; the path given as x, x.dic or \
   * x.aff), read-only, or a text lexicon of the engine (README). Returns its id (0 to 15) or an error: \
   * SSCE_FILE_NOT_FOUND_ERR, SSCE_FILE_OPEN_ERR, SSCE_UNKNOWN_LEXICON_TYPE_ERR, SSCE_TOO_MANY_LEXICONS_ERR. \
   * memBudget is accepted and not used. */ \
  X(OpenLex, int16_t, (int16_t sId, const char* fileName, int32_t memBudget)) \
  /* Creates a text lexicon of the given type (SSCE_*_LEX_TYPE) and language, and opens it; returns its id, or \
   * SSCE_LEXICON_EXISTS_ERR when the file exists, SSCE_UNKNOWN_LEXICON_TYPE_ERR, SSCE_FILE_WRITE_ERR... */ \
  X(CreateLex, int16_t, (int16_t sId, const char* fileName, int16_t lexType, int16_t lang)) \
  X(CloseLex, int16_t, (int16_t sId, int16_t lexId)) \
  /* Adds a word (with its replacement in a change or suggest lexicon) and writes the file at once. \
   * SSCE_READ_ONLY_LEXICON_ERR for a dictionary, SSCE_TWO_WORDS_REQUIRED_ERR for a change or suggest lexicon \
   * without a replacement, SSCE_ONE_WORD_REQUIRED_ERR for an ignore or exclude lexicon with one, \
   * SSCE_INVALID_WORD_ERR for an empty word, one with a tab or line break, or one longer than \
   * SSCE_MAX_WORD_LEN. */ \
  X(AddToLex, int16_t, (int16_t sId, int16_t lexId, const char* word, const char* replWord)) \
  /* Removes a word and writes the file at once; SSCE_WORD_NOT_FOUND_ERR when it is not there. */ \
  X(DelFromLex, int16_t, (int16_t sId, int16_t lexId, const char* word)) \
  /* ---- blocks of text ---------- */ \
  /* Opens a block on a copy of the text: its first blkLen characters, or up to its NUL if that comes first \
   * (a negative blkLen: up to the NUL). blkSz and copyBlock are accepted; the engine always copies. Returns the \
   * block id (0 to 3) or SSCE_TOO_MANY_BLOCKS_ERR. The first word is the current word. */ \
  X(OpenBlock, int16_t, (int16_t sId, const char* block, int32_t blkLen, int32_t blkSz, int16_t copyBlock)) \
  X(CloseBlock, int16_t, (int16_t sId, int16_t blkId)) \
  /* Checks from the current word on with the option flags `Options` (0: the session's options) and stops on \
   * the first word it reports, which becomes the current word. Returns the report's flags \
   * (SSCE_*_WORD_RSLT) with the word in errWord and, for SSCE_CHANGE_WORD_RSLT or SSCE_SUGGEST_WORD_RSLT, the \
   * replacement in repWord (else an empty text); SSCE_END_OF_BLOCK_RSLT when no word is left to report. \
   * A word longer than its buffer is cut to fit. */ \
  X(CheckBlock, int16_t, (int16_t sId, int16_t blkId, int32_t Options, char* errWord, int16_t errWordSz, \
                          char* repWord, int16_t repWordSz)) \
  /* Moves past the current word: 0, or SSCE_END_OF_BLOCK_RSLT when no word follows. */ \
  X(NextBlockWord, int16_t, (int16_t sId, int16_t blkId)) \
  /* The current word into the buffer: 0, SSCE_WORD_NOT_FOUND_ERR at the end of the block (empty text), or \
   * SSCE_BUFFER_TOO_SMALL_ERR (the word cut to fit). */ \
  X(GetBlockWord, int16_t, (int16_t sId, int16_t blkId, char* word, int16_t wordSz)) \
  /* Replaces the current word, which stays current (its first word); SSCE_WORD_NOT_FOUND_ERR at the end. */ \
  X(ReplaceBlockWord, int16_t, (int16_t sId, int16_t blkId, const char* word)) \
  /* Deletes the current word with the blanks before it (or after it, at the start of a line of text); the \
   * next word becomes current. SSCE_WORD_NOT_FOUND_ERR at the end. */ \
  X(DelBlockWord, int16_t, (int16_t sId, int16_t blkId)) \
  /* Fills the four values (any may be NULL): the text's length, the size a buffer needs to receive it (length \
   * plus the NUL), the offset of the current word (the length at the end), and the number of words. */ \
  X(GetBlockInfo, int16_t, (int16_t sId, int16_t blkId, int32_t* blkLen, int32_t* blkSz, int32_t* curPos, \
                            int32_t* wordCount)) \
  /* Writes the text, replacements included, NUL-terminated, and returns its length; SSCE_BUFFER_TOO_SMALL_ERR \
   * when it does not fit (the buffer then holds as much as fits). */ \
  X(GetBlock, int32_t, (int16_t sId, int16_t blkId, char* block, int32_t blkSz)) \
  /* ---- suggestions ---------- */ \
  /* Up to nSuggestions replacements for `word`, best first: written into `suggestions` one after another, each \
   * ended by a NUL, with a NUL after the last (never beyond suggestionsSz), and their scores (100 best, down \
   * to 1) into scores[0..]. Returns the number written; SSCE_BUFFER_TOO_SMALL_ERR when the buffer cannot hold \
   * a single one. depth: SSCE_AUTO_SEARCH_DEPTH or 2 and above search fully; 0 and 1 leave out Hunspell's own \
   * (slow) search and keep the lexicons and the accent restoration. */ \
  X(Suggest, int16_t, (int16_t sId, const char* word, int16_t depth, char* suggestions, int32_t suggestionsSz, \
                       int16_t* scores, int16_t nSuggestions))

#endif /* SSCE4232_ENTRIES_H */

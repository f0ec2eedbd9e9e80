// Windows-1252, the narrow character set of the engine's entries, and UTF-8, the usual encoding of
// Hunspell dictionaries and of the engine's text lexicon files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ssce {

// The Unicode code point of a Windows-1252 byte. The five bytes that Windows-1252 leaves undefined map to
// the C1 control of the same value, as Windows itself maps them.
char32_t cp1252ToUnicode(unsigned char c);

// The Windows-1252 byte of a code point, or -1 when the character set lacks it.
int unicodeToCp1252(char32_t u);

std::string cp1252ToUtf8(std::string_view s);
// False when the text is not valid UTF-8 or holds a character that Windows-1252 lacks.
bool utf8ToCp1252(std::string_view s, std::string& out);

// A surrogate or a value past U+10FFFF is written as U+FFFD.
void appendUtf8(std::string& out, char32_t u);
// Decodes one code point at s[i], advancing i; an ill-formed sequence gives U+FFFD and advances past its
// maximal subpart (a truncated sequence, an overlong form, an encoded surrogate are each one U+FFFD).
char32_t decodeUtf8(std::string_view s, std::size_t& i);
std::u32string utf8ToU32(std::string_view s);
std::string u32ToUtf8(std::u32string_view s);

// ---- classes and case of Windows-1252 bytes --------------------------------------------------------------
bool isLetter(unsigned char c);
bool isDigit(unsigned char c);
inline bool isWordChar(unsigned char c) { return isLetter(c) || isDigit(c); }
bool isUpper(unsigned char c);
bool isLower(unsigned char c);
unsigned char toLower(unsigned char c);
unsigned char toUpper(unsigned char c);
// The apostrophes and hyphens that may stand inside a word: ' and ’ (0x92), - and the middle dot (0xB7).
bool isJoiner(unsigned char c);
bool isApostrophe(unsigned char c);
bool isSpace(unsigned char c);
// True when the byte carries a diacritic or is a ligature (é, ç, œ, ß...): what accent stripping changes.
bool isMarked(unsigned char c);

std::string lower(std::string_view s);
std::string upper(std::string_view s);
// The first letter upper-case, the rest lower-case.
std::string capitalized(std::string_view s);

// The accent-stripped, lower-cased key of a word: é → e, œ → oe, ß → ss, ’ → '.
std::string accentKey(std::string_view s);
// The word with its accents stripped and its case kept: Élève → Eleve, cœur → coeur.
std::string stripAccents(std::string_view s);

enum class CaseShape { None, Lower, Capitalized, AllCaps, Mixed };
CaseShape caseShape(std::string_view s);
// Gives `word` the case shape of `model`: all caps, or a capital first letter; a lower-case or mixed
// model leaves the word as it is.
std::string applyCase(std::string_view word, CaseShape model);

}  // namespace ssce

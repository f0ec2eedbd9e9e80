#include <morielcommuns14/MorielDico.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "frame/binding.h"
#include "services/SpellEngine.h"

namespace MorielCommuns14 {

using detail::SpellEntry;
using detail::spellEntryAs;

namespace {

// A buffer the engine writes a word into: SSCE_MAX_WORD_SZ blanks, the size passed as an Integer.
std::string wordBuffer(int32_t size) {
  if (size < 0) raise(err::InvalidProcedureCall);
  if (size > std::numeric_limits<int16_t>::max()) raise(err::Overflow);
  return std::string(static_cast<size_t>(size), ' ');
}

// The text before the first NUL, or the whole buffer when the engine wrote none.
String beforeNul(std::string_view buffer) { return fromNarrow(buffer.substr(0, buffer.find('\0'))); }

}  // namespace

int16_t MorielDico::SSCEVB_AddToLex(int16_t sId, int16_t lexId, const String& word, const String& replWord) {
  std::string w = toNarrow(word), r = toNarrow(replWord);
  return spellEntryAs<detail::SSCE_AddToLex_t>(SpellEntry::AddToLex)(sId, lexId, w.c_str(), r.c_str());
}

int16_t MorielDico::SSCEVB_DelBlockWord(int16_t sId, int16_t blkId) {
  return spellEntryAs<detail::SSCE_DelBlockWord_t>(SpellEntry::DelBlockWord)(sId, blkId);
}

int16_t MorielDico::SSCEVB_CheckBlock(int16_t sId, int16_t blkId, int32_t Options, String& ErrWord,
                                      String& RepWord) {
  std::string err = wordBuffer(SSCE_MAX_WORD_SZ);
  std::string rep = wordBuffer(SSCE_MAX_WORD_SZ);
  auto check = spellEntryAs<detail::SSCE_CheckBlock_t>(SpellEntry::CheckBlock);
  int16_t result = check(sId, blkId, Options, err.data(), static_cast<int16_t>(err.size()), rep.data(),
                         static_cast<int16_t>(rep.size()));
  ErrWord = beforeNul(err);
  RepWord = beforeNul(rep);
  return result;
}

int16_t MorielDico::SSCEVB_CloseBlock(int16_t sId, int16_t blkId) {
  return spellEntryAs<detail::SSCE_CloseBlock_t>(SpellEntry::CloseBlock)(sId, blkId);
}

int16_t MorielDico::SSCEVB_GetBlockWord(int16_t sId, int16_t blkId, String& word) {
  std::string buffer = wordBuffer(SSCE_MAX_WORD_SZ);
  auto get = spellEntryAs<detail::SSCE_GetBlockWord_t>(SpellEntry::GetBlockWord);
  int16_t result = get(sId, blkId, buffer.data(), static_cast<int16_t>(buffer.size()));
  word = beforeNul(buffer);
  return result;
}

int16_t MorielDico::SSCEVB_OpenBlock(int16_t sId, const String& block, int32_t blkLen, int32_t blkSz,
                                     int16_t copyBlock) {
  // The engine keeps its own copy of the text: this one is gone once the call returns.
  std::string b = toNarrow(block);
  return spellEntryAs<detail::SSCE_OpenBlock_t>(SpellEntry::OpenBlock)(sId, b.c_str(), blkLen, blkSz, copyBlock);
}

int16_t MorielDico::SSCEVB_CloseLex(int16_t sId, int16_t lexId) {
  return spellEntryAs<detail::SSCE_CloseLex_t>(SpellEntry::CloseLex)(sId, lexId);
}

int16_t MorielDico::SSCEVB_CloseSession(int16_t sId) {
  return spellEntryAs<detail::SSCE_CloseSession_t>(SpellEntry::CloseSession)(sId);
}

int16_t MorielDico::SSCEVB_CreateLex(int16_t sId, const String& FileName, int16_t lexType, int16_t lang) {
  std::string f = toNarrow(FileName);
  return spellEntryAs<detail::SSCE_CreateLex_t>(SpellEntry::CreateLex)(sId, f.c_str(), lexType, lang);
}

int16_t MorielDico::SSCEVB_DelFromLex(int16_t sId, int16_t lexId, const String& word) {
  std::string w = toNarrow(word);
  return spellEntryAs<detail::SSCE_DelFromLex_t>(SpellEntry::DelFromLex)(sId, lexId, w.c_str());
}

int32_t MorielDico::SSCEVB_GetBlock(int16_t sId, int16_t blkId, String& block) {
  int32_t len = 0, size = 0, pos = 0, count = 0;
  // Only the size is wanted; the status is the next call's business.
  spellEntryAs<detail::SSCE_GetBlockInfo_t>(SpellEntry::GetBlockInfo)(sId, blkId, &len, &size, &pos, &count);
  if (size < 0) raise(err::InvalidProcedureCall);
  std::string buffer(static_cast<size_t>(size), '\0');
  int32_t n = spellEntryAs<detail::SSCE_GetBlock_t>(SpellEntry::GetBlock)(sId, blkId, buffer.data(), size);
  if (n < 0) raise(err::InvalidProcedureCall);
  block = fromNarrow(std::string_view(buffer).substr(0, static_cast<size_t>(n)));
  return n;
}

int16_t MorielDico::SSCEVB_GetBlockInfo(int16_t sId, int16_t blkId, int32_t& blkLen, int32_t& blkSz,
                                        int32_t& CurPos, int32_t& WordCount) {
  return spellEntryAs<detail::SSCE_GetBlockInfo_t>(SpellEntry::GetBlockInfo)(sId, blkId, &blkLen, &blkSz, &CurPos,
                                                                             &WordCount);
}

int32_t MorielDico::SSCEVB_GetOption(int16_t sId, int32_t Opt) {
  return spellEntryAs<detail::SSCE_GetOption_t>(SpellEntry::GetOption)(sId, Opt);
}

int16_t MorielDico::SSCEVB_NextBlockWord(int16_t sId, int16_t blkId) {
  return spellEntryAs<detail::SSCE_NextBlockWord_t>(SpellEntry::NextBlockWord)(sId, blkId);
}

int16_t MorielDico::SSCEVB_OpenLex(int16_t sId, const String& FileName, int32_t memBudget) {
  std::string f = toNarrow(FileName);
  return spellEntryAs<detail::SSCE_OpenLex_t>(SpellEntry::OpenLex)(sId, f.c_str(), memBudget);
}

int16_t MorielDico::SSCEVB_OpenSession() {
  return spellEntryAs<detail::SSCE_OpenSession_t>(SpellEntry::OpenSession)();
}

int16_t MorielDico::SSCEVB_ReplaceBlockWord(int16_t sId, int16_t blkId, const String& word) {
  std::string w = toNarrow(word);
  return spellEntryAs<detail::SSCE_ReplaceBlockWord_t>(SpellEntry::ReplaceBlockWord)(sId, blkId, w.c_str());
}

int32_t MorielDico::SSCEVB_SetOption(int16_t sId, int32_t Opt, int32_t optVal) {
  return spellEntryAs<detail::SSCE_SetOption_t>(SpellEntry::SetOption)(sId, Opt, optVal);
}

int16_t MorielDico::SSCEVB_Suggest(int16_t sId, const String& word, int16_t depth, Array& suggestions,
                                   Array& scores, int16_t nSuggestions) {
  int32_t size = 0;
  if (__builtin_mul_overflow(SSCE_MAX_WORD_SZ, int32_t{nSuggestions}, &size)) raise(err::Overflow);
  if (SSCE_MAX_WORD_SZ < 0 || nSuggestions < 0) raise(err::InvalidProcedureCall);
  std::string buffer(static_cast<size_t>(size), '\0');

  // The engine writes the scores from element 0 on, up to nSuggestions of them: all of those
  // elements must exist before it is called.
  if (scores.dims() != 1 || scores.lbound() > 0 || scores.ubound() < 0) raise(err::SubscriptOutOfRange);
  if (int64_t{scores.ubound()} + 1 < nSuggestions) raise(err::SubscriptOutOfRange);
  // Elements the engine leaves alone keep their values.
  std::vector<int16_t> before(static_cast<size_t>(nSuggestions));
  for (int32_t i = 0; i < nSuggestions; ++i) before[static_cast<size_t>(i)] = toInteger(scores.at(i));
  std::vector<int16_t> written = before;
  written.push_back(0);  // never an empty vector: the engine always gets a valid address

  std::string w = toNarrow(word);
  auto suggest = spellEntryAs<detail::SSCE_Suggest_t>(SpellEntry::Suggest);
  int16_t result = suggest(sId, w.c_str(), depth, buffer.data(), size, written.data(), nSuggestions);

  for (int32_t i = 0; i < nSuggestions; ++i) {
    auto k = static_cast<size_t>(i);
    if (written[k] != before[k]) scores.set(i, Variant(written[k]));
  }

  // One suggestion per NUL-ended item, up to the first empty one. Positions (counted from 1) and the
  // index are 16-bit: any of them passing 32767 overflows.
  constexpr size_t kMax = std::numeric_limits<int16_t>::max();
  std::string_view items(buffer);
  size_t p = 0;  // from 0 here: the position is p + 1
  int32_t i = 0;
  for (;;) {
    size_t nul = items.find('\0', p);
    if (nul == std::string_view::npos || nul == p) break;
    if (nul + 1 > kMax) raise(err::Overflow);
    suggestions.set(i, Variant(fromNarrow(items.substr(p, nul - p))));
    if (i == static_cast<int32_t>(kMax)) raise(err::Overflow);
    ++i;
    p = nul + 1;
    if (p + 1 > kMax) raise(err::Overflow);
  }
  return result;
}

// ---- late binding ------------------------------------------------------------------------------

namespace {

MorielDico& dico(Object& o) { return self<MorielDico>(o); }

ParamDesc in(std::string_view name, TypeRef type) { return ParamDesc{name, type, false, false, std::nullopt}; }
ParamDesc out(std::string_view name, TypeRef type) { return ParamDesc{name, type, true, false, std::nullopt}; }

constexpr TypeRef kStringArray = types::arrayOf(VarType::String, "String()");
constexpr TypeRef kIntegerArray = types::arrayOf(VarType::Integer, "Integer()");

int16_t I(const Variant& v) { return v.get<int16_t>(); }
int32_t L(const Variant& v) { return v.get<int32_t>(); }

std::vector<FuncDesc> functions() {
  using types::Integer;
  using types::Long;
  using types::String;
  const auto M = InvokeKind::Method;
  return {
      {"SSCEVB_AddToLex", M, 0x60030002, Integer,
       {in("sId", Integer), in("lexId", Integer), in("word", String), in("replWord", String)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_AddToLex(I(a[0]), I(a[1]), a[2].str(), a[3].str());
       }},
      {"SSCEVB_DelBlockWord", M, 0x60030003, Integer, {in("sId", Integer), in("blkId", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant { return dico(o).SSCEVB_DelBlockWord(I(a[0]), I(a[1])); }},
      {"SSCEVB_CheckBlock", M, 0x60030004, Integer,
       {in("sId", Integer), in("blkId", Integer), in("Options", Long), out("ErrWord", String),
        out("RepWord", String)},
       [](Object& o, std::span<Variant> a) -> Variant {
         MorielCommuns14::String err, rep;
         int16_t r = dico(o).SSCEVB_CheckBlock(I(a[0]), I(a[1]), L(a[2]), err, rep);
         a[3] = std::move(err);
         a[4] = std::move(rep);
         return r;
       }},
      {"SSCEVB_CloseBlock", M, 0x60030005, Integer, {in("sId", Integer), in("blkId", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant { return dico(o).SSCEVB_CloseBlock(I(a[0]), I(a[1])); }},
      {"SSCEVB_GetBlockWord", M, 0x60030007, Integer,
       {in("sId", Integer), in("blkId", Integer), out("word", String)},
       [](Object& o, std::span<Variant> a) -> Variant {
         MorielCommuns14::String word;
         int16_t r = dico(o).SSCEVB_GetBlockWord(I(a[0]), I(a[1]), word);
         a[2] = std::move(word);
         return r;
       }},
      {"SSCEVB_OpenBlock", M, 0x60030008, Integer,
       {in("sId", Integer), in("block", String), in("blkLen", Long), in("blkSz", Long), in("copyBlock", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_OpenBlock(I(a[0]), a[1].str(), L(a[2]), L(a[3]), I(a[4]));
       }},
      {"SSCEVB_CloseLex", M, 0x60030009, Integer, {in("sId", Integer), in("lexId", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant { return dico(o).SSCEVB_CloseLex(I(a[0]), I(a[1])); }},
      {"SSCEVB_CloseSession", M, 0x6003000A, Integer, {in("sId", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant { return dico(o).SSCEVB_CloseSession(I(a[0])); }},
      {"SSCEVB_CreateLex", M, 0x6003000B, Integer,
       {in("sId", Integer), in("FileName", String), in("lexType", Integer), in("lang", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_CreateLex(I(a[0]), a[1].str(), I(a[2]), I(a[3]));
       }},
      {"SSCEVB_DelFromLex", M, 0x6003000C, Integer, {in("sId", Integer), in("lexId", Integer), in("word", String)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_DelFromLex(I(a[0]), I(a[1]), a[2].str());
       }},
      {"SSCEVB_GetBlock", M, 0x6003000D, Long, {in("sId", Integer), in("blkId", Integer), out("block", String)},
       [](Object& o, std::span<Variant> a) -> Variant {
         MorielCommuns14::String block;
         int32_t r = dico(o).SSCEVB_GetBlock(I(a[0]), I(a[1]), block);
         a[2] = std::move(block);
         return r;
       }},
      {"SSCEVB_GetBlockInfo", M, 0x6003000E, Integer,
       {in("sId", Integer), in("blkId", Integer), out("blkLen", Long), out("blkSz", Long), out("CurPos", Long),
        out("WordCount", Long)},
       [](Object& o, std::span<Variant> a) -> Variant {
         int32_t len = L(a[2]), size = L(a[3]), pos = L(a[4]), count = L(a[5]);
         int16_t r = dico(o).SSCEVB_GetBlockInfo(I(a[0]), I(a[1]), len, size, pos, count);
         a[2] = len;
         a[3] = size;
         a[4] = pos;
         a[5] = count;
         return r;
       }},
      {"SSCEVB_GetOption", M, 0x6003000F, Long, {in("sId", Integer), in("Opt", Long)},
       [](Object& o, std::span<Variant> a) -> Variant { return dico(o).SSCEVB_GetOption(I(a[0]), L(a[1])); }},
      {"SSCEVB_NextBlockWord", M, 0x60030010, Integer, {in("sId", Integer), in("blkId", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant { return dico(o).SSCEVB_NextBlockWord(I(a[0]), I(a[1])); }},
      {"SSCEVB_OpenLex", M, 0x60030011, Integer,
       {in("sId", Integer), in("FileName", String), in("memBudget", Long)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_OpenLex(I(a[0]), a[1].str(), L(a[2]));
       }},
      {"SSCEVB_OpenSession", M, 0x60030012, Integer, {},
       [](Object& o, std::span<Variant>) -> Variant { return dico(o).SSCEVB_OpenSession(); }},
      {"SSCEVB_ReplaceBlockWord", M, 0x60030013, Integer,
       {in("sId", Integer), in("blkId", Integer), in("word", String)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_ReplaceBlockWord(I(a[0]), I(a[1]), a[2].str());
       }},
      {"SSCEVB_SetOption", M, 0x60030014, Long, {in("sId", Integer), in("Opt", Long), in("optVal", Long)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_SetOption(I(a[0]), L(a[1]), L(a[2]));
       }},
      {"SSCEVB_Suggest", M, 0x60030015, Integer,
       {in("sId", Integer), in("word", String), in("depth", Integer), out("suggestions", kStringArray),
        out("scores", kIntegerArray), in("nSuggestions", Integer)},
       [](Object& o, std::span<Variant> a) -> Variant {
         return dico(o).SSCEVB_Suggest(I(a[0]), a[1].str(), I(a[2]), a[3].array(), a[4].array(), I(a[5]));
       }},
  };
}

}  // namespace

const Members& MorielDico::members() {
  static const Members m = constantMembers(
      {
          MC14_FIELD(MorielDico, SSCE_MAX_WORD_LEN),
          MC14_FIELD(MorielDico, SSCE_MAX_WORD_SZ),
          MC14_FIELD(MorielDico, SSCE_MAX_SESSIONS),
          MC14_FIELD(MorielDico, SSCE_MAX_LEX_PER_SESSION),
          MC14_FIELD(MorielDico, SSCE_MAX_BLOCKS_PER_SESSION),
          MC14_FIELD(MorielDico, SSCE_TOO_MANY_SESSIONS_ERR),
          MC14_FIELD(MorielDico, SSCE_BAD_SESSION_ID_ERR),
          MC14_FIELD(MorielDico, SSCE_WORD_NOT_FOUND_ERR),
          MC14_FIELD(MorielDico, SSCE_FILE_NOT_FOUND_ERR),
          MC14_FIELD(MorielDico, SSCE_TOO_MANY_LEXICONS_ERR),
          MC14_FIELD(MorielDico, SSCE_UNKNOWN_LEXICON_TYPE_ERR),
          MC14_FIELD(MorielDico, SSCE_BAD_LEXICON_ID_ERR),
          MC14_FIELD(MorielDico, SSCE_BUFFER_TOO_SMALL_ERR),
          MC14_FIELD(MorielDico, SSCE_READ_ONLY_LEXICON_ERR),
          MC14_FIELD(MorielDico, SSCE_TWO_WORDS_REQUIRED_ERR),
          MC14_FIELD(MorielDico, SSCE_ONE_WORD_REQUIRED_ERR),
          MC14_FIELD(MorielDico, SSCE_OUT_OF_MEMORY_ERR),
          MC14_FIELD(MorielDico, SSCE_UNSUPPORTED_ACTION_ERR),
          MC14_FIELD(MorielDico, SSCE_LEXICON_EXISTS_ERR),
          MC14_FIELD(MorielDico, SSCE_TOO_MANY_BLOCKS_ERR),
          MC14_FIELD(MorielDico, SSCE_BAD_BLOCK_ID_ERR),
          MC14_FIELD(MorielDico, SSCE_CANCEL_ERR),
          MC14_FIELD(MorielDico, SSCE_TOO_MANY_SUFFIXES_ERR),
          MC14_FIELD(MorielDico, SSCE_INVALID_WORD_ERR),
          MC14_FIELD(MorielDico, SSCE_WORD_OUT_OF_SEQUENCE_ERR),
          MC14_FIELD(MorielDico, SSCE_TOO_MANY_SMALL_WORDS_ERR),
          MC14_FIELD(MorielDico, SSCE_FILE_READ_ERR),
          MC14_FIELD(MorielDico, SSCE_FILE_WRITE_ERR),
          MC14_FIELD(MorielDico, SSCE_FILE_OPEN_ERR),
          MC14_FIELD(MorielDico, SSCE_BUSY_ERR),
          MC14_FIELD(MorielDico, SSCE_OK_RSLT),
          MC14_FIELD(MorielDico, SSCE_MISSPELLED_WORD_RSLT),
          MC14_FIELD(MorielDico, SSCE_CHANGE_WORD_RSLT),
          MC14_FIELD(MorielDico, SSCE_SUGGEST_WORD_RSLT),
          MC14_FIELD(MorielDico, SSCE_UNCAPPED_WORD_RSLT),
          MC14_FIELD(MorielDico, SSCE_MIXED_CASE_WORD_RSLT),
          MC14_FIELD(MorielDico, SSCE_MIXED_DIGITS_WORD_RSLT),
          MC14_FIELD(MorielDico, SSCE_END_OF_BLOCK_RSLT),
          MC14_FIELD(MorielDico, SSCE_DOUBLED_WORD_RSLT),
          MC14_FIELD(MorielDico, SSCE_IGNORE_CAPPED_WORD_OPT),
          MC14_FIELD(MorielDico, SSCE_IGNORE_MIXED_CASE_OPT),
          MC14_FIELD(MorielDico, SSCE_IGNORE_MIXED_DIGITS_OPT),
          MC14_FIELD(MorielDico, SSCE_IGNORE_ALL_CAPS_WORD_OPT),
          MC14_FIELD(MorielDico, SSCE_REPORT_UNCAPPED_OPT),
          MC14_FIELD(MorielDico, SSCE_REPORT_MIXED_CASE_OPT),
          MC14_FIELD(MorielDico, SSCE_REPORT_MIXED_DIGITS_OPT),
          MC14_FIELD(MorielDico, SSCE_REPORT_SPELLING_OPT),
          MC14_FIELD(MorielDico, SSCE_REPORT_DOUBLED_WORD_OPT),
          MC14_FIELD(MorielDico, SSCE_CASE_SENSITIVE_OPT),
          MC14_FIELD(MorielDico, SSCE_SPLIT_HYPHENATED_WORDS_OPT),
          MC14_FIELD(MorielDico, SSCE_SPLIT_CONTRACTED_WORDS_OPT),
          MC14_FIELD(MorielDico, SSCE_SPLIT_WORDS_OPT),
          MC14_FIELD(MorielDico, SSCE_SUGGEST_SPLIT_WORDS_OPT),
          MC14_FIELD(MorielDico, SSCE_SUGGEST_PHONETIC_OPT),
          MC14_FIELD(MorielDico, SSCE_SUGGEST_TYPOGRAPHICAL_OPT),
          MC14_FIELD(MorielDico, SSCE_STRIP_POSSESSIVES_OPT),
          MC14_FIELD(MorielDico, SSCE_CHAR_SET_OPT),
          MC14_FIELD(MorielDico, SSCE_LANGUAGE_OPT),
          MC14_FIELD(MorielDico, SSCE_AUTO_SEARCH_DEPTH),
          MC14_FIELD(MorielDico, SSCE_COMPRESSED_LEX_FMT),
          MC14_FIELD(MorielDico, SSCE_TEXT_LEX_FMT),
          MC14_FIELD(MorielDico, SSCE_CHANGE_LEX_TYPE),
          MC14_FIELD(MorielDico, SSCE_IGNORE_LEX_TYPE),
          MC14_FIELD(MorielDico, SSCE_SUGGEST_LEX_TYPE),
          MC14_FIELD(MorielDico, SSCE_EXCLUDE_LEX_TYPE),
          MC14_FIELD(MorielDico, SSCE_AMER_ENGLISH_LANG),
          MC14_FIELD(MorielDico, SSCE_BRIT_ENGLISH_LANG),
          MC14_FIELD(MorielDico, SSCE_CATALAN_LANG),
          MC14_FIELD(MorielDico, SSCE_CZECH_LANG),
          MC14_FIELD(MorielDico, SSCE_DANISH_LANG),
          MC14_FIELD(MorielDico, SSCE_DUTCH_LANG),
          MC14_FIELD(MorielDico, SSCE_FINNISH_LANG),
          MC14_FIELD(MorielDico, SSCE_FRENCH_LANG),
          MC14_FIELD(MorielDico, SSCE_GERMAN_LANG),
          MC14_FIELD(MorielDico, SSCE_HUNGARIAN_LANG),
          MC14_FIELD(MorielDico, SSCE_ITALIAN_LANG),
          MC14_FIELD(MorielDico, SSCE_NORWEGIAN_BOKMAL_LANG),
          MC14_FIELD(MorielDico, SSCE_NORWEGIAN_NYNORSK_LANG),
          MC14_FIELD(MorielDico, SSCE_POLISH_LANG),
          MC14_FIELD(MorielDico, SSCE_PORTUGUESE_BRAZIL_LANG),
          MC14_FIELD(MorielDico, SSCE_PORTUGUESE_IBERIAN_LANG),
          MC14_FIELD(MorielDico, SSCE_RUSSIAN_LANG),
          MC14_FIELD(MorielDico, SSCE_SPANISH_LANG),
          MC14_FIELD(MorielDico, SSCE_SWEDISH_LANG),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_1_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_2_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_3_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_4_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_5_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_6_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_7_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_8_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_9_CHARSET),
          MC14_FIELD(MorielDico, SSCE_ISO_8859_10_CHARSET),
          MC14_FIELD(MorielDico, StrNoSugg),
          MC14_FIELD(MorielDico, CO_CAPPED_DEF),
          MC14_FIELD(MorielDico, CO_ALLCAP_DEF),
          MC14_FIELD(MorielDico, CO_MIXCASE_DEF),
          MC14_FIELD(MorielDico, CO_DIGITS_DEF),
          MC14_FIELD(MorielDico, CO_DOUBLE_DEF),
          MC14_FIELD(MorielDico, CO_CASESENS_DEF),
          MC14_FIELD(MorielDico, CO_SPLIT_DEF),
          MC14_FIELD(MorielDico, CO_Init),
          MC14_FIELD(MorielDico, CO_Close),
          MC14_FIELD(MorielDico, CO_UserEnd),
          MC14_FIELD(MorielDico, CO_TextChange),
          MC14_FIELD(MorielDico, CO_SelChange),
          MC14_FIELD(MorielDico, CO_Activate),
          MC14_FIELD(MorielDico, CO_WordError),
          MC14_FIELD(MorielDico, CO_IgnoreError),
          MC14_FIELD(MorielDico, CO_IgnoreErrorAll),
          MC14_FIELD(MorielDico, CO_TextChangeAll),
          MC14_FIELD(MorielDico, CO_AddWord),
          MC14_FIELD(MorielDico, CO_DelWord),
          MC14_FIELD(MorielDico, CO_MajOptions),
      },
      functions());
  return m;
}

}  // namespace MorielCommuns14

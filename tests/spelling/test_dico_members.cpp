// MorielDico's interface: the 115 members with their values, types and dispatch identifiers, then the
// nineteen functions with theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <morielcommuns14/MorielDico.h>
#include <morielcommuns14/text.h>

using namespace MorielCommuns14;

namespace {

// Checks the table that describes MorielDico to late-bound clients against lists written out by
// hand. The expected members are built in declaration order, because a member's place in the list
// fixes both its table entries and its dispatch identifier. The table holds a Get and a Let for
// each of the 115 members, then the nineteen functions from index 230. Besides the table, the
// tests read and set members by name and check that a change stays in the object it was made on.
struct Expected {
  std::string name;
  Variant value;
};

// The order of the pushes matters as much as the values: inserting or moving one entry shifts the
// identifier expected for all that follow. The C++ type of each value matters too, since int16_t
// makes an Integer and int32_t a Long.
std::vector<Expected> expectedMembers() {
  std::vector<Expected> e = {
      {"SSCE_MAX_WORD_LEN", int32_t{63}},
      {"SSCE_MAX_WORD_SZ", int32_t{64}},
      {"SSCE_MAX_SESSIONS", int32_t{16}},
      {"SSCE_MAX_LEX_PER_SESSION", int32_t{16}},
      {"SSCE_MAX_BLOCKS_PER_SESSION", int32_t{4}},
  };
  const char* errors[] = {"TOO_MANY_SESSIONS", "BAD_SESSION_ID",  "WORD_NOT_FOUND",      "FILE_NOT_FOUND",
                          "TOO_MANY_LEXICONS", "UNKNOWN_LEXICON_TYPE", "BAD_LEXICON_ID", "BUFFER_TOO_SMALL",
                          "READ_ONLY_LEXICON", "TWO_WORDS_REQUIRED", "ONE_WORD_REQUIRED", "OUT_OF_MEMORY",
                          "UNSUPPORTED_ACTION", "LEXICON_EXISTS",   "TOO_MANY_BLOCKS",     "BAD_BLOCK_ID",
                          "CANCEL",            "TOO_MANY_SUFFIXES", "INVALID_WORD",        "WORD_OUT_OF_SEQUENCE",
                          "TOO_MANY_SMALL_WORDS", "FILE_READ",     "FILE_WRITE",          "FILE_OPEN",
                          "BUSY"};
  // Error codes are Integers that count down in list order, from -1 for TOO_MANY_SESSIONS to -25
  // for BUSY.
  int16_t code = -1;
  for (const char* n : errors) e.push_back({std::string("SSCE_") + n + "_ERR", code--});

  e.push_back({"SSCE_OK_RSLT", int32_t{0}});
  const char* results[] = {"MISSPELLED_WORD", "CHANGE_WORD",       "SUGGEST_WORD",  "UNCAPPED_WORD",
                           "MIXED_CASE_WORD", "MIXED_DIGITS_WORD", "END_OF_BLOCK", "DOUBLED_WORD"};
  // Result bits are Longs that double from 1. exchange hands over the present value and stores the
  // next, so the eight names get 1 to 128, with END_OF_BLOCK at 64.
  int32_t flag = 1;
  for (const char* n : results) e.push_back({std::string("SSCE_") + n + "_RSLT", std::exchange(flag, flag * 2)});

  const char* options[] = {"IGNORE_CAPPED_WORD",   "IGNORE_MIXED_CASE",      "IGNORE_MIXED_DIGITS",
                           "IGNORE_ALL_CAPS_WORD", "REPORT_UNCAPPED",        "REPORT_MIXED_CASE",
                           "REPORT_MIXED_DIGITS",  "REPORT_SPELLING",        "REPORT_DOUBLED_WORD",
                           "CASE_SENSITIVE",       "SPLIT_HYPHENATED_WORDS", "SPLIT_CONTRACTED_WORDS",
                           "SPLIT_WORDS",          "SUGGEST_SPLIT_WORDS",    "SUGGEST_PHONETIC",
                           "SUGGEST_TYPOGRAPHICAL", "STRIP_POSSESSIVES"};
  flag = 1;
  for (const char* n : options) e.push_back({std::string("SSCE_") + n + "_OPT", std::exchange(flag, flag * 2)});
  // Seventeen doublings from 1 end at 131072, so a name lost from or added to the list shows here.
  // The last option itself is 65536.
  EXPECT_EQ(flag, 131072);
  // These two have the top bit set, as 0x80000001 and 0x80000002, which keeps them apart from the
  // single-bit options above.
  e.push_back({"SSCE_CHAR_SET_OPT", int32_t{-2147483647}});
  e.push_back({"SSCE_LANGUAGE_OPT", int32_t{-2147483646}});

  std::vector<Expected> small = {
      {"SSCE_AUTO_SEARCH_DEPTH", int16_t{-1}},      {"SSCE_COMPRESSED_LEX_FMT", int16_t{0}},
      {"SSCE_TEXT_LEX_FMT", int16_t{1}},            {"SSCE_CHANGE_LEX_TYPE", int16_t{0}},
      {"SSCE_IGNORE_LEX_TYPE", int16_t{1}},         {"SSCE_SUGGEST_LEX_TYPE", int16_t{2}},
      {"SSCE_EXCLUDE_LEX_TYPE", int16_t{3}},        {"SSCE_AMER_ENGLISH_LANG", int16_t{1033}},
      {"SSCE_BRIT_ENGLISH_LANG", int16_t{2057}},    {"SSCE_CATALAN_LANG", int16_t{1027}},
      {"SSCE_CZECH_LANG", int16_t{1029}},           {"SSCE_DANISH_LANG", int16_t{1030}},
      {"SSCE_DUTCH_LANG", int16_t{1043}},           {"SSCE_FINNISH_LANG", int16_t{1035}},
      {"SSCE_FRENCH_LANG", int16_t{1036}},          {"SSCE_GERMAN_LANG", int16_t{1031}},
      {"SSCE_HUNGARIAN_LANG", int16_t{1038}},       {"SSCE_ITALIAN_LANG", int16_t{1040}},
      {"SSCE_NORWEGIAN_BOKMAL_LANG", int16_t{1044}}, {"SSCE_NORWEGIAN_NYNORSK_LANG", int16_t{2068}},
      {"SSCE_POLISH_LANG", int16_t{1045}},          {"SSCE_PORTUGUESE_BRAZIL_LANG", int16_t{1046}},
      {"SSCE_PORTUGUESE_IBERIAN_LANG", int16_t{2070}}, {"SSCE_RUSSIAN_LANG", int16_t{1049}},
      {"SSCE_SPANISH_LANG", int16_t{1034}},         {"SSCE_SWEDISH_LANG", int16_t{1053}},
  };
  e.insert(e.end(), small.begin(), small.end());
  // The value is one less than the part number: ISO_8859_1 gives 0 and ISO_8859_10 gives 9. The
  // cast is needed because part - 1 is an int and would make a Long.
  for (int16_t part = 1; part <= 10; ++part)
    e.push_back({"SSCE_ISO_8859_" + std::to_string(part) + "_CHARSET", static_cast<int16_t>(part - 1)});

  e.push_back({"StrNoSugg", String(u"(Pas de suggestion)")});
  const char* defaults[] = {"CAPPED", "ALLCAP", "MIXCASE", "DIGITS", "DOUBLE", "CASESENS", "SPLIT"};
  // Booleans, true for CASESENS and SPLIT alone. string_view compares the text, where two char
  // pointers would compare addresses.
  for (const char* n : defaults)
    e.push_back({std::string("CO_") + n + "_DEF", std::string_view(n) == "CASESENS" || std::string_view(n) == "SPLIT"});
  const char* actions[] = {"Init",       "Close",        "UserEnd",         "TextChange", "SelChange",
                           "Activate",   "WordError",    "IgnoreError",     "IgnoreErrorAll", "TextChangeAll",
                           "AddWord",    "DelWord",      "MajOptions"};
  // Actions are Integers numbered from 1 for Init to 13 for MajOptions.
  int16_t action = 1;
  for (const char* n : actions) e.push_back({std::string("CO_") + n, action++});
  return e;
}

}  // namespace

TEST(MorielDicoMembers, ValuesTypesAndDispidsInDeclarationOrder) {
  const auto expected = expectedMembers();
  // Both sizes must hold before the loop, which indexes the two lists together. The table has 2 *
  // 115 + 19 = 249 entries.
  ASSERT_EQ(expected.size(), 115u);
  const Members& m = MorielDico::members();
  ASSERT_EQ(m.size(), 2 * 115u + 19);

  auto dico = make<MorielDico>();
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    // Member i has its Get at 2 * i and its Let right after: StrNoSugg, at index 94, uses entries
    // 188 and 189.
    const FuncDesc& get = m[2 * i];
    const FuncDesc& let = m[2 * i + 1];
    EXPECT_EQ(get.name, expected[i].name);
    EXPECT_EQ(let.name, expected[i].name);
    EXPECT_EQ(get.kind, InvokeKind::Get);
    EXPECT_EQ(let.kind, InvokeKind::Let);
    // Identifiers follow the declaration order without gaps, and both accessors of a member share
    // one.
    EXPECT_EQ(get.dispid, 0x40030000 + static_cast<int32_t>(i));
    EXPECT_EQ(let.dispid, get.dispid);
    // Checks the declared type apart from the value, so a Long declared as Integer fails even when
    // the number fits both.
    EXPECT_EQ(get.type.vt, expected[i].value.vt());
    // The value and its subtype, read by name as a client would.
    EXPECT_EQ(dico->get(fromUtf8(expected[i].name)), expected[i].value);
  }
  // The last member, CO_MajOptions: 114 is 0x72.
  EXPECT_EQ(m[2 * 114].dispid, 0x40030072);
}

TEST(MorielDicoMembers, ALetChangesOnlyThatObject) {
  auto a = make<MorielDico>();
  // An Integer is given to a member declared Long; the field must hold 32 all the same.
  a->let(u"SSCE_MAX_WORD_SZ", int16_t{32});
  a->let(u"StrNoSugg", String(u"rien"));
  EXPECT_EQ(a->SSCE_MAX_WORD_SZ, 32);
  EXPECT_EQ(a->get(u"StrNoSugg"), Variant(String(u"rien")));
  // Made after the changes, so it would show them if the values were shared between objects.
  auto b = make<MorielDico>();
  EXPECT_EQ(b->SSCE_MAX_WORD_SZ, 64);
  EXPECT_EQ(b->StrNoSugg, u"(Pas de suggestion)");
}

TEST(MorielDicoMembers, FunctionsWithTheirArgumentsInSlotOrder) {
  // A function as a client sees it. The parameters are folded into one string, so that a wrong
  // name, type, order or by-reference mark shows up in a single comparison.
  struct Fn {
    const char* name;
    int32_t dispid;
    const char* result;
    const char* params;  // "name type", "out" for by reference
  };
  // The identifiers run from 0x60030002 to 0x60030015 and pass over 0x60030006, so they cannot be
  // worked out from the position. Three functions return a Long: GetBlock, GetOption and
  // SetOption.
  const Fn expected[] = {
      {"SSCEVB_AddToLex", 0x60030002, "Integer", "sId Integer, lexId Integer, word String, replWord String"},
      {"SSCEVB_DelBlockWord", 0x60030003, "Integer", "sId Integer, blkId Integer"},
      {"SSCEVB_CheckBlock", 0x60030004, "Integer",
       "sId Integer, blkId Integer, Options Long, ErrWord String out, RepWord String out"},
      {"SSCEVB_CloseBlock", 0x60030005, "Integer", "sId Integer, blkId Integer"},
      {"SSCEVB_GetBlockWord", 0x60030007, "Integer", "sId Integer, blkId Integer, word String out"},
      {"SSCEVB_OpenBlock", 0x60030008, "Integer",
       "sId Integer, block String, blkLen Long, blkSz Long, copyBlock Integer"},
      {"SSCEVB_CloseLex", 0x60030009, "Integer", "sId Integer, lexId Integer"},
      {"SSCEVB_CloseSession", 0x6003000A, "Integer", "sId Integer"},
      {"SSCEVB_CreateLex", 0x6003000B, "Integer", "sId Integer, FileName String, lexType Integer, lang Integer"},
      {"SSCEVB_DelFromLex", 0x6003000C, "Integer", "sId Integer, lexId Integer, word String"},
      {"SSCEVB_GetBlock", 0x6003000D, "Long", "sId Integer, blkId Integer, block String out"},
      {"SSCEVB_GetBlockInfo", 0x6003000E, "Integer",
       "sId Integer, blkId Integer, blkLen Long out, blkSz Long out, CurPos Long out, WordCount Long out"},
      {"SSCEVB_GetOption", 0x6003000F, "Long", "sId Integer, Opt Long"},
      {"SSCEVB_NextBlockWord", 0x60030010, "Integer", "sId Integer, blkId Integer"},
      {"SSCEVB_OpenLex", 0x60030011, "Integer", "sId Integer, FileName String, memBudget Long"},
      {"SSCEVB_OpenSession", 0x60030012, "Integer", ""},
      {"SSCEVB_ReplaceBlockWord", 0x60030013, "Integer", "sId Integer, blkId Integer, word String"},
      {"SSCEVB_SetOption", 0x60030014, "Long", "sId Integer, Opt Long, optVal Long"},
      {"SSCEVB_Suggest", 0x60030015, "Integer",
       "sId Integer, word String, depth Integer, suggestions String() out, scores Integer() out, "
       "nSuggestions Integer"},
  };
  const Members& m = MorielDico::members();
  ASSERT_EQ(m.size(), 230u + std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    // The functions start after the 2 * 115 accessors, hence 230.
    const FuncDesc& f = m[230 + i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(f.name, expected[i].name);
    EXPECT_EQ(f.kind, InvokeKind::Method);
    EXPECT_EQ(f.dispid, expected[i].dispid);
    EXPECT_EQ(f.type.name, expected[i].result);
    std::string params;
    // Rebuilds the parameter list in the notation of the table above: comma-separated, with " out"
    // after those passed by reference. A function without parameters gives an empty string.
    for (const auto& p : f.params) {
      if (!params.empty()) params += ", ";
      params += std::string(p.name) + " " + std::string(p.type.name) + (p.byref ? " out" : "");
      EXPECT_FALSE(p.optional);
    }
    EXPECT_EQ(params, expected[i].params);
    auto dico = make<MorielDico>();
    // The lookup by name must lead to the same identifier as the table, since a late-bound client
    // calls Invoke with what it gets here.
    EXPECT_EQ(dico->GetIDsOfNames(fromUtf8(expected[i].name)), expected[i].dispid);
  }
}

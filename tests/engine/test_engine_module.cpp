// The engine as the wrapper finds it in use: the built module (libssce4232.so, ssce4232.dll) loaded by its
// path, its nineteen entries found by their plain names, and a French sentence checked with the dictionary
// that is installed with it. The same suite runs on Linux and, under Wine, on Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ssce4232.h"

namespace {

namespace platform = MorielCommuns14::platform;

TEST(EngineModule, ExportsEachEntryByItsPlainName) {
  platform::LibraryError error;
  platform::Library lib = platform::openLibrary(MC14_ENGINE_FILE, error);
  ASSERT_NE(nullptr, lib) << error.text;
  // A decorated name (_SSCE_OpenSession@0 of a 32-bit stdcall build) would not be found.
#define MC14_EXPECT_ENTRY(name, result, params) \
  EXPECT_NE(nullptr, platform::findSymbol(lib, "SSCE_" #name)) << "SSCE_" #name;
  SSCE4232_ENTRIES(MC14_EXPECT_ENTRY)
#undef MC14_EXPECT_ENTRY
  EXPECT_EQ(nullptr, platform::findSymbol(lib, "SSCE_NoSuchEntry"));
  platform::closeLibrary(lib);
}

// The entries found by name in the loaded module, as the wrapper and the suite's programs call them. (Linked
// through the i686 import library, a program would import the decorated names, which the DLL does not export.)
struct Entries {
#define MC14_ENTRY_POINTER(name, result, params) result(SSCE_CALL* name) params = nullptr;
  SSCE4232_ENTRIES(MC14_ENTRY_POINTER)
#undef MC14_ENTRY_POINTER
};

// Reports and suggestions for a Windows-1252 sentence with the French dictionary beside the engine.
TEST(EngineModule, ChecksAFrenchSentenceWithItsDictionary) {
  platform::LibraryError error;
  platform::Library lib = platform::openLibrary(MC14_ENGINE_FILE, error);
  ASSERT_NE(nullptr, lib) << error.text;
  Entries e;
#define MC14_FIND_ENTRY(name, result, params) \
  e.name = reinterpret_cast<decltype(e.name)>(platform::findSymbol(lib, "SSCE_" #name)); \
  ASSERT_NE(nullptr, e.name) << "SSCE_" #name;
  SSCE4232_ENTRIES(MC14_FIND_ENTRY)
#undef MC14_FIND_ENTRY

  const int16_t sid = e.OpenSession();
  ASSERT_GE(sid, 0);
  // The C entries take paths in the system's narrow encoding (the ANSI code page on Windows); the
  // build gives the dictionary's path in UTF-8.
  const std::string dictionary = MC14_ENGINE_DICTIONARY;
  const std::string narrow = platform::narrowPath(
      std::filesystem::path(std::u8string(dictionary.begin(), dictionary.end())).u16string());
  const int16_t lex = e.OpenLex(sid, narrow.c_str(), 0);
  ASSERT_GE(lex, 0) << MC14_ENGINE_DICTIONARY;
  ASSERT_GE(e.SetOption(sid, SSCE_REPORT_SPELLING_OPT, 1), 0);

  // "Le maçon a posé la pièrre près du mür." in Windows-1252: two words misspelled, the accented ones kept.
  const std::string text = "Le ma\xE7on a pos\xE9 la pi\xE8rre pr\xE8s du m\xFCr.";
  const int16_t blk = e.OpenBlock(sid, text.c_str(), static_cast<int32_t>(text.size()),
                                     static_cast<int32_t>(text.size() + 1), 1);
  ASSERT_GE(blk, 0);
  std::vector<std::string> reported;
  for (int guard = 0; guard < 20; ++guard) {
    char word[SSCE_MAX_WORD_SZ] = {};
    char repl[SSCE_MAX_WORD_SZ] = {};
    const int16_t r = e.CheckBlock(sid, blk, 0, word, sizeof word, repl, sizeof repl);
    ASSERT_GE(r, 0);
    if (r & SSCE_END_OF_BLOCK_RSLT) break;
    if (r & SSCE_MISSPELLED_WORD_RSLT) reported.emplace_back(word);
    ASSERT_GE(e.NextBlockWord(sid, blk), 0);
  }
  EXPECT_EQ((std::vector<std::string>{"pi\xE8rre", "m\xFCr"}), reported);

  char buf[1024] = {};
  int16_t scores[16] = {};
  const int16_t n = e.Suggest(sid, "pi\xE8rre", SSCE_AUTO_SEARCH_DEPTH, buf, sizeof buf, scores, 16);
  ASSERT_GT(n, 0);
  std::vector<std::string> suggestions;
  for (const char* p = buf; *p != '\0' && static_cast<int>(suggestions.size()) < n; p += suggestions.back().size() + 1)
    suggestions.emplace_back(p);
  EXPECT_NE(suggestions.end(), std::find(suggestions.begin(), suggestions.end(), "pierre"));

  EXPECT_EQ(0, e.CloseBlock(sid, blk));
  EXPECT_EQ(0, e.CloseSession(sid));
  platform::closeLibrary(lib);
}

}  // namespace

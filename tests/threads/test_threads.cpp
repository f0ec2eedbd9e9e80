// The library used from four threads at once, as a server's worker threads use it: objects of every
// class created and driven by name in each thread, conversions under each thread's own locale, the
// merge and the e-tariff texts, registration into one store, and the spelling engine with one session
// per thread over one dictionary and one lexicon file. Run under ThreadSanitizer in CI; on its own it
// checks that every thread's results are the ones a single thread gets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <morielcommuns14/DocFich.h>
#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/entry.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/morielcommuns14.h>

#include "ssce4232.h"

using namespace MorielCommuns14;
namespace fs = std::filesystem;

namespace {

constexpr int kThreads = 4;

// Runs body(t) in kThreads threads started together; returns how many of them failed a check.
template <class Body>
int onFourThreads(Body body) {
  std::atomic<int> ready{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();
      try {
        if (!body(t)) ++failures;
      } catch (...) {
        ++failures;
      }
    });
  }
  for (auto& th : threads) th.join();
  return failures.load();
}

TEST(Threads, ObjectsOfEveryClassPerThread) {
  const int failures = onFourThreads([](int t) {
    bool ok = true;
    ClientContext client;
    for (int round = 0; round < 3; ++round) {
      for (const auto& c : classes()) {
        ObjectRef o = CreateObject(fromUtf8(c.progid()));
        ok = ok && o && std::string(o->classInfo().name) == std::string(c.name);
        // Every readable property without arguments, by name, as a late-bound client reads it.
        for (const auto& f : *c.members) {
          if (f.kind != InvokeKind::Get || !f.params.empty()) continue;
          std::vector<Variant> none;
          try {
            (void)o->Invoke(o->GetIDsOfNames(fromUtf8(f.name)), InvokeKind::Get, none);
          } catch (const AutomationError&) {
            // Some properties refuse to be read before they are set: the error is theirs, not a race's.
          }
        }
      }
      ok = ok && client.global(u"Preferences") == client.global(u"Preferences");
    }
    // Each thread its own decimal separator.
    ScopedUserLocale scope(t % 2 ? UserLocale{u',', u' '} : UserLocale{u'.', u','});
    for (int i = 0; i < 200; ++i) {
      const String text = t % 2 ? u"1,5" : u"1.5";
      ok = ok && toDouble(Variant(text)) == 1.5;
    }
    return ok;
  });
  EXPECT_EQ(0, failures);
}

TEST(Threads, MergesAndTariffTextsPerThread) {
  const int failures = onFourThreads([](int t) {
    bool ok = true;
    const DocFich docFich;
    const eTarifTools tools;
    for (int i = 0; i < 30; ++i) {
      String dest = u"<documents><donnees></donnees></documents>";
      const String code = u"C" + fromUtf8(std::to_string(t * 100 + i));
      docFich.FusionneDocExt(u"<documents><donnees><fichier chemin=\"a.pdf\"/></donnees></documents>", dest, u"1", code,
                             u"Devis");
      ok = ok && dest.find(code) != String::npos;
      String tmp = u"a|b|" + code;
      ok = ok && tools.Token(tmp, u"|") == u"a" && tools.Token(tmp, u"|") == u"b" && tmp == code;
    }
    return ok;
  });
  EXPECT_EQ(0, failures);
}

TEST(Threads, RegistrationFromEveryThreadWritesOneWholeStore) {
  const std::string store = ::testing::TempDir() + "mc14_threads_store_" + std::to_string(::getpid()) + ".txt";
  const int failures = onFourThreads([&](int t) {
    bool ok = true;
    for (int i = 0; i < 10; ++i) {
      DllSetRegistryStore(store.c_str());
      ok = ok && (t % 2 ? DllRegisterServer() : DllUnregisterServer()) == hr::Ok;
    }
    return ok;
  });
  EXPECT_EQ(0, failures);
  DllSetRegistryStore(store.c_str());
  ASSERT_EQ(hr::Ok, DllRegisterServer());
  ASSERT_EQ(hr::Ok, DllUnregisterServer());
  EXPECT_EQ(0u, fs::file_size(store));  // every line was registration's own
  fs::remove(store);
  DllSetRegistryStore(nullptr);
}

TEST(Threads, EngineSessionsPerThreadOverOneDictionaryAndLexicon) {
  std::string dir = (fs::temp_directory_path() / "mc14-threads-XXXXXX").string();
  ASSERT_NE(nullptr, mkdtemp(dir.data()));
  const std::string lexicon = dir + "/mots.tlx";
  {
    const int16_t s = SSCE_OpenSession();
    ASSERT_GE(s, 0);
    ASSERT_GE(SSCE_CreateLex(s, lexicon.c_str(), SSCE_IGNORE_LEX_TYPE, SSCE_FRENCH_LANG), 0);
    SSCE_CloseSession(s);
  }
  constexpr int kWords = 15;
  const int failures = onFourThreads([&](int t) {
    const int16_t sid = SSCE_OpenSession();
    if (sid < 0) return false;
    bool ok = SSCE_OpenLex(sid, MC14_TEST_DATA "/tiny.dic", 0) >= 0;
    const int16_t lex = SSCE_OpenLex(sid, lexicon.c_str(), 0);
    ok = ok && lex >= 0;
    for (int i = 0; ok && i < kWords; ++i) {
      const std::string word = "zq" + std::to_string(t) + "x" + std::to_string(i);
      ok = SSCE_AddToLex(sid, lex, word.c_str(), nullptr) == 0;
      // The word just added is accepted in this session.
      const int16_t blk = SSCE_OpenBlock(sid, word.c_str(), -1, static_cast<int32_t>(word.size() + 1), 1);
      char err[SSCE_MAX_WORD_SZ];
      char rep[SSCE_MAX_WORD_SZ];
      ok = ok && blk >= 0 && SSCE_CheckBlock(sid, blk, 0, err, sizeof err, rep, sizeof rep) == SSCE_END_OF_BLOCK_RSLT;
      SSCE_CloseBlock(sid, blk);
      char list[256];
      int16_t scores[4];
      ok = ok && SSCE_Suggest(sid, "chatt", 0, list, sizeof list, scores, 4) >= 0;
    }
    SSCE_CloseSession(sid);
    return ok;
  });
  EXPECT_EQ(0, failures);

  // Every word any thread added is in the file.
  const int16_t s = SSCE_OpenSession();
  ASSERT_GE(s, 0);
  ASSERT_GE(SSCE_OpenLex(s, MC14_TEST_DATA "/tiny.dic", 0), 0);
  ASSERT_GE(SSCE_OpenLex(s, lexicon.c_str(), 0), 0);
  std::string all;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kWords; ++i) all += "zq" + std::to_string(t) + "x" + std::to_string(i) + " ";
  const int16_t blk = SSCE_OpenBlock(s, all.c_str(), -1, static_cast<int32_t>(all.size() + 1), 1);
  char err[SSCE_MAX_WORD_SZ];
  char rep[SSCE_MAX_WORD_SZ];
  EXPECT_EQ(SSCE_END_OF_BLOCK_RSLT, SSCE_CheckBlock(s, blk, 0, err, sizeof err, rep, sizeof rep)) << err;
  SSCE_CloseSession(s);
  fs::remove_all(dir);
}

}  // namespace

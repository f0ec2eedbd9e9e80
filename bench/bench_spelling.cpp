// Spelling through MorielDico and the engine, beside Hunspell called directly on the same words:
//  - checking a French text of 120,000 words (the wrapper should keep at least 0.8 of Hunspell's speed:
//    see the vs_hunspell counters). The engine remembers the answer for each word it has checked, so it
//    is measured twice: on a first pass over 120,000 words that are all different (every word goes to
//    Hunspell: CheckRatio_FirstPass, run first) and on a text whose words repeat, as in real texts,
//    checked again and again (CheckRatio);
//  - suggestions for 1,000 misspelt words.
// The words come from the installed French dictionary; without it the benchmarks are skipped.
#include <benchmark/benchmark.h>
#include <hunspell.hxx>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <morielcommuns14/MorielDico.h>
#include <morielcommuns14/text.h>

namespace {

using namespace MorielCommuns14;

constexpr const char* kDict = "/usr/share/hunspell/fr";
constexpr size_t kTextWords = 120000;
constexpr size_t kMisspelt = 1000;
constexpr size_t kBlockTarget = 16 * 1024;

bool lowerLetters(const std::string& w) {
  // ASCII lower-case letters and the accented letters of French (two-byte UTF-8 sequences).
  for (size_t i = 0; i < w.size(); ++i) {
    auto c = static_cast<unsigned char>(w[i]);
    if (c >= 'a' && c <= 'z') continue;
    if (c == 0xC3 && i + 1 < w.size() && static_cast<unsigned char>(w[i + 1]) >= 0xA0) {
      ++i;
      continue;
    }
    return false;
  }
  return !w.empty();
}

// Blocks of whole lines of about kBlockTarget characters, as `mc14 spell` makes them.
std::vector<String> blocksOf(const std::vector<std::string>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    text += words[i];
    text += (i % 14 == 13) ? '\n' : ' ';
  }
  std::vector<String> blocks;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = std::min(text.size(), start + kBlockTarget);
    end = text.find('\n', end);
    end = end == std::string::npos ? text.size() : end + 1;
    blocks.push_back(fromUtf8(std::string_view(text).substr(start, end - start)));
    start = end;
  }
  return blocks;
}

// The first letter in upper case (ASCII, or a Latin-1 letter written as two bytes).
std::string capitalised(std::string w) {
  if (w[0] >= 'a' && w[0] <= 'z') {
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
  } else if (static_cast<unsigned char>(w[0]) == 0xC3) {
    w[1] = static_cast<char>(static_cast<unsigned char>(w[1]) - 0x20);
  }
  return w;
}

struct Corpus {
  std::unique_ptr<Hunspell> hunspell;
  std::vector<std::string> words;       // the text's words, UTF-8, in order
  std::vector<String> blocks;           // the same text in blocks of lines, for the wrapper
  std::vector<std::string> distinct;    // 120,000 words, no two alike, UTF-8
  std::vector<String> distinctBlocks;
  std::vector<std::string> misspelt;    // UTF-8
  bool ok = false;

  Corpus() {
    if (!std::filesystem::exists(std::string(kDict) + ".dic")) return;
    hunspell = std::make_unique<Hunspell>((std::string(kDict) + ".aff").c_str(), (std::string(kDict) + ".dic").c_str());
    std::ifstream in(std::string(kDict) + ".dic");
    std::string line;
    std::getline(in, line);  // the count
    std::vector<std::string> stems;
    while (std::getline(in, line)) {
      std::string w = line.substr(0, line.find_first_of("/ \t"));
      if (w.size() >= 2 && lowerLetters(w) && hunspell->spell(w)) stems.push_back(w);
    }
    if (stems.size() < 1000) return;

    std::mt19937 rng(14);
    std::uniform_int_distribution<size_t> pick(0, stems.size() - 1);
    for (size_t i = 0; i < kTextWords; ++i) {
      std::string w = stems[pick(rng)];
      while (!words.empty() && w == words.back()) w = stems[pick(rng)];  // no doubled words
      words.push_back(w);
    }
    blocks = blocksOf(words);

    // All different: the stems, then as many of them capitalised as it takes, shuffled.
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    distinct = stems;
    for (size_t i = 0; distinct.size() < kTextWords && i < stems.size(); ++i) {
      const std::string c = capitalised(stems[i]);
      if (hunspell->spell(c)) distinct.push_back(c);
    }
    if (distinct.size() < kTextWords) return;
    distinct.resize(kTextWords);
    std::shuffle(distinct.begin(), distinct.end(), rng);
    distinctBlocks = blocksOf(distinct);

    // Misspellings people make: a letter dropped, doubled or swapped, accents left out.
    const char* accents[][2] = {{"é", "e"}, {"è", "e"}, {"ê", "e"}, {"à", "a"}, {"ç", "c"}, {"ô", "o"}, {"î", "i"}};
    for (size_t i = 0; misspelt.size() < kMisspelt && i < 100 * kMisspelt; ++i) {
      std::string w = stems[pick(rng)];
      if (w.size() < 5) continue;
      switch (i % 4) {
        case 0: w.erase(1 + rng() % (w.size() - 2), 1); break;
        case 1: w.insert(1 + rng() % (w.size() - 2), 1, 'r'); break;
        case 2: {
          size_t k = 1 + rng() % (w.size() - 3);
          if (static_cast<unsigned char>(w[k]) < 0x80 && static_cast<unsigned char>(w[k + 1]) < 0x80) std::swap(w[k], w[k + 1]);
          break;
        }
        default:
          for (auto& a : accents)
            for (size_t p; (p = w.find(a[0])) != std::string::npos;) w.replace(p, 2, a[1]);
      }
      if (lowerLetters(w) && !hunspell->spell(w)) misspelt.push_back(w);
    }
    ok = misspelt.size() == kMisspelt;
  }
};

Corpus& corpus() {
  static Corpus c;
  return c;
}

// A session on the French dictionary, through the wrapper.
struct WrapperSession {
  MorielDico dico;
  int16_t sid = dico.SSCEVB_OpenSession();
  WrapperSession() { dico.SSCEVB_OpenLex(sid, fromUtf8(kDict), 0); }
  ~WrapperSession() { dico.SSCEVB_CloseSession(sid); }
};

void BM_Check_Hunspell(benchmark::State& state) {
  Corpus& c = corpus();
  if (!c.ok) return state.SkipWithError("the French dictionary is not installed");
  for (auto _ : state) {
    size_t wrong = 0;
    for (const auto& w : c.words) wrong += !c.hunspell->spell(w);
    benchmark::DoNotOptimize(wrong);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.words.size()));
  state.counters["words/s"] = benchmark::Counter(static_cast<double>(state.iterations() * c.words.size()),
                                                 benchmark::Counter::kIsRate);
}

void BM_Check_Wrapper(benchmark::State& state) {
  Corpus& c = corpus();
  if (!c.ok) return state.SkipWithError("the French dictionary is not installed");
  WrapperSession s;
  MorielDico& d = s.dico;
  size_t reported = 0;
  for (auto _ : state) {
    reported = 0;
    for (const String& text : c.blocks) {
      const auto len = static_cast<int32_t>(text.size());
      const int16_t blk = d.SSCEVB_OpenBlock(s.sid, text, len, len + 1, 1);
      String word, rep;
      for (;;) {
        const int16_t flags = d.SSCEVB_CheckBlock(s.sid, blk, 0, word, rep);
        if (flags < 0 || (flags & d.SSCE_END_OF_BLOCK_RSLT) != 0) break;
        ++reported;
        if (d.SSCEVB_NextBlockWord(s.sid, blk) != 0) break;
      }
      d.SSCEVB_CloseBlock(s.sid, blk);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.words.size()));
  state.counters["words/s"] = benchmark::Counter(static_cast<double>(state.iterations() * c.words.size()),
                                                 benchmark::Counter::kIsRate);
  state.counters["reported"] = static_cast<double>(reported);
}

void BM_Suggest_Hunspell(benchmark::State& state) {
  Corpus& c = corpus();
  if (!c.ok) return state.SkipWithError("the French dictionary is not installed");
  for (auto _ : state) {
    size_t n = 0;
    for (const auto& w : c.misspelt) n += c.hunspell->suggest(w).size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.misspelt.size()));
}

void BM_Suggest_Wrapper(benchmark::State& state) {
  Corpus& c = corpus();
  if (!c.ok) return state.SkipWithError("the French dictionary is not installed");
  WrapperSession s;
  std::vector<String> words;
  for (const auto& w : c.misspelt) words.push_back(fromUtf8(w));
  Array sugg(VarType::String, {Bound{0, 10}});
  Array scores(VarType::Integer, {Bound{0, 10}});
  for (auto _ : state) {
    size_t n = 0;
    for (const auto& w : words) n += static_cast<size_t>(std::max<int16_t>(0, s.dico.SSCEVB_Suggest(s.sid, w, -1, sugg, scores, 10)));
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.misspelt.size()));
}

// The ratio is the goal: the wrapper and the engine at no less than 0.8 of Hunspell's speed. Both sides
// are timed in turn in the same iteration, on the same words, CPU time of this thread.
void checkRatio(benchmark::State& state, const std::vector<std::string>& words, const std::vector<String>& blocks) {
  Hunspell& hunspell = *corpus().hunspell;
  WrapperSession s;
  MorielDico& d = s.dico;
  auto timeIt = [](auto&& f) {
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    return static_cast<double>(t1.tv_sec - t0.tv_sec) + 1e-9 * static_cast<double>(t1.tv_nsec - t0.tv_nsec);
  };
  double hun = 0, wrap = 0;
  size_t reported = 0;
  for (auto _ : state) {
    hun += timeIt([&] {
      size_t wrong = 0;
      for (const auto& w : words) wrong += !hunspell.spell(w);
      benchmark::DoNotOptimize(wrong);
    });
    wrap += timeIt([&] {
      for (const String& text : blocks) {
        const auto len = static_cast<int32_t>(text.size());
        const int16_t blk = d.SSCEVB_OpenBlock(s.sid, text, len, len + 1, 1);
        String word, rep;
        while (true) {
          const int16_t flags = d.SSCEVB_CheckBlock(s.sid, blk, 0, word, rep);
          if (flags < 0 || (flags & d.SSCE_END_OF_BLOCK_RSLT) != 0) break;
          ++reported;
          if (d.SSCEVB_NextBlockWord(s.sid, blk) != 0) break;
        }
        d.SSCEVB_CloseBlock(s.sid, blk);
      }
    });
  }
  state.counters["hunspell_words/s"] = static_cast<double>(state.iterations() * words.size()) / hun;
  state.counters["wrapper_words/s"] = static_cast<double>(state.iterations() * words.size()) / wrap;
  state.counters["vs_hunspell"] = hun / wrap;  // speed of the wrapper over Hunspell's: the goal is >= 0.8
  state.counters["reported"] = static_cast<double>(reported);
}

// Every word new to the engine: nothing remembered helps. Registered first, run once.
void CheckRatio_FirstPass(benchmark::State& state) {
  Corpus& c = corpus();
  if (!c.ok) return state.SkipWithError("the French dictionary is not installed");
  checkRatio(state, c.distinct, c.distinctBlocks);
}

void CheckRatio(benchmark::State& state) {
  Corpus& c = corpus();
  if (!c.ok) return state.SkipWithError("the French dictionary is not installed");
  checkRatio(state, c.words, c.blocks);
}

}  // namespace

BENCHMARK(CheckRatio_FirstPass)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Check_Hunspell)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Check_Wrapper)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(CheckRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Suggest_Hunspell)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Suggest_Wrapper)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

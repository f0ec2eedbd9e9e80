// Suggestions for misspelt French words: the engine (SSCE_Suggest: accent restoration, the candidate index
// with its typing-error model, Hunspell only as a fallback) beside Hunspell's own suggestions, on the same
// words in one run. The words are bench/data/fr_typos.tsv (scripts/make_typo_set.py: typing errors put into
// French prose of the Debian reference, the word meant known for each).
//
// Counters per program: median and 95th-percentile time per word (ms), the share of words whose first
// suggestion is the word meant (top1) and whose first three hold it (top3), over the whole set and over
// its two fixed parts: the ranking's costs are tuned on the tuning part (*_tuning) and judged on the
// held-out part (*_heldout), so that the held-out figures are the ones to quote. A word belongs to the
// held-out part when the FNV-1a hash (32 bits) of the word meant, lower-cased in Windows-1252, is odd:
// both typos of a word fall in the same part. Engine_Suggest also gives its
// median and p95 as a share of Hunspell's (vs_hunspell_*; goal: a median at most 0.1 of Hunspell's), and
// the resident memory of the dictionary and index once open (open_rss_mb; goal for the index: under
// 300 MB), and the process's first session up to its first suggestion, the index cache warm
// (first_session_ms; goal: under a second). Engine_FirstSuggestion times a later session's first
// suggestion (the dictionary stays loaded between sessions).
// With BENCH_SUGGEST_MISSES set, each program lists on standard error the words it misses (its first
// three answers beside the word meant), in Windows-1252 for the engine.
// Without hunspell-fr the benchmarks are skipped.
#include <benchmark/benchmark.h>
#include <hunspell.hxx>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ssce4232.h"
#include "suggest_set.h"

namespace {

using mc14bench::heldOutWord;
using mc14bench::lowerCp1252;
using mc14bench::percentile;
using mc14bench::residentKb;
using mc14bench::toCp1252;

constexpr const char* kDict = "/usr/share/hunspell/fr";
const std::string kTypos = std::string(MC14_SOURCE_DIR) + "/bench/data/fr_typos.tsv";

struct Typo {
  std::string typed;  // UTF-8
  std::string meant;
  std::string typedCp;  // Windows-1252, for the engine
  std::string meantCp;
  bool heldOut = false;
};

const std::vector<Typo>& typos() {
  static const std::vector<Typo> set = [] {
    std::vector<Typo> out;
    std::ifstream in(kTypos);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const auto t1 = line.find('\t');
      const auto t2 = line.find('\t', t1 + 1);
      if (t1 == std::string::npos) continue;
      Typo t{line.substr(0, t1), line.substr(t1 + 1, t2 == std::string::npos ? std::string::npos : t2 - t1 - 1), {}, {}, false};
      t.typedCp = toCp1252(t.typed);
      t.meantCp = toCp1252(t.meant);
      t.heldOut = heldOutWord(t.meantCp);
      if (!t.typedCp.empty() && !t.meantCp.empty()) out.push_back(std::move(t));
    }
    return out;
  }();
  return set;
}

bool haveFrench() { return std::filesystem::exists(std::string(kDict) + ".dic") && !typos().empty(); }

struct Scores {
  double median = 0;
  double p95 = 0;
};
Scores hunspellScores;

// Runs `suggest` on every typo once per iteration; `meant` picks the spelling its answers compare with.
template <typename Suggest, typename Meant>
Scores measure(benchmark::State& state, const char* who, Suggest&& suggest, Meant&& meant) {
  const auto& set = typos();
  const bool listMisses = std::getenv("BENCH_SUGGEST_MISSES") != nullptr;
  std::vector<double> ms;
  struct Tally {
    std::size_t words = 0;
    std::size_t top1 = 0;
    std::size_t top3 = 0;
  };
  std::array<Tally, 2> parts{};  // tuning, held out
  for (auto _ : state) {
    ms.clear();
    parts = {};
    for (const auto& t : set) {
      const auto start = std::chrono::steady_clock::now();
      const std::vector<std::string> got = suggest(t);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      const std::string& want = meant(t);
      const auto at = std::find(got.begin(), got.end(), want);
      Tally& p = parts[t.heldOut ? 1 : 0];
      ++p.words;
      if (at == got.begin() && !got.empty()) ++p.top1;
      if (at != got.end() && at - got.begin() < 3) ++p.top3;
      if (listMisses && at != got.begin()) {
        std::cerr << who << (t.heldOut ? "\theld-out\t" : "\ttuning\t") << t.typed << '\t' << want << '\t';
        for (std::size_t i = 0; i < std::min<std::size_t>(got.size(), 3); ++i) std::cerr << (i ? " | " : "") << got[i];
        std::cerr << '\n';
      }
    }
  }
  const auto share = [](std::size_t k, std::size_t n) { return n == 0 ? 0.0 : static_cast<double>(k) / static_cast<double>(n); };
  Scores sc{percentile(ms, 0.5), percentile(ms, 0.95)};
  state.counters["words"] = static_cast<double>(set.size());
  state.counters["median_ms"] = sc.median;
  state.counters["p95_ms"] = sc.p95;
  state.counters["top1"] = share(parts[0].top1 + parts[1].top1, set.size());
  state.counters["top3"] = share(parts[0].top3 + parts[1].top3, set.size());
  state.counters["top1_tuning"] = share(parts[0].top1, parts[0].words);
  state.counters["top3_tuning"] = share(parts[0].top3, parts[0].words);
  state.counters["top1_heldout"] = share(parts[1].top1, parts[1].words);
  state.counters["top3_heldout"] = share(parts[1].top3, parts[1].words);
  state.counters["words_heldout"] = static_cast<double>(parts[1].words);
  return sc;
}

void Hunspell_Suggest(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the typo set is missing");
    return;
  }
  Hunspell h((std::string(kDict) + ".aff").c_str(), (std::string(kDict) + ".dic").c_str());
  hunspellScores = measure(
      state, "Hunspell", [&](const Typo& t) { return h.suggest(t.typed); }, [](const Typo& t) -> const std::string& { return t.meant; });
}

class Session {
 public:
  Session() : id_(SSCE_OpenSession()) {
    if (id_ >= 0) SSCE_OpenLex(id_, (std::string(kDict) + ".dic").c_str(), 0);
  }
  ~Session() {
    if (id_ >= 0) SSCE_CloseSession(id_);
  }
  std::vector<std::string> suggest(const std::string& narrow) const { return mc14bench::suggestIn(id_, narrow); }

 private:
  int16_t id_;
};

void Engine_FirstSuggestion(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the typo set is missing");
    return;
  }
  { Session warm; warm.suggest(typos().front().typedCp); }  // builds the cache if there is none yet
  for (auto _ : state) {
    Session s;
    benchmark::DoNotOptimize(s.suggest(typos()[1].typedCp));
  }
}

void Engine_Suggest(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the typo set is missing");
    return;
  }
  // The process's first session: Hunspell loads the dictionary, the engine maps the cached index. That
  // happens once a process, so every repetition reports the figures of the first: a later one would
  // measure a dictionary already loaded.
  static const auto [firstMs, openRssMb] = [] {
    const std::size_t before = residentKb();
    const auto start = std::chrono::steady_clock::now();
    Session first;
    first.suggest("batimant");
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::size_t opened = residentKb();
    return std::pair{ms, static_cast<double>(opened - std::min(opened, before)) / 1024.0};
  }();
  Session s;
  const Scores sc = measure(
      state, "engine", [&](const Typo& t) { return s.suggest(t.typedCp); }, [](const Typo& t) -> const std::string& { return t.meantCp; });
  state.counters["first_session_ms"] = firstMs;
  state.counters["rss_mb"] = static_cast<double>(residentKb()) / 1024.0;
  state.counters["open_rss_mb"] = openRssMb;
  if (hunspellScores.median > 0) {
    state.counters["vs_hunspell_median"] = sc.median / hunspellScores.median;
    state.counters["vs_hunspell_p95"] = sc.p95 / hunspellScores.p95;
  }
}

}  // namespace

// Hunspell first, so that the engine's figures can be set against its own.
BENCHMARK(Hunspell_Suggest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_Suggest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_FirstSuggestion)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

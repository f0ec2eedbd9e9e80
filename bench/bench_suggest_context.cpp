// Suggestions with the sentence: typing errors put into sentences of French prose (bench/data/
// fr_typo_sentences.tsv, made by scripts/make_typo_sentences.py from the Debian reference, which the
// engine's word and pair counts never read), each sentence checked through the block entries as a client
// does (SSCE_OpenBlock, SSCE_CheckBlock, SSCE_NextBlockWord) up to the misspelt word, then SSCE_Suggest for
// the word the check reported: the engine weighs its candidates against the words around it. Beside it,
// the same typos asked about alone (no block: the ranking without context) and Hunspell's own suggestions.
//
// Counters per program: median and 95th-percentile time per suggestion (ms), the share of typos whose
// first suggestion is the word meant (top1) and whose first three hold it (top3), over the whole set and
// over its two fixed parts, as in bench_suggest: a typo is held out when the FNV-1a hash (32 bits) of the
// word meant, lower-cased in Windows-1252, is odd; the ranking is tuned on the other part, and the
// held-out figures are the ones to quote. Engine_SuggestInSentence also counts the typos its check did
// not stop on (not_reported: never suggested for, counted as misses), gives its median as a share of
// Hunspell's (vs_hunspell_median; goal: at most 0.1); Engine_FirstSession the resident memory of the
// process's first session up to its first suggestion (first_session_rss_mb; goal: under 300 MB) and its
// time (first_session_ms).
// With BENCH_SUGGEST_MISSES set, each program lists its misses on standard error.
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
using mc14bench::suggestIn;
using mc14bench::toCp1252;

constexpr const char* kDict = "/usr/share/hunspell/fr";
const std::string kSentences = std::string(MC14_SOURCE_DIR) + "/bench/data/fr_typo_sentences.tsv";

struct Case {
  std::string sentence;  // Windows-1252, with the typo
  std::size_t offset = 0;
  std::string typed;  // UTF-8
  std::string meant;
  std::string typedCp;
  std::string meantCp;
  bool heldOut = false;
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> f;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) f.push_back(line.substr(from, tab - from));
  f.push_back(line.substr(from));
  return f;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> set = [] {
    std::vector<Case> out;
    std::ifstream in(kSentences);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const auto f = split(line);
      if (f.size() < 4) continue;
      Case c{toCp1252(f[0]), std::stoul(f[1]), f[2], f[3], toCp1252(f[2]), toCp1252(f[3]), false};
      c.heldOut = heldOutWord(c.meantCp);
      // Windows-1252 has a byte for each character of the sentence: the offset in characters is in bytes.
      if (!c.sentence.empty() && !c.typedCp.empty() && !c.meantCp.empty() && c.sentence.compare(c.offset, c.typedCp.size(), c.typedCp) == 0) {
        out.push_back(std::move(c));
      }
    }
    return out;
  }();
  return set;
}

bool haveFrench() { return std::filesystem::exists(std::string(kDict) + ".dic") && !cases().empty(); }

double hunspellMedian = 0;

struct Answer {
  std::vector<std::string> words;
  double ms = 0;
  bool asked = true;  // false: the check never stopped on the typo
};

// Runs `suggest` on every case; `meant` picks the spelling the answers compare with.
template <typename Suggest, typename Meant>
double measure(benchmark::State& state, const char* who, Suggest&& suggest, Meant&& meant) {
  const auto& set = cases();
  const bool listMisses = std::getenv("BENCH_SUGGEST_MISSES") != nullptr;
  std::vector<double> ms;
  struct Tally {
    std::size_t words = 0, top1 = 0, top3 = 0;
  };
  std::array<Tally, 2> parts{};  // tuning, held out
  std::size_t notReported = 0;
  for (auto _ : state) {
    ms.clear();
    parts = {};
    notReported = 0;
    for (const auto& c : set) {
      const Answer a = suggest(c);
      if (a.asked) ms.push_back(a.ms);
      if (!a.asked) ++notReported;
      const std::string& want = meant(c);
      const auto at = std::find(a.words.begin(), a.words.end(), want);
      Tally& p = parts[c.heldOut ? 1 : 0];
      ++p.words;
      if (at == a.words.begin() && !a.words.empty()) ++p.top1;
      if (at != a.words.end() && at - a.words.begin() < 3) ++p.top3;
      if (listMisses && (at != a.words.begin() || a.words.empty())) {
        std::cerr << who << (c.heldOut ? "\theld-out\t" : "\ttuning\t") << c.typed << '\t' << want << '\t';
        if (!a.asked) std::cerr << "(not reported)";
        for (std::size_t i = 0; i < std::min<std::size_t>(a.words.size(), 3); ++i) std::cerr << (i ? " | " : "") << a.words[i];
        std::cerr << '\t' << c.sentence << '\n';
      }
    }
  }
  const auto share = [](std::size_t k, std::size_t n) { return n == 0 ? 0.0 : static_cast<double>(k) / static_cast<double>(n); };
  const double median = percentile(ms, 0.5);
  state.counters["words"] = static_cast<double>(set.size());
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = percentile(ms, 0.95);
  state.counters["top1"] = share(parts[0].top1 + parts[1].top1, set.size());
  state.counters["top3"] = share(parts[0].top3 + parts[1].top3, set.size());
  state.counters["top1_tuning"] = share(parts[0].top1, parts[0].words);
  state.counters["top3_tuning"] = share(parts[0].top3, parts[0].words);
  state.counters["top1_heldout"] = share(parts[1].top1, parts[1].words);
  state.counters["top3_heldout"] = share(parts[1].top3, parts[1].words);
  state.counters["words_heldout"] = static_cast<double>(parts[1].words);
  state.counters["not_reported"] = static_cast<double>(notReported);
  return median;
}

template <typename Fn>
double timed(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Hunspell_Suggest(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  Hunspell h((std::string(kDict) + ".aff").c_str(), (std::string(kDict) + ".dic").c_str());
  hunspellMedian = measure(
      state, "Hunspell",
      [&](const Case& c) {
        Answer a;
        a.ms = timed([&] { a.words = h.suggest(c.typed); });
        return a;
      },
      [](const Case& c) -> const std::string& { return c.meant; });
}

class Session {
 public:
  Session() : id_(SSCE_OpenSession()) {
    if (id_ >= 0) SSCE_OpenLex(id_, (std::string(kDict) + ".dic").c_str(), 0);
  }
  ~Session() {
    if (id_ >= 0) SSCE_CloseSession(id_);
  }
  int16_t id() const { return id_; }

  // Checks the sentence up to the typo and asks for suggestions for the word the check stopped on.
  Answer inSentence(const Case& c) const {
    Answer a;
    a.asked = false;
    const int16_t blk = SSCE_OpenBlock(id_, c.sentence.c_str(), -1, 0, 1);
    if (blk < 0) return a;
    char word[SSCE_MAX_WORD_SZ];
    char repl[SSCE_MAX_WORD_SZ];
    for (;;) {
      const int16_t flags = SSCE_CheckBlock(id_, blk, 0, word, sizeof word, repl, sizeof repl);
      if (flags < 0 || (flags & SSCE_END_OF_BLOCK_RSLT) != 0) break;
      int32_t cur = 0;
      SSCE_GetBlockInfo(id_, blk, nullptr, nullptr, &cur, nullptr);
      if (static_cast<std::size_t>(cur) > c.offset) break;
      if (static_cast<std::size_t>(cur) == c.offset) {
        a.asked = true;
        a.ms = timed([&] { a.words = suggestIn(id_, word); });
        break;
      }
      if (SSCE_NextBlockWord(id_, blk) != 0) break;
    }
    SSCE_CloseBlock(id_, blk);
    return a;
  }

 private:
  int16_t id_;
};

// The process's first session up to its first suggestion in a sentence (the index cache warm): the memory
// the dictionary, the index and the counts take. Run first, before Hunspell's dictionary has grown the
// heap that the engine's would otherwise reuse unseen.
void Engine_FirstSession(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  static const std::pair<double, double> first = [] {
    const std::size_t before = residentKb();
    double ms = 0;
    ms = timed([] {
      Session s;
      s.inSentence(cases().front());
    });
    const std::size_t after = residentKb();
    return std::pair{ms, static_cast<double>(after - std::min(after, before)) / 1024.0};
  }();
  for (auto _ : state) benchmark::DoNotOptimize(first);
  state.counters["first_session_ms"] = first.first;
  state.counters["first_session_rss_mb"] = first.second;
}

void Engine_SuggestInSentence(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  Session s;
  const double median = measure(
      state, "engine", [&](const Case& c) { return s.inSentence(c); }, [](const Case& c) -> const std::string& { return c.meantCp; });
  state.counters["rss_mb"] = static_cast<double>(residentKb()) / 1024.0;
  if (hunspellMedian > 0) state.counters["vs_hunspell_median"] = median / hunspellMedian;
}

void Engine_SuggestAlone(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  Session s;
  const double median = measure(
      state, "engine alone",
      [&](const Case& c) {
        Answer a;
        a.ms = timed([&] { a.words = suggestIn(s.id(), c.typedCp); });
        return a;
      },
      [](const Case& c) -> const std::string& { return c.meantCp; });
  if (hunspellMedian > 0) state.counters["vs_hunspell_median"] = median / hunspellMedian;
}

}  // namespace

// The first session before anything else; Hunspell next, so that the engine's figures can be set against
// its own.
BENCHMARK(Engine_FirstSession)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Hunspell_Suggest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_SuggestInSentence)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_SuggestAlone)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

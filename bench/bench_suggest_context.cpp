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
// Hunspell's (vs_hunspell_median; goal: at most 0.1).
//
// The *_Families programs do the same on bench/data/fr_typo_families.tsv (scripts/make_typo_families.py):
// misspellings of people who do not know a spelling rather than slips of the finger, a hundred in each
// family (ending, double, silent, sound, accent, two-slips, first), with top1 and top3 for each family
// (top1_<family>, top3_<family>: held out; *_tuning_<family>: the tuning part).
//
// Engine_FirstSession runs each of its measures in a process of its own, so that nothing else has grown
// the heap: the peak resident memory of a process whose first session checks a sentence and asks for its
// first suggestion, the index cache warm (first_session_peak_mb; goal: at most 50 MB), beside a process
// that loads Hunspell's French dictionary and asks it once (hunspell_peak_mb), and the time of that first
// session (first_session_ms); and, in a process whose cache folder is empty, the time of the first
// suggestion of a session on the dictionary without its index (first_suggest_no_index_ms; goal: at most
// 1,000 ms on an idle machine).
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
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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
const std::string kFamilies = std::string(MC14_SOURCE_DIR) + "/bench/data/fr_typo_families.tsv";

struct Case {
  std::string sentence;  // Windows-1252, with the typo
  std::size_t offset = 0;
  std::string typed;  // UTF-8
  std::string meant;
  std::string typedCp;
  std::string meantCp;
  bool heldOut = false;
  std::string family;  // of the families' set; empty in the other
};

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> f;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) f.push_back(line.substr(from, tab - from));
  f.push_back(line.substr(from));
  return f;
}

// The sets' lines: sentence, offset, typo, word meant, and the kind of error (a family, when `families`).
std::vector<Case> readSet(const std::string& file, bool families) {
  std::vector<Case> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = split(line);
    if (f.size() < 4) continue;
    Case c{toCp1252(f[0]), std::stoul(f[1]), f[2], f[3], toCp1252(f[2]), toCp1252(f[3]), false, families && f.size() > 4 ? f[4] : ""};
    c.heldOut = heldOutWord(c.meantCp);
    // Windows-1252 has a byte for each character of the sentence: the offset in characters is in bytes.
    if (!c.sentence.empty() && !c.typedCp.empty() && !c.meantCp.empty() && c.sentence.compare(c.offset, c.typedCp.size(), c.typedCp) == 0) {
      out.push_back(std::move(c));
    }
  }
  return out;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> set = readSet(kSentences, false);
  return set;
}

const std::vector<Case>& familyCases() {
  static const std::vector<Case> set = readSet(kFamilies, true);
  return set;
}

bool haveFrench() { return std::filesystem::exists(std::string(kDict) + ".dic") && !cases().empty() && !familyCases().empty(); }

double hunspellMedian = 0;
double hunspellFamiliesMedian = 0;

struct Answer {
  std::vector<std::string> words;
  double ms = 0;
  bool asked = true;  // false: the check never stopped on the typo
};

// Runs `suggest` on every case; `meant` picks the spelling the answers compare with.
template <typename Suggest, typename Meant>
double measure(benchmark::State& state, const char* who, Suggest&& suggest, Meant&& meant, const std::vector<Case>& set = cases()) {
  const bool listMisses = std::getenv("BENCH_SUGGEST_MISSES") != nullptr;
  std::vector<double> ms;
  struct Tally {
    std::size_t words = 0, top1 = 0, top3 = 0;
  };
  std::array<Tally, 2> parts{};  // tuning, held out
  std::map<std::string, std::array<Tally, 2>> families;
  std::size_t notReported = 0;
  for (auto _ : state) {
    ms.clear();
    parts = {};
    families.clear();
    notReported = 0;
    for (const auto& c : set) {
      const Answer a = suggest(c);
      if (a.asked) ms.push_back(a.ms);
      if (!a.asked) ++notReported;
      const std::string& want = meant(c);
      const auto at = std::find(a.words.begin(), a.words.end(), want);
      for (Tally* p : {&parts[c.heldOut ? 1 : 0], c.family.empty() ? nullptr : &families[c.family][c.heldOut ? 1 : 0]}) {
        if (p == nullptr) continue;
        ++p->words;
        if (at == a.words.begin() && !a.words.empty()) ++p->top1;
        if (at != a.words.end() && at - a.words.begin() < 3) ++p->top3;
      }
      if (listMisses && (at != a.words.begin() || a.words.empty())) {
        std::cerr << who << (c.heldOut ? "\theld-out\t" : "\ttuning\t") << c.family << (c.family.empty() ? "" : "\t") << c.typed << '\t' << want << '\t';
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
  for (const auto& [family, t] : families) {
    state.counters["top1_" + family] = share(t[1].top1, t[1].words);
    state.counters["top3_" + family] = share(t[1].top3, t[1].words);
    state.counters["top1_tuning_" + family] = share(t[0].top1, t[0].words);
    state.counters["top3_tuning_" + family] = share(t[0].top3, t[0].words);
  }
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

void Hunspell_Families(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  Hunspell h((std::string(kDict) + ".aff").c_str(), (std::string(kDict) + ".dic").c_str());
  hunspellFamiliesMedian = measure(
      state, "Hunspell families",
      [&](const Case& c) {
        Answer a;
        a.ms = timed([&] { a.words = h.suggest(c.typed); });
        return a;
      },
      [](const Case& c) -> const std::string& { return c.meant; }, familyCases());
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

// Runs `fn` in a child process and hands back the number it writes (or -1 when the child fails).
template <typename Fn>
double inChild(Fn&& fn) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    close(fds[0]);
    const double v = fn();
    const ssize_t n = write(fds[1], &v, sizeof v);
    _exit(n == static_cast<ssize_t>(sizeof v) ? 0 : 1);  // no exit handlers: a background build just stops
  }
  close(fds[1]);
  double v = -1;
  if (read(fds[0], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) v = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return v;
}

// The process's peak resident memory in MB.
double peakMb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    std::size_t kb = 0;
    if (key == "VmHWM:" && in >> kb) return static_cast<double>(kb) / 1024.0;
    in.ignore(1 << 12, '\n');
  }
  return -1;
}

// Each measure in a process of its own (fork): the first session's peak memory up to its first
// suggestion in a sentence (the index cache warm: made first in a process of its own), Hunspell's beside
// it, the first session's time, and the first suggestion on the dictionary without its index (an empty
// cache folder).
void Engine_FirstSession(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  const Case& c = cases().front();
  inChild([&] {
    Session s;
    return suggestIn(s.id(), c.typedCp).empty() ? 0.0 : 1.0;
  });
  const double ms = inChild([&] { return timed([&] { Session().inSentence(c); }); });
  const double peak = inChild([&] {
    Session().inSentence(c);
    return peakMb();
  });
  const double hunspellPeak = inChild([&] {
    Hunspell h((std::string(kDict) + ".aff").c_str(), (std::string(kDict) + ".dic").c_str());
    benchmark::DoNotOptimize(h.suggest(c.typed));
    return peakMb();
  });
  // The first suggestion without an index: a fresh cache folder, the session opened, then timed.
  const std::string cache = std::filesystem::temp_directory_path() / ("mc14-bench-cache-" + std::to_string(getpid()));
  std::filesystem::remove_all(cache);
  const double noIndex = inChild([&] {
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    Session s;
    return timed([&] { benchmark::DoNotOptimize(suggestIn(s.id(), c.typedCp)); });
  });
  std::filesystem::remove_all(cache);
  for (auto _ : state) benchmark::DoNotOptimize(peak);
  state.counters["first_session_ms"] = ms;
  state.counters["first_session_peak_mb"] = peak;
  state.counters["hunspell_peak_mb"] = hunspellPeak;
  state.counters["first_suggest_no_index_ms"] = noIndex;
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

void Engine_FamiliesInSentence(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  Session s;
  const double median = measure(
      state, "engine families", [&](const Case& c) { return s.inSentence(c); }, [](const Case& c) -> const std::string& { return c.meantCp; },
      familyCases());
  if (hunspellFamiliesMedian > 0) state.counters["vs_hunspell_median"] = median / hunspellFamiliesMedian;
}

// Each typo asked of the engine alone, without its sentence, beside Hunspell's median on the same set.
void measureAlone(benchmark::State& state, const char* who, const std::vector<Case>& set, double hunspell) {
  Session s;
  const double median = measure(
      state, who,
      [&](const Case& c) {
        Answer a;
        a.ms = timed([&] { a.words = suggestIn(s.id(), c.typedCp); });
        return a;
      },
      [](const Case& c) -> const std::string& { return c.meantCp; }, set);
  if (hunspell > 0) state.counters["vs_hunspell_median"] = median / hunspell;
}

void Engine_FamiliesAlone(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  measureAlone(state, "engine families alone", familyCases(), hunspellFamiliesMedian);
}

void Engine_SuggestAlone(benchmark::State& state) {
  if (!haveFrench()) {
    state.SkipWithError("hunspell-fr or the sentences are missing");
    return;
  }
  measureAlone(state, "engine alone", cases(), hunspellMedian);
}

}  // namespace

// The first session before anything else; Hunspell next, so that the engine's figures can be set against
// its own.
BENCHMARK(Engine_FirstSession)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Hunspell_Suggest)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_SuggestInSentence)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_SuggestAlone)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Hunspell_Families)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_FamiliesInSentence)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(Engine_FamiliesAlone)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

// `mc14 spell -l` beside `hunspell -l` on the same French text (9,000 lines, about one word in twenty
// misspelt), both as whole processes: dictionary loading included, as a user meets them. The goal is
// the same order of time (see the vs_hunspell counter of the mc14 run: its time over Hunspell's).
// Without the French dictionary or the hunspell program the benchmarks are skipped.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kDict = "/usr/share/hunspell/fr";
constexpr int kLines = 9000;
constexpr int kWordsPerLine = 12;

// Words of the dictionary file itself, some with two letters added so that they are misspelt.
std::string textFile() {
  static const std::string path = [] {
    std::ifstream dic(std::string(kDict) + ".dic");
    std::vector<std::string> words;
    std::string line;
    std::getline(dic, line);  // the count
    while (std::getline(dic, line)) {
      const std::string w = line.substr(0, line.find('/'));
      if (!w.empty() && w.find_first_of("0123456789") == std::string::npos) words.push_back(w);
    }
    if (words.empty()) return std::string();
    std::mt19937 rng(42);
    const std::string p = (fs::temp_directory_path() / "bench_spell_cli.txt").string();
    std::ofstream out(p);
    for (int l = 0; l < kLines; ++l) {
      for (int k = 0; k < kWordsPerLine; ++k) {
        out << (k ? " " : "") << words[rng() % words.size()];
        if (rng() % 20 == 0) out << "zq";
      }
      out << "\n";
    }
    return p;
  }();
  return path;
}

std::string mc14() { return (fs::read_symlink("/proc/self/exe").parent_path() / "mc14").string(); }

double hunspellSeconds = 0;

double timeCommand(benchmark::State& state, const std::string& cmd) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(cmd.c_str());
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(secs);
    total += secs;
    if (rc == -1 || !WIFEXITED(rc) || WEXITSTATUS(rc) > 1) state.SkipWithError(("failed: " + cmd).c_str());
  }
  return total / static_cast<double>(state.iterations());
}

void Hunspell_List(benchmark::State& state) {
  if (textFile().empty() || std::system("command -v hunspell >/dev/null") != 0) {
    state.SkipWithError("hunspell or its French dictionary is not installed");
    return;
  }
  hunspellSeconds = timeCommand(state, std::string("hunspell -l -d ") + kDict + " " + textFile() + " >/dev/null");
}

void Mc14Spell_List(benchmark::State& state) {
  if (textFile().empty()) {
    state.SkipWithError("the French dictionary is not installed");
    return;
  }
  const double secs = timeCommand(state, mc14() + " spell -l --dict " + kDict + " " + textFile() + " >/dev/null");
  if (hunspellSeconds > 0) state.counters["vs_hunspell"] = secs / hunspellSeconds;
}

BENCHMARK(Hunspell_List)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Mc14Spell_List)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

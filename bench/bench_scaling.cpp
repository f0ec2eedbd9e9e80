// Growth with the input, at N and 4N: work that must stay linear (or N log N) however the text is built.
//  - the merge's check for an attribute given twice, on one element with N attributes;
//  - Token with a separator that nearly matches everywhere ("aaa...ab" searched in "aaaa..."), where a
//    search that restarts after each partial match costs N times the separator's length.
// Each pair reports its time per input character; Complexity() prints the fitted order. A quadratic
// path shows as 4 times the time per character at 4N.
#include <benchmark/benchmark.h>

#include <string>

#include <morielcommuns14/DocFich.h>
#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/text.h>

namespace {

using namespace MorielCommuns14;

String manyAttributes(int64_t n) {
  std::string s = "<documents><donnees><f";
  for (int64_t i = 0; i < n; ++i) s += " attribut" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return fromUtf8(s + "/></donnees></documents>");
}

void BM_MergeManyAttributes(benchmark::State& state) {
  const String origin = manyAttributes(state.range(0));
  const String empty = u"<documents><donnees></donnees></documents>";
  const DocFich docFich;
  for (auto _ : state) {
    String dest = empty;
    docFich.FusionneDocExt(origin, dest, u"1", u"C1", u"Devis");
    benchmark::DoNotOptimize(dest.data());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MergeManyAttributes)->Arg(5000)->Arg(20000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_TokenNearMissSeparator(benchmark::State& state) {
  const String text(static_cast<size_t>(state.range(0)), u'a');
  const String separator = String(256, u'a') + u"b";
  const eTarifTools tools;
  for (auto _ : state) {
    String tmp = text;
    benchmark::DoNotOptimize(tools.Token(tmp, separator));
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TokenNearMissSeparator)->Arg(100000)->Arg(400000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

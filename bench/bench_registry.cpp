// The document-type registry: a build for each range, and the two lookups, each beside its floor.
//
// Floors: a build against creating the same number of empty descriptors and adding them to a
// collection under their keys (what remains is filling the fields and composing the templates); the
// lookup by type against a bare std::unordered_map from key to descriptor; the lookup by type code
// against a bare std::unordered_map from each code to its descriptor, and, for reference, against a
// plain loop comparing the same strings over a vector of descriptors.
#include <benchmark/benchmark.h>

#include <morielcommuns14/morielcommuns14.h>

#include <string>
#include <unordered_map>
#include <vector>

using namespace MorielCommuns14;

namespace {

String key(int32_t typeDoc) {
  std::string n = std::to_string(typeDoc);
  return u"X" + String(n.begin(), n.end());
}

void BM_InitSuivantGamme(benchmark::State& state) {
  const bool orvane = state.range(0) != 0;
  VelaMorieliment reg;
  for (auto _ : state) {
    reg.InitSuivantGamme(orvane);
    benchmark::DoNotOptimize(reg.G_ColDocument().get());
  }
  state.SetLabel(orvane ? "Orvane, 17 descriptors" : "base, 8 descriptors");
}
BENCHMARK(BM_InitSuivantGamme)->Arg(1)->Arg(0);

void BM_Floor_EmptyDescriptorsIntoCollection(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    auto col = std::make_shared<Collection>();
    for (int32_t t = 1; t <= count; ++t) {
      auto doc = std::make_shared<StructDoc>();
      doc->TypeDoc(t);
      col->Add(Variant(doc), Variant(key(t)));
    }
    benchmark::DoNotOptimize(col.get());
  }
}
BENCHMARK(BM_Floor_EmptyDescriptorsIntoCollection)->Arg(17)->Arg(8);

void BM_G_Document(benchmark::State& state) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  int32_t t = 0;
  for (auto _ : state) {
    t = t % 17 + 1;
    benchmark::DoNotOptimize(reg.G_Document(t).get());
  }
}
BENCHMARK(BM_G_Document);

void BM_Floor_UnorderedMapLookup(benchmark::State& state) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  std::unordered_map<String, std::shared_ptr<StructDoc>> map;
  for (int32_t t = 1; t <= 17; ++t) map.emplace(key(t), reg.G_Document(t));
  int32_t t = 0;
  for (auto _ : state) {
    t = t % 17 + 1;
    benchmark::DoNotOptimize(map.find(key(t))->second.get());
  }
}
BENCHMARK(BM_Floor_UnorderedMapLookup);

// A hit late in the collection ("AVOIRFOU" is the credit-note code of the 9th descriptor) and a
// miss that walks all 17.
const char16_t* const kCodes[] = {u"AVOIRFOU", u"NONE"};

void BM_G_DocumentByTypeEXE(benchmark::State& state) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  const String code = kCodes[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(reg.G_DocumentByTypeEXE(code).get());
  state.SetLabel(toUtf8(code));
}
BENCHMARK(BM_G_DocumentByTypeEXE)->Arg(0)->Arg(1);

void BM_Floor_CodeMapLookup(benchmark::State& state) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  std::unordered_map<String, std::shared_ptr<StructDoc>> map;
  for (const Variant& item : reg.G_ColDocument()->items()) {
    auto doc = std::static_pointer_cast<StructDoc>(item.object());
    map.emplace(doc->TypeDocPCEXE(), doc);  // the first descriptor with a code keeps it
    map.emplace(doc->TypeDocPCAvoirEXE(), doc);
  }
  const String code = kCodes[state.range(0)];
  for (auto _ : state) {
    // The lookup hands out its own reference to the descriptor, as G_DocumentByTypeEXE does.
    const auto it = map.find(code);
    std::shared_ptr<StructDoc> doc = it == map.end() ? nullptr : it->second;
    benchmark::DoNotOptimize(doc.get());
  }
  state.SetLabel(toUtf8(code));
}
BENCHMARK(BM_Floor_CodeMapLookup)->Arg(0)->Arg(1);

void BM_Floor_LinearScanOverVector(benchmark::State& state) {
  VelaMorieliment reg;
  reg.InitSuivantGamme(true);
  std::vector<std::shared_ptr<StructDoc>> docs;
  for (const Variant& item : reg.G_ColDocument()->items())
    docs.push_back(std::static_pointer_cast<StructDoc>(item.object()));
  const String code = kCodes[state.range(0)];
  for (auto _ : state) {
    StructDoc* found = nullptr;
    for (const auto& d : docs) {
      if (d->TypeDocPCEXE() == code || d->TypeDocPCAvoirEXE() == code) {
        found = d.get();
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(toUtf8(code));
}
BENCHMARK(BM_Floor_LinearScanOverVector)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

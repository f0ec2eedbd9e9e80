// Late binding against what a client would otherwise write.
//
// A late-bound Get of an Integer (MD5.S11) and of a String (MORIEL.PC_RacineDbStandard), by dispatch
// identifier and by name, each beside the direct typed read (the floor) and beside a lookup of the same
// value in a std::unordered_map<std::u16string, Variant> (the home-made alternative to a dispatch table).
// Text-to-Double coercion beside strtod on the same text.
#include <benchmark/benchmark.h>

#include <morielcommuns14/MD5.h>
#include <morielcommuns14/MORIEL.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/text.h>
#include <morielcommuns14/variant.h>

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

using namespace MorielCommuns14;

namespace {

template <class C>
void getByDispid(benchmark::State& state, std::u16string_view name) {
  auto obj = std::make_shared<C>();
  const int32_t id = obj->GetIDsOfNames(name);
  std::vector<Variant> none;
  for (auto _ : state) {
    Variant v = obj->Invoke(id, InvokeKind::Get, none);
    benchmark::DoNotOptimize(v);
  }
}

template <class C>
void getByName(benchmark::State& state, std::u16string_view name) {
  auto obj = std::make_shared<C>();
  std::vector<Variant> none;
  for (auto _ : state) {
    Variant v = obj->Invoke(obj->GetIDsOfNames(name), InvokeKind::Get, none);
    benchmark::DoNotOptimize(v);
  }
}

// The map holds every member of the class, as a home-made property bag would.
template <class C>
void getFromMap(benchmark::State& state, std::u16string_view name) {
  auto obj = std::make_shared<C>();
  std::unordered_map<std::u16string, Variant> bag;
  std::vector<Variant> none;
  for (const auto& f : *obj->classInfo().members)
    if (f.kind == InvokeKind::Get)
      bag.emplace(fromUtf8(f.name), obj->Invoke(f.dispid, InvokeKind::Get, none));
  const std::u16string key(name);
  for (auto _ : state) {
    Variant v = bag.find(key)->second;
    benchmark::DoNotOptimize(v);
  }
}

void BM_Integer_Direct(benchmark::State& state) {
  auto obj = std::make_shared<MD5>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(obj.get());
    int16_t v = obj->S11;
    benchmark::DoNotOptimize(v);
  }
}
void BM_Integer_ByDispid(benchmark::State& state) { getByDispid<MD5>(state, u"S11"); }
void BM_Integer_ByName(benchmark::State& state) { getByName<MD5>(state, u"s11"); }
void BM_Integer_UnorderedMap(benchmark::State& state) { getFromMap<MD5>(state, u"S11"); }
BENCHMARK(BM_Integer_Direct);
BENCHMARK(BM_Integer_ByDispid);
BENCHMARK(BM_Integer_ByName);
BENCHMARK(BM_Integer_UnorderedMap);

void BM_String_Direct(benchmark::State& state) {
  auto obj = std::make_shared<MORIEL>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(obj.get());
    String v = obj->PC_RacineDbStandard;  // a Get hands out a copy, as the late-bound one does
    benchmark::DoNotOptimize(v);
  }
}
void BM_String_ByDispid(benchmark::State& state) { getByDispid<MORIEL>(state, u"PC_RacineDbStandard"); }
void BM_String_ByName(benchmark::State& state) { getByName<MORIEL>(state, u"pc_racinedbstandard"); }
void BM_String_UnorderedMap(benchmark::State& state) { getFromMap<MORIEL>(state, u"PC_RacineDbStandard"); }
BENCHMARK(BM_String_Direct);
BENCHMARK(BM_String_ByDispid);
BENCHMARK(BM_String_ByName);
BENCHMARK(BM_String_UnorderedMap);

const std::vector<std::string> kNumbers = {"12.5", "-0.000125", "3.14159265358979", "1e10", "42", "98765.4321"};

void BM_TextToDouble_Coerce(benchmark::State& state) {
  ScopedUserLocale dot(UserLocale{u'.', u','});
  std::vector<Variant> texts;
  for (const auto& n : kNumbers) texts.push_back(Variant(fromUtf8(n)));
  for (auto _ : state)
    for (const auto& t : texts) {
      Variant d = coerce(t, VarType::Double);
      benchmark::DoNotOptimize(d);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
void BM_TextToDouble_Strtod(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& n : kNumbers) {
      double d = std::strtod(n.c_str(), nullptr);
      benchmark::DoNotOptimize(d);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kNumbers.size()));
}
BENCHMARK(BM_TextToDouble_Coerce);
BENCHMARK(BM_TextToDouble_Strtod);

}  // namespace

BENCHMARK_MAIN();

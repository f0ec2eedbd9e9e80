// The e-tariff text work, each beside its floor or peer in the same run:
//  - GetDataArray on a 10 MB text beside a bare memchr split of the same bytes (pieces as views, and
//    pieces copied out, since GetDataArray hands out strings of its own);
//  - URLEncode on 30,000 characters beside libcurl's curl_easy_escape of the same Windows-1252 bytes;
//  - the request text of an order of 32,767 rows beside a bare join of the same records;
//  - the reading of an answer of 32,767 row lines beside a bare split of the same text into lines and fields.
// The Ratio_* entries time both sides alternately and report lib_over_peer (the library's time over its
// peer's). Goals: at most 3 for the order texts, at most 1 for URLEncode against libcurl.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <array>
#include <ctime>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <morielcommuns14/clsETarifOrder.h>
#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/locale.h>
#include <morielcommuns14/text.h>

namespace {

using namespace MorielCommuns14;

constexpr size_t kSplitBytes = 10u << 20;
constexpr size_t kUrlChars = 30000;
constexpr int kRows = 32767;

const UserLocale kComma{u',', u' '};

// ---- GetDataArray ------------------------------------------------------------------------------

// About 10 MB of answer-like lines ended by CR LF, all ASCII so that one byte is one character.
const std::string& splitTextNarrow() {
  static const std::string s = [] {
    std::string t;
    t.reserve(kSplitBytes + 128);
    for (int i = 0; t.size() < kSplitBytes; ++i) {
      t += "L" + std::to_string(i) + "|" + std::to_string(i % 32768) + "|SCHN|SCHNEIDER|A9F7" + std::to_string(i % 9973) +
           "|3|41,20||2024|en stock\r\n";
    }
    return t;
  }();
  return s;
}

const String& splitText() {
  static const String s = fromNarrow(splitTextNarrow());
  return s;
}

// The floor: memchr on the narrow bytes for CR, then a look at the next byte.
template <class Piece>
void memchrSplit(std::string_view text, Piece&& piece) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* start = p;
  while (p < end) {
    const void* hit = std::memchr(p, '\r', static_cast<size_t>(end - p));
    if (!hit) break;
    const char* cr = static_cast<const char*>(hit);
    if (cr + 1 < end && cr[1] == '\n') {
      piece(std::string_view(start, static_cast<size_t>(cr - start)));
      start = cr + 2;
      p = start;
    } else {
      p = cr + 1;
    }
  }
  piece(std::string_view(start, static_cast<size_t>(end - start)));
}

void BM_GetDataArray_10MB(benchmark::State& state) {
  const String& text = splitText();
  eTarifTools tools;
  for (auto _ : state) {
    Array a = tools.GetDataArray(text);
    benchmark::DoNotOptimize(a.ubound());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * splitTextNarrow().size()));
}

void BM_MemchrSplit_Views_10MB(benchmark::State& state) {
  const std::string& text = splitTextNarrow();
  for (auto _ : state) {
    std::vector<std::string_view> pieces;
    memchrSplit(text, [&](std::string_view p) { pieces.push_back(p); });
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_MemchrSplit_Copies_10MB(benchmark::State& state) {
  const std::string& text = splitTextNarrow();
  for (auto _ : state) {
    std::vector<std::string> pieces;
    memchrSplit(text, [&](std::string_view p) { pieces.emplace_back(p); });
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// ---- URLEncode ---------------------------------------------------------------------------------

// 30,000 characters of French text: letters, blanks, punctuation, accented letters, the euro sign.
const String& urlText() {
  static const String s = [] {
    const std::u16string_view words[] = {u"chantier", u"élément", u"câble", u"rue", u"n°12", u"prix:", u"41,20",
                                         u"€",        u"Légrand", u"A9F74210", u"&", u"(x)", u"à", u"déjà-vu"};
    std::mt19937 rng(7);
    String t;
    while (t.size() < kUrlChars) {
      t += words[rng() % std::size(words)];
      t += u' ';
    }
    t.resize(kUrlChars);
    return t;
  }();
  return s;
}

struct Curl {
  CURL* handle = curl_easy_init();
  ~Curl() { curl_easy_cleanup(handle); }
};

void BM_URLEncode_30000(benchmark::State& state) {
  const String& text = urlText();
  eTarifTools tools;
  for (auto _ : state) {
    String out = tools.URLEncode(text);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_CurlEscape_30000(benchmark::State& state) {
  const std::string bytes = toNarrow(urlText());
  Curl curl;
  for (auto _ : state) {
    char* out = curl_easy_escape(curl.handle, bytes.data(), static_cast<int>(bytes.size()));
    benchmark::DoNotOptimize(out);
    curl_free(out);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// ---- order request text -----------------------------------------------------------------------

struct RowData {
  int16_t row;
  String maker, tarif, elem;
  double qty;
};

const std::vector<RowData>& rowData() {
  static const std::vector<RowData> rows = [] {
    std::vector<RowData> r;
    const double quantities[] = {1, 2.5, 12, 0.75, 100, 3.125};
    for (int i = 0; i < kRows; ++i)
      r.push_back({static_cast<int16_t>(i + 1), u"M" + fromNarrow(std::to_string(i % 97)), u"T2024",
                   u"A9F" + fromNarrow(std::to_string(i)), quantities[i % 6]});
    return r;
  }();
  return rows;
}

std::shared_ptr<clsETarifOrder> bigOrder() {
  auto o = make<clsETarifOrder>();
  o->psCode(u"CMD-0042");
  o->psRetailorCode(u"DISTRIB-7");
  o->psCustomerName(u"Chantier Dupont");
  o->SetDelivery(u"12 rue Haute", u"", u"75001", u"Paris");
  for (const auto& r : rowData()) o->AddRow(r.row, r.maker, r.tarif, r.elem, r.qty);
  return o;
}

// The pieces of the same request text, every number already written: what a join alone costs.
std::vector<String> requestPieces() {
  ScopedUserLocale loc(kComma);
  std::vector<String> p = {u"CMD-0042", u"|", u"DISTRIB-7", u"|", u"Chantier Dupont", u"|", u"12 rue Haute",
                           u"|",        u"",  u"|",         u"75001", u"|", u"Paris", u"|", u"FRANCE", u"!"};
  for (const auto& r : rowData()) {
    for (const String& s : {fromNarrow(std::to_string(r.row)), String(u"|"), r.maker, String(u"|"), r.tarif,
                            String(u"|"), r.elem, String(u"|"), formatDouble(r.qty), String(u"!")})
      p.push_back(s);
  }
  return p;
}

String bareJoin(const std::vector<String>& pieces) {
  size_t size = 0;
  for (const auto& p : pieces) size += p.size();
  String out;
  out.reserve(size);
  for (const auto& p : pieces) out += p;
  return out;
}

void BM_OrderRequest_32767Rows(benchmark::State& state) {
  ScopedUserLocale loc(kComma);
  const auto order = bigOrder();
  for (auto _ : state) {
    String text = order->psParamRequery();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void BM_BareJoin_32767Rows(benchmark::State& state) {
  const auto pieces = requestPieces();
  for (auto _ : state) {
    String text = bareJoin(pieces);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// ---- order answer text ------------------------------------------------------------------------

const String& answerText() {
  static const String s = [] {
    ScopedUserLocale loc(kComma);
    String t = u"OK\r\nCMD-0042|DISTRIB-7|Chantier Dupont|12 rue Haute||75001|Paris|FRANCE||VAL-88121|Livraison "
               u"mardi||avant 10 h";
    for (const auto& r : rowData()) {
      t += u"\r\n";
      t += u"L|" + fromNarrow(std::to_string(r.row)) + u"|" + r.maker + u"|MAKER" + r.maker + u"|" + r.elem + u"|" +
           formatDouble(r.qty) + u"|41,20||" + r.tarif + u"|en stock";
    }
    return t;
  }();
  return s;
}

// The floor: the same text cut into lines at CR LF and each row line into its fields, every field copied
// out into a string of its own (the rows keep their fields as strings too).
size_t bareSplit(std::u16string_view text) {
  std::vector<std::array<String, 10>> rows;
  size_t start = 0, line = 0;
  for (;;) {
    const size_t end = text.find(u"\r\n", start);
    const std::u16string_view l = text.substr(start, end == text.npos ? text.npos : end - start);
    if (line++ >= 2) {
      auto& fields = rows.emplace_back();
      size_t f = 0, from = 0;
      for (; f < fields.size(); ++f) {
        const size_t bar = l.find(u'|', from);
        fields[f] = l.substr(from, bar == l.npos ? l.npos : bar - from);
        if (bar == l.npos) break;
        from = bar + 1;
      }
    }
    if (end == text.npos) break;
    start = end + 2;
  }
  return rows.size();
}

void BM_OrderAnswer_32767Rows(benchmark::State& state) {
  ScopedUserLocale loc(kComma);
  const String& text = answerText();
  for (auto _ : state) {
    auto order = make<clsETarifOrder>();
    order->psParamRequery(text);
    benchmark::DoNotOptimize(order->Rows()->Count());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void BM_BareSplit_32767Rows(benchmark::State& state) {
  const String& text = answerText();
  for (auto _ : state) benchmark::DoNotOptimize(bareSplit(text));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

// ---- ratios, both sides timed in the same iterations -------------------------------------------

// Processor time of this thread: the machine may be busy with other work, which wall time would count.
double seconds(const std::function<void()>& f) {
  auto now = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  };
  const double t0 = now();
  f();
  return now() - t0;
}

void ratio(benchmark::State& state, const std::function<void()>& lib, const std::function<void()>& peer) {
  lib();  // warm both sides up
  peer();
  double tl = 0, tp = 0;
  for (auto _ : state) {
    tl += seconds(lib);
    tp += seconds(peer);
  }
  state.counters["lib_over_peer"] = tl / tp;
}

void Ratio_GetDataArray_vs_MemchrCopies(benchmark::State& state) {
  eTarifTools tools;
  ratio(
      state, [&] { benchmark::DoNotOptimize(tools.GetDataArray(splitText()).ubound()); },
      [&] {
        std::vector<std::string> pieces;
        memchrSplit(splitTextNarrow(), [&](std::string_view p) { pieces.emplace_back(p); });
        benchmark::DoNotOptimize(pieces.data());
      });
}

void Ratio_URLEncode_vs_Curl(benchmark::State& state) {
  eTarifTools tools;
  const std::string bytes = toNarrow(urlText());
  Curl curl;
  // One call is a few microseconds: time a hundred at a time.
  ratio(
      state,
      [&] {
        for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(tools.URLEncode(urlText()).data());
      },
      [&] {
        for (int i = 0; i < 100; ++i) {
          char* out = curl_easy_escape(curl.handle, bytes.data(), static_cast<int>(bytes.size()));
          benchmark::DoNotOptimize(out);
          curl_free(out);
        }
      });
}

void Ratio_OrderRequest_vs_BareJoin(benchmark::State& state) {
  ScopedUserLocale loc(kComma);
  const auto order = bigOrder();
  const auto pieces = requestPieces();
  ratio(
      state, [&] { benchmark::DoNotOptimize(order->psParamRequery().data()); },
      [&] { benchmark::DoNotOptimize(bareJoin(pieces).data()); });
}

void Ratio_OrderAnswer_vs_BareSplit(benchmark::State& state) {
  ScopedUserLocale loc(kComma);
  const String& text = answerText();
  ratio(
      state,
      [&] {
        auto order = make<clsETarifOrder>();
        order->psParamRequery(text);
        benchmark::DoNotOptimize(order->Rows()->Count());
      },
      [&] { benchmark::DoNotOptimize(bareSplit(text)); });
}

}  // namespace

BENCHMARK(BM_GetDataArray_10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrSplit_Views_10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrSplit_Copies_10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio_GetDataArray_vs_MemchrCopies)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_URLEncode_30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurlEscape_30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio_URLEncode_vs_Curl)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OrderRequest_32767Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJoin_32767Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio_OrderRequest_vs_BareJoin)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_OrderAnswer_32767Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSplit_32767Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(Ratio_OrderAnswer_vs_BareSplit)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();

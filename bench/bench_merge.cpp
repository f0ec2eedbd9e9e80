// The external-document merge of a 1 MB origin into a 1 MB destination, beside its floor: pugixml
// parsing the same two documents as UTF-8, its own encoding, and printing them back, with no merge. The
// merge is meant to stay within 1.5 times the floor although it reads and writes UTF-16. pugixml doing
// the same from and to UTF-16 is measured too, as a peer. Compare CPU times: on a busy machine the wall
// clock mostly measures the neighbours.
//
// Both sides run on a warm heap (main sets glibc's thresholds). Each handles several megabytes a call,
// which glibc's defaults give back to the system when freed, so that each call faults fresh pages in:
// measured alone under the defaults, the merge and the floor both take several times their warm cost
// (the merge a little less than the floor), and run in one process the side that runs second inherits
// the first one's grown heap. Either way the allocator's history, not the parsing and printing, decides.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <string>

#include <pugixml.hpp>

#include <morielcommuns14/DocFich.h>
#include <morielcommuns14/text.h>

namespace {

using namespace MorielCommuns14;

constexpr size_t kTextBytes = 1 << 20;

// A list of about kTextBytes: files with attributes and text, grouped in folders, with comments.
std::string makeList(const std::string& tag) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><documents><donnees>";
  for (int folder = 0; s.size() < kTextBytes; ++folder) {
    s += "<dossier name=\"" + tag + " n\u00b0" + std::to_string(folder) + "\">";
    for (int i = 0; i < 8; ++i) {
      s += "<fichier chemin=\"C:\\Pi\u00e8ces\\" + tag + "\\" + std::to_string(folder) + "_" + std::to_string(i) +
           ".pdf\" taille=\"" + std::to_string(1000 + i * 37) + "\" type=\"application/pdf\">Relev\u00e9 &amp; plan " +
           std::to_string(i) + "</fichier>";
    }
    s += "<!-- class\u00e9 --><OrigineTrf Type=\"1\" Code=\"" + tag + std::to_string(folder) + "\"/></dossier>";
  }
  return s + "</donnees></documents>";
}

const std::string& originText() {
  static const std::string s = makeList("Origine");
  return s;
}
const std::string& destText() {
  static const std::string s = makeList("Destination");
  return s;
}

void BM_FusionneDocExt(benchmark::State& state) {
  const String origin = fromUtf8(originText());
  const String dest = fromUtf8(destText());
  const DocFich docFich;
  size_t out = 0;
  String d;
  for (auto _ : state) {
    // The caller's copy of its text is no part of the merge.
    state.PauseTiming();
    d = dest;
    state.ResumeTiming();
    docFich.FusionneDocExt(origin, d, u"1", u"D0012", u"Devis");
    out = d.size();
    benchmark::DoNotOptimize(d.data());
  }
  if (out <= dest.size()) state.SkipWithError("the merge did not take place");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (originText().size() + destText().size())));
}

template <class Text>
struct TextWriter final : pugi::xml_writer {
  Text out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const typename Text::value_type*>(data), size / sizeof(typename Text::value_type));
  }
};

// pugixml parsing the two texts and printing them back, nothing else.
template <class Text>
void parseAndPrint(benchmark::State& state, const Text& origin, const Text& dest, pugi::xml_encoding encoding) {
  constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
  constexpr size_t unit = sizeof(typename Text::value_type);
  size_t out = 0;
  for (auto _ : state) {
    TextWriter<Text> w;
    w.out.reserve(origin.size() + dest.size());
    for (const Text* text : {&origin, &dest}) {
      pugi::xml_document doc;
      doc.load_buffer(text->data(), text->size() * unit, options, encoding);
      doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, encoding);
    }
    out = w.out.size();
    benchmark::DoNotOptimize(w.out.data());
  }
  if (out < (origin.size() + dest.size()) * 9 / 10) state.SkipWithError("the texts did not parse");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (originText().size() + destText().size())));
}

// The peer: the very Strings that the merge receives, parsed and printed back as UTF-16 by pugixml.
void BM_PugixmlParseAndPrintUtf16(benchmark::State& state) {
  parseAndPrint(state, fromUtf8(originText()), fromUtf8(destText()), pugi::encoding_utf16);
}

// The floor: the same documents held as UTF-8, pugixml's own encoding, with no conversion at all.
void BM_PugixmlParseAndPrintUtf8Floor(benchmark::State& state) {
  parseAndPrint(state, originText(), destText(), pugi::encoding_utf8);
}

BENCHMARK(BM_FusionneDocExt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseAndPrintUtf8Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseAndPrintUtf16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Buffers of any size stay on the heap, and the heap keeps what is freed.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

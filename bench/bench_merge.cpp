// The external-document merge of a 1 MB origin into a 1 MB destination, beside its floor: pugixml
// parsing the same two texts and printing them back, with no merge and no text conversion.
#include <benchmark/benchmark.h>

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
  for (auto _ : state) {
    String d = dest;
    docFich.FusionneDocExt(origin, d, u"1", u"D0012", u"Devis");
    out = d.size();
    benchmark::DoNotOptimize(d.data());
  }
  if (out <= dest.size()) state.SkipWithError("the merge did not take place");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (originText().size() + destText().size())));
}

struct StringWriter final : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

void BM_PugixmlParseAndPrintFloor(benchmark::State& state) {
  const std::string& origin = originText();
  const std::string& dest = destText();
  constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
  for (auto _ : state) {
    StringWriter w;
    for (const std::string* text : {&origin, &dest}) {
      pugi::xml_document doc;
      doc.load_buffer(text->data(), text->size(), options, pugi::encoding_utf8);
      doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    benchmark::DoNotOptimize(w.out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (originText().size() + destText().size())));
}

BENCHMARK(BM_FusionneDocExt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlParseAndPrintFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// libFuzzer target for the external-document merge. The input is split at its first NUL byte into the
// origin and the destination (UTF-8); the rest of the bytes after a second NUL, if any, give the code.
// Beyond not crashing, a merge that changes the destination must leave a text that parses again and
// still holds the folder it added.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include <morielcommuns14/DocFich.h>
#include <morielcommuns14/text.h>

using namespace MorielCommuns14;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  const std::string_view origin = input.substr(0, cut);
  std::string_view dest = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);
  std::string_view code = "C1";
  if (const size_t second = dest.find('\0'); second != std::string_view::npos) {
    code = dest.substr(second + 1);
    dest = dest.substr(0, second);
  }

  const String before = fromUtf8(dest);
  String merged = before;
  DocFich().FusionneDocExt(fromUtf8(origin), merged, u"1", fromUtf8(code), u"Fuzz");
  if (merged == before) return 0;

  const std::string text = toUtf8(merged);
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi)) {
    std::abort();
  }
  pugi::xml_node folder = doc.child("documents").child("donnees").last_child();
  if (std::string_view(folder.name()) != "dossier" || std::string_view(folder.last_child().name()) != "OrigineTrf") {
    std::abort();
  }
  return 0;
}

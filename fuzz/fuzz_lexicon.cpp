// libFuzzer target for the engine's text lexicon reader: the input is written as a lexicon file and
// loaded. Beyond not crashing: a file that loads finds each of its own entries, and a word added to it is
// found by a second reader of the same file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "text_lexicon.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

const std::string& lexiconPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/mc14-fuzz-lexicon-" + std::to_string(::getpid()) + ".tlx";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = lexiconPath();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  const bool written = std::fwrite(data, 1, size, f) == size;
  std::fclose(f);
  if (!written) return 0;

  ssce::TextLexicon lex;
  if (lex.load(path) == 0) {
    for (const auto& e : lex.entries()) check(lex.find(e.word, true) != nullptr);
    const bool pair = lex.type() == ssce::LexType::Change || lex.type() == ssce::LexType::Suggest;
    if (lex.add("fuzzmot", pair ? "mot" : "") == 0) {
      ssce::TextLexicon again;
      check(again.load(path) == 0);
      check(again.find("fuzzmot", true) != nullptr);
    }
  }
  std::remove(path.c_str());
  return 0;
}

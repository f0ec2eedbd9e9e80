// ssce_index <dictionary>: writes a Hunspell dictionary's candidate index beside it (<stem>.mc14sug), as
// the engine maps it read only. A dictionary packaged with its index is never indexed at a program's
// start, and nothing is written where the program runs. <dictionary> is x, x.dic or x.aff.
#include <cstdio>
#include <string>

#include "dictionary.hpp"
#include "platform/platform.h"
#include "suggest_index.hpp"

namespace {

bool endsWith(const std::string& s, const char* tail) {
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ssce_index <dictionary: x, x.dic or x.aff>\n");
    return 2;
  }
  std::string base = argv[1];
  if (endsWith(base, ".dic") || endsWith(base, ".aff")) base.resize(base.size() - 4);
  const std::string aff = base + ".aff", dic = base + ".dic";
  namespace platform = MorielCommuns14::platform;
  if (!platform::fileFacts(aff).regular || !platform::fileFacts(dic).regular) {
    std::fprintf(stderr, "ssce_index: %s.aff and %s.dic are needed\n", base.c_str(), base.c_str());
    return 2;
  }
  ssce::Dictionary dictionary(aff, dic);
  if (!dictionary.shipSuggestIndex()) {
    std::fprintf(stderr, "ssce_index: cannot write %s\n", ssce::SuggestIndex::shippedPath(dic).c_str());
    return 1;
  }
  return 0;
}

// libFuzzer target for the spelling engine's C entries over a small French dictionary. The first two
// bytes choose check options, the rest is a block of Windows-1252 text, checked word by word; each report
// is answered by moving on, replacing or deleting the word as the input's bytes say, and the first
// misspelling gets suggestions. Beyond not crashing: results within the documented codes, every text
// given back NUL-terminated within its buffer, the block's length as its info says.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ssce4232.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool terminated(const char* s, size_t size) { return std::memchr(s, '\0', size) != nullptr; }

int16_t session() {
  static const int16_t sid = [] {
    const int16_t s = SSCE_OpenSession();
    check(s >= 0);
    check(SSCE_OpenLex(s, MC14_TEST_DATA "/tiny.dic", 0) >= 0);
    return s;
  }();
  return sid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int16_t sid = session();
  const int32_t options = (data[0] | (data[1] << 8)) & 0xFFFF;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  const int16_t blk = SSCE_OpenBlock(sid, text.data(), static_cast<int32_t>(text.size()),
                                     static_cast<int32_t>(text.size() + 1), 1);
  check(blk >= 0);
  bool suggested = false;
  for (size_t i = 0; i < 256; ++i) {
    char err[SSCE_MAX_WORD_SZ];
    char rep[SSCE_MAX_WORD_SZ];
    const int16_t r = SSCE_CheckBlock(sid, blk, options, err, sizeof err, rep, sizeof rep);
    check(r >= 0);
    if (r == SSCE_END_OF_BLOCK_RSLT) break;
    check(terminated(err, sizeof err) && terminated(rep, sizeof rep));
    if (!suggested && (r & SSCE_MISSPELLED_WORD_RSLT)) {
      suggested = true;
      char list[512];
      int16_t scores[16];
      const int16_t n = SSCE_Suggest(sid, err, SSCE_AUTO_SEARCH_DEPTH, list, sizeof list, scores, 16);
      check(n >= 0 || n == SSCE_BUFFER_TOO_SMALL_ERR);
    }
    const uint8_t action = text.empty() ? 0 : static_cast<uint8_t>(text[i % text.size()]) % 4;
    if (action == 1 && rep[0] != '\0') {
      check(SSCE_ReplaceBlockWord(sid, blk, rep) == 0);
    } else if (action == 2) {
      const int16_t d = SSCE_DelBlockWord(sid, blk);
      check(d == 0 || d == SSCE_WORD_NOT_FOUND_ERR);
    } else {
      SSCE_NextBlockWord(sid, blk);
    }
  }
  int32_t len = -1, sz = -1, pos = -1, words = -1;
  check(SSCE_GetBlockInfo(sid, blk, &len, &sz, &pos, &words) == 0);
  check(len >= 0 && sz == len + 1 && pos >= 0 && pos <= len && words >= 0);
  std::string out(static_cast<size_t>(sz), '\x7f');
  check(SSCE_GetBlock(sid, blk, out.data(), sz) >= 0);
  check(out[static_cast<size_t>(len)] == '\0');
  check(SSCE_CloseBlock(sid, blk) == 0);
  return 0;
}

/*
 * Converts GUIDs between text and 16 bytes kept in the order the digits are printed. Parsing
 * reports bad text as an empty result, which the guid helper turns into an exception for literals
 * in code.
 */
#include <morielcommuns14/guid.h>

#include <cstdio>
#include <stdexcept>

namespace MorielCommuns14 {

std::optional<Guid> Guid::parse(std::string_view text) {
  // Braces are accepted only as a pair: 36 characters plus two.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  Guid g;
  size_t b = 0;
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < 36;) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    // Each group has an even number of digits, so pairs start at 34 at the latest and i + 1 stays
    // inside the text.
    int hi = hex(text[i]), lo = hex(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    g.bytes[b++] = static_cast<uint8_t>(hi * 16 + lo);
    i += 2;
  }
  return g;
}

std::string Guid::str() const {
  // 38 characters and the terminating zero.
  char buf[39];
  std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return buf;
}

Guid guid(std::string_view text) {
  auto g = Guid::parse(text);
  if (!g) throw std::invalid_argument("malformed GUID literal");
  return *g;
}

}  // namespace MorielCommuns14

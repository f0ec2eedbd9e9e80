// How the coercion table writes its values, for the program that writes it under Windows (wchar_t) and the
// tests that read it (char16_t): the escapes of texts and the forms of numbers.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace coercion_table {

// \t, \\, \0 and \uXXXX back to the characters they stand for.
template <typename Ch>
std::basic_string<Ch> unescape(std::basic_string_view<Ch> s) {
  std::basic_string<Ch> out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != Ch('\\') || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    const Ch c = s[++i];
    if (c == Ch('t')) {
      out += Ch('\t');
    } else if (c == Ch('0')) {
      out += Ch('\0');
    } else if (c == Ch('u') && i + 4 < s.size()) {
      char hex[5] = {};
      for (int k = 0; k < 4; ++k) hex[k] = static_cast<char>(s[i + 1 + static_cast<size_t>(k)]);
      out += static_cast<Ch>(std::strtoul(hex, nullptr, 16));
      i += 4;
    } else {
      out += c;
    }
  }
  return out;
}

// The escapes of unescape, and \uXXXX for controls and blanks other than the space, so that the table
// shows them.
template <typename Ch>
std::basic_string<Ch> escape(std::basic_string_view<Ch> s) {
  std::basic_string<Ch> out;
  for (const Ch c : s) {
    const auto u = static_cast<unsigned>(c);
    if (c == Ch('\\')) {
      out += Ch('\\'), out += Ch('\\');
    } else if (c == Ch('\t')) {
      out += Ch('\\'), out += Ch('t');
    } else if (u == 0) {
      out += Ch('\\'), out += Ch('0');
    } else if (u < 0x20 || u == 0x7F || u == 0xA0 || (u >= 0x2000 && u <= 0x200F) || u == 0x202F || u == 0x3000) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", u);
      for (const char* p = buf; *p; ++p) out += static_cast<Ch>(*p);
    } else {
      out += c;
    }
  }
  return out;
}

// A Single (9 digits) or a Double or Date (17 digits), NaN and the infinities by name.
inline std::string number(double d, int digits) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "INF" : "-INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, d);
  return buf;
}

// A Currency's ten-thousandths as a decimal with its four places.
inline std::string scaled(int64_t v) {
  const uint64_t a = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%llu.%04llu", v < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000),
                static_cast<unsigned long long>(a % 10000));
  return buf;
}

}  // namespace coercion_table

/*
 * Both lookups upper-case the encoding name first, so their comparisons ignore the caller's letter
 * case.
 */
#include "encoding.hpp"

#include <cctype>

namespace ssce {

namespace {
// The unsigned char cast matters because std::toupper is undefined for negative values.
std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

bool isUtf8Name(std::string_view encoding) {
  const std::string e = upperAscii(encoding);
  return e == "UTF-8" || e == "UTF8";
}

// The prefix is cut before the empty test, so "microsoft-" alone yields ISO-8859-1, as an empty
// name does.
std::string charsetName(std::string_view encoding) {
  std::string e = upperAscii(encoding);
  if (e.rfind("MICROSOFT-", 0) == 0) e = e.substr(10);
  if (e == "TIS620-2533") e = "TIS-620";
  if (e.empty()) e = "ISO-8859-1";
  return e;
}

}  // namespace ssce

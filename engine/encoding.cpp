#include "encoding.hpp"

#include <cctype>
#include <cerrno>

namespace ssce {

namespace {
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

std::string iconvName(std::string_view encoding) {
  std::string e = upperAscii(encoding);
  if (e.rfind("MICROSOFT-", 0) == 0) e = e.substr(10);
  if (e == "TIS620-2533") e = "TIS-620";
  if (e.empty()) e = "ISO-8859-1";
  return e;
}

Iconv::Iconv(const std::string& from, const std::string& to) : cd_(iconv_open(to.c_str(), from.c_str())) {}

Iconv::~Iconv() {
  if (ok()) iconv_close(cd_);
}

bool Iconv::convert(std::string_view in, std::string& out) {
  out.clear();
  if (!ok()) return false;
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  std::string input(in);
  char* src = input.data();
  std::size_t srcLeft = input.size();
  out.resize(in.size() * 4 + 16);
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
      if (errno != E2BIG) return false;
      const std::size_t used = out.size() - dstLeft;
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
  }
  out.resize(out.size() - dstLeft);
  return true;
}

}  // namespace ssce

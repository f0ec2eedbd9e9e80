// Conversion between UTF-8 and the 8-bit encodings that Hunspell dictionaries may declare (SET line).
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace ssce {

// True for the names Hunspell uses for UTF-8.
bool isUtf8Name(std::string_view encoding);

// The iconv name of a Hunspell encoding name ("microsoft-cp1251" → "CP1251", "ISO8859-15" stays).
std::string iconvName(std::string_view encoding);

// One direction of an iconv conversion; fails on any character the target lacks.
class Iconv {
 public:
  Iconv(const std::string& from, const std::string& to);
  ~Iconv();
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  bool convert(std::string_view in, std::string& out);

 private:
  iconv_t cd_;
};

}  // namespace ssce

#pragma once
#include <morielcommuns14/export.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace MorielCommuns14 {

struct MC14_EXPORT Guid {
  std::array<uint8_t, 16> bytes{};
  // Parses "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (braces optional, any case).
  static std::optional<Guid> parse(std::string_view text);
  // Upper-case registry form with braces.
  std::string str() const;
  friend bool operator==(const Guid&, const Guid&) = default;
};

// For tables of constants: a GUID literal that must parse.
MC14_EXPORT Guid guid(std::string_view text);

}  // namespace MorielCommuns14

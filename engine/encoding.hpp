// Conversion between UTF-8 and the 8-bit encodings that Hunspell dictionaries may declare (SET line).
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace ssce {

// True for the names Hunspell uses for UTF-8.
bool isUtf8Name(std::string_view encoding);

// The character set name of a Hunspell encoding name ("microsoft-cp1251" → "CP1251", "ISO8859-15" stays).
std::string charsetName(std::string_view encoding);

// One direction of a conversion; fails on any character the target lacks.
using Recoder = MorielCommuns14::platform::Recoder;

}  // namespace ssce

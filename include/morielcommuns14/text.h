// Text conversions: the platform's strings are UTF-16; narrow interfaces speak Windows-1252.
#pragma once
#include <morielcommuns14/export.h>
#include <string>
#include <string_view>

namespace MorielCommuns14 {

using String = std::u16string;

// UTF-16 to Windows-1252; a character that the code page lacks becomes '?'.
MC14_EXPORT std::string toNarrow(std::u16string_view text);
// Windows-1252 to UTF-16 (the five bytes that the code page leaves undefined map to U+0081 and so on).
MC14_EXPORT String fromNarrow(std::string_view text);

// UTF-8 for people and files; invalid sequences become U+FFFD.
MC14_EXPORT std::string toUtf8(std::u16string_view text);
MC14_EXPORT String fromUtf8(std::string_view text);

// Case folding as the runtime's text comparisons do it (ASCII and the Latin-1 letters).
MC14_EXPORT char16_t foldCase(char16_t c);
MC14_EXPORT bool equalsNoCase(std::u16string_view a, std::u16string_view b);
MC14_EXPORT String foldCase(std::u16string_view text);

}  // namespace MorielCommuns14

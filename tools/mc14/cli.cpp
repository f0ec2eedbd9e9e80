/*
 * Reads the bytes a verb works on, checks that they are UTF-8, and reports bad command lines and
 * lost output. Failures of reading and usage are thrown as AutomationError with a number and a
 * message, whereas firstBadUtf8 and flushOutput answer through their return value. readUtf8Input
 * builds on readInput and does not validate, so a caller that needs well-formed text passes the
 * result to firstBadUtf8.
 */
#include "cli.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <morielcommuns14/error.h>

namespace mc14 {

using MorielCommuns14::AutomationError;

// For usage "check FILE" and what "no file given", the message is "no file given (usage: mc14
// check FILE)".
void usageError(const std::string& usage, const std::string& what) {
  throw AutomationError(MorielCommuns14::err::InvalidProcedureCall, what + " (usage: mc14 " + usage + ")");
}

std::string readInput(const std::string& path) {
  if (path == "-") {
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw AutomationError(kPathAccessError, "cannot read the standard input");
    return bytes;
  }
  // The error_code overload keeps status from throwing its own exception type. A failure other
  // than a missing file falls through to the open below, which reports the reason from errno.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found)
    throw AutomationError(MorielCommuns14::err::FileNotFound, "File not found: " + path);
  // A directory opens as a stream on this platform and reads as nothing: refuse it by name.
  if (status.type() == std::filesystem::file_type::directory)
    throw AutomationError(kPathAccessError, "Path/File access error: " + path + " is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw AutomationError(kPathAccessError, "Path/File access error: " + path + ": " + std::strerror(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw AutomationError(kPathAccessError, "Path/File access error: cannot read " + path);
  return bytes;
}

std::string readUtf8Input(const std::string& path) {
  std::string bytes = readInput(path);
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  return bytes;
}

size_t firstBadUtf8(const std::string& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  // The index stays on the lead byte until the whole sequence is accepted, so a bad continuation
  // byte is reported at the start of its sequence: for 61 C3 28 the answer is 1, not 2.
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    size_t len = 0;
    // min is the smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    uint32_t min = 0, c = 0;
    if (b < 0x80) len = 1, c = b;
    else if ((b & 0xE0) == 0xC0) len = 2, min = 0x80, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) len = 3, min = 0x800, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) len = 4, min = 0x10000, c = b & 0x07;
    else return i;
    // A sequence cut off by the end of the data is refused here, before the loop below could read
    // past the buffer.
    if (i + len > n) return i;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
      c = (c << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (c < min || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return i;
    i += len;
  }
  return std::string::npos;
}

bool flushOutput() {
  // A write that failed earlier left its reason in errno and the stream's error flag set.
  const int earlier = errno;
  std::cout.flush();
  const bool streamOk = static_cast<bool>(std::cout) && !std::ferror(stdout);
  if (std::fflush(stdout) != 0) return false;
  if (streamOk) return true;
  // The flushes may have changed errno, so the saved reason is put back. EIO stands in when none
  // was recorded, so that a caller never prints "success" for a failure.
  errno = earlier != 0 ? earlier : EIO;
  return false;
}

}  // namespace mc14

#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <morielcommuns14/error.h>

namespace mc14 {

using MorielCommuns14::AutomationError;

void usageError(const std::string& usage, const std::string& what) {
  throw AutomationError(MorielCommuns14::err::InvalidProcedureCall, what + " (usage: mc14 " + usage + ")");
}

std::string readInput(const std::string& path) {
  if (path == "-") {
    std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw AutomationError(kPathAccessError, "cannot read the standard input");
    return bytes;
  }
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

bool flushOutput() {
  // A write that failed earlier left its reason in errno and the stream's error flag set.
  const int earlier = errno;
  std::cout.flush();
  const bool streamOk = static_cast<bool>(std::cout) && !std::ferror(stdout);
  if (std::fflush(stdout) != 0) return false;
  if (streamOk) return true;
  errno = earlier != 0 ? earlier : EIO;
  return false;
}

}  // namespace mc14

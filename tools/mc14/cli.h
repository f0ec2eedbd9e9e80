// Conventions every verb shares: how it reads its input files, how it refuses a bad command line, and
// how it tells that its output could not be written.
#pragma once
#include <string>
#include <vector>

namespace mc14 {

// Exit statuses: success, a "no" answer (spelling findings, a refused merge), a usage or runtime error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNo = 1;
inline constexpr int kExitError = 2;

// Error numbers of the host's own failures, beside the runtime's.
inline constexpr int32_t kDeviceIoError = 57;  // the output could not be written
inline constexpr int32_t kPathAccessError = 75;  // a directory, or a file that cannot be read

// Error 5 naming what is wrong on the command line, followed by the verb's usage line.
[[noreturn]] void usageError(const std::string& usage, const std::string& what);

// The bytes of a file, or of standard input for "-". Error 53 for a missing file, 75 for a directory or
// a file that cannot be read.
std::string readInput(const std::string& path);
// The same, as UTF-8 text: a byte-order mark is not part of it.
std::string readUtf8Input(const std::string& path);

// The offset of the first byte that is not part of well-formed UTF-8, or npos when all of it is.
size_t firstBadUtf8(const std::string& bytes);

// Sets the C library's locale from the environment (LC_ALL, then each category's variable, then LANG),
// category by category. A category whose locale the system lacks takes the built-in French or English
// (United States) conventions when the environment names fr_FR or en_US (fr-FR, en-US); for any other
// the C conventions stay in force, and the answer is the notice that says so (empty when there is none).
std::string adoptEnvironmentLocale();

// Flushes standard output; false (with errno set) when anything written to it was lost.
bool flushOutput();

}  // namespace mc14

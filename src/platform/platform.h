// What differs between POSIX and Windows, behind one small interface: posix/*.cpp or windows/*.cpp is
// compiled, never both. Paths are UTF-8 on both sides (Windows converts them once, to its wide API).
// Private to the library and the spelling engine, each linking its own hidden copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace MorielCommuns14::platform {

// ---- shared libraries ------------------------------------------------------------------------------

using Library = void*;

struct LibraryError {
  bool notFound = false;  // nothing of that name; otherwise found but not loadable (damaged, a dependency missing)
  std::string text;       // the loader's own words, for the caller's message
};

// A path, or a bare file name searched the system's usual way; nullptr and `error` filled on failure.
Library openLibrary(const std::string& pathOrName, LibraryError& error);
void* findSymbol(Library library, const char* name);
void closeLibrary(Library library);
// The file of the loaded module (library or program) that holds `address`, as the loader knows it;
// empty when none does.
std::string modulePath(const void* address);
// "libssce4232.so" on POSIX, "ssce4232.dll" on Windows.
std::string sharedLibraryFileName(std::string_view stem);
// The characters that end a folder's name in a path: "/" on POSIX, "\\/" on Windows.
std::string_view pathSeparators();
// The platform key of a type library's registration: "linux64", "win32", "win64".
std::string_view typeLibraryPlatform();

// ---- narrow text -----------------------------------------------------------------------------------

// UTF-16 to the narrow character set of narrow interfaces (Windows-1252 on POSIX, the ANSI code page on
// Windows); a character it lacks becomes '?', a surrogate pair one '?', and nothing is approximated.
std::string toAnsi(std::u16string_view text);
// Every byte has a character (Windows-1252's five undefined bytes are the C1 controls of the same value).
std::u16string fromAnsi(std::string_view text);
// A path through a narrow interface (the spelling engine's C entries) is held as the system's programs
// hold theirs: UTF-8 on POSIX, the file system's own encoding, so that any name it allows passes; the
// ANSI code page on Windows, as its …A functions take them. narrowPath() makes that form of a UTF-16
// path; pathFromNarrow() turns it into the UTF-8 that the file functions here take.
std::string narrowPath(std::u16string_view path);
std::string pathFromNarrow(std::string_view path);
// A UTF-8 path as the C library's narrow file functions open it (std::ifstream of a char string, fopen,
// and Hunspell, built on them): the path itself on POSIX; on Windows its ANSI form, or its short (8.3)
// form where the ANSI code page lacks one of its characters.
std::string crtPath(const std::string& path);

// A conversion between two named character sets ("UTF-8", "ISO8859-15", "CP1251", "KOI8-R"...), for the
// dictionaries' declared encodings. convert() fails on any byte sequence that is not valid in the
// source or any character that the target lacks; nothing is replaced or dropped.
class Recoder {
 public:
  Recoder(std::string_view from, std::string_view to);
  ~Recoder();
  Recoder(const Recoder&) = delete;
  Recoder& operator=(const Recoder&) = delete;
  bool ok() const;  // false when the platform knows one of the names not
  bool convert(std::string_view in, std::string& out);

 private:
  void* state_ = nullptr;
  [[maybe_unused]] unsigned from_ = 0, to_ = 0;  // the code pages, where the platform converts by number
};

// ---- files -----------------------------------------------------------------------------------------

struct FileFacts {
  bool exists = false;
  bool regular = false;
  bool directory = false;
  std::uint64_t size = 0;
  std::int64_t mtimeNs = 0;  // last change, nanoseconds from 1970 (Windows: to its 100 ns)
  std::uint64_t device = 0;  // with fileId, tells one file from another
  std::uint64_t fileId = 0;
};

// Follows symbolic links; `exists` is false for a name that leads nowhere.
FileFacts fileFacts(const std::string& path);
// True when this process may open the file for reading.
bool canRead(const std::string& path);
// True when the name itself is taken, by a dangling link too.
bool nameTaken(const std::string& path);
// The absolute path with links resolved, or the path as given when it cannot be resolved.
std::string canonicalPath(const std::string& path);
// Creates the folder and the folders above it; true when it exists afterwards as a folder.
bool makeDirectories(const std::string& dir);
// The names in a folder ("." and ".." left out); empty when it cannot be read.
std::vector<std::string> directoryNames(const std::string& dir);
bool removeFile(const std::string& path);
std::uint64_t processId();
// Calls fn(arg) when the calling thread ends, last registered first; also at the process's end for the
// threads still running, and when the module that registered it is unloaded. What a thread owns is
// released through here rather than through a thread_local object's destructor: the Windows toolchain
// frees the thread's thread_local storage before it runs such destructors.
void atThreadExit(void (*fn)(void*), void* arg);
bool standardErrorIsTerminal();
// The user's folder for caches of this library (…/morielcommuns14); empty when the user has none.
std::string userCacheDirectory();

// A read-only view of a whole file. The file may change or go while mapped; the view keeps what it saw.
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool open(const std::string& path);  // false for a missing, unreadable or empty file
  const char* data() const { return static_cast<const char*>(view_); }
  std::size_t size() const { return size_; }

 private:
  void* view_ = nullptr;
  std::size_t size_ = 0;
};

enum class CreateResult { Created, Exists, OpenFailed, WriteFailed };
// A new file holding `data`, on the disk before this returns; never over an existing name. A failed
// write removes what it created.
CreateResult createFile(const std::string& path, std::string_view data);

// Replaces the file at `path` by one holding the parts, one after another, so that the path names either
// the old file or the whole new one and nothing between, even across a crash: written to `temporary`
// (a leftover of that name is removed first), flushed to the disk, given the old file's permissions,
// moved over `path`, the move itself flushed. On any failure the old file stays and `temporary` is gone.
bool replaceFile(const std::string& path, const std::string& temporary, std::initializer_list<std::string_view> parts);

// An exclusive advisory lock on the file a path names, held for the object's life: a second holder in
// any process waits. Files replaced by replaceFile stay lockable: a lock won on a file already moved away
// is let go and taken on the new one. Not held when no file has that name.
class FileLock {
 public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return handle_ != -1; }

 private:
  std::intptr_t handle_ = -1;
};

// ---- time and locale ---------------------------------------------------------------------------------

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::int64_t offsetSeconds = 0;  // east of UTC, daylight saving included
};

// The machine's local time (its zone and daylight-saving rules) at an instant given in seconds from
// 1970 UTC, and the offset in force at that very instant. False when the instant is out of reach.
bool localTime(std::int64_t unixSeconds, LocalTime& out);

struct NumberSeparators {
  char16_t decimal = 0;  // 0 when the locale names none
  char16_t group = 0;
};

// The user's separators: the process's current C locale on POSIX, the user's default locale on Windows.
NumberSeparators userNumberSeparators();

// How the user's locale writes dates and times, from the same source as the separators.
struct DateConventions {
  int order = 0;             // 0 month-day-year, 1 day-month-year, 2 year-month-day
  char16_t dateSeparator = u'/';
  char16_t timeSeparator = u':';
  bool clock12 = false;      // hours from 1 to 12 with AM and PM
  bool french = false;       // month and day names in French
  char16_t currency[4] = {};  // the currency symbol, up to three units
};
DateConventions userDateConventions();

}  // namespace MorielCommuns14::platform

// Files through the wide-character API: data flushed with FlushFileBuffers, replacement by a
// write-through move, locks with LockFileEx.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/windows/wide.h"

namespace MorielCommuns14::platform {

namespace {

constexpr std::uint64_t kUnixEpochTicks = 116'444'736'000'000'000ULL;  // 1970 in 100 ns from 1601

// Signed difference from 1970, then 100 ns per tick: one tick past the epoch gives 100.
std::int64_t nanosecondsOf(const FILETIME& ft) {
  const std::uint64_t ticks = (std::uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime;
  return (static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(kUnixEpochTicks)) * 100;
}

// The parent of a path: "a\b" gives "a", a bare name gives ".", and a root keeps its slash, so
// "C:\a" gives "C:\" and "C:\" gives itself. makeDirectories relies on that last case to stop.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);  // "\" or "C:\"
  return path.substr(0, slash);
}

bool writeAll(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    // WriteFile counts in a DWORD, so a piece is at most 1 GiB; 2.5 GiB takes at least three
    // rounds.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1U << 30));
    DWORD written = 0;
    // Zero bytes written counts as failure, otherwise the loop could spin without progress.
    if (!::WriteFile(h, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

// Other processes may read, replace or remove the file while it is open here, as on POSIX.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Asks for attributes only, not for the data. FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW
// open a directory.
HANDLE openForFacts(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

FileFacts fileFacts(const std::string& path) {
  const HANDLE h = openForFacts(win::widen(path));
  if (h == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL got = ::GetFileInformationByHandle(h, &info);
  ::CloseHandle(h);
  if (!got) return {};
  FileFacts f;
  f.exists = true;
  f.directory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // Neither a directory nor a device.
  f.regular = !f.directory && (info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  f.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  f.mtimeNs = nanosecondsOf(info.ftLastWriteTime);
  f.device = info.dwVolumeSerialNumber;
  // Together with the volume serial number this tells whether two paths lead to the same file.
  f.fileId = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return f;
}

// Tries a real open, so access rights and other holders' sharing modes count. A directory gives
// false, as the flag openForFacts uses for them is not passed.
bool canRead(const std::string& path) {
  const HANDLE h = ::CreateFileW(win::widen(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
}

bool nameTaken(const std::string& path) { return ::GetFileAttributesW(win::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// Needs an existing file or directory, because the name is asked of an open handle. On failure the
// path comes back as it was given.
std::string canonicalPath(const std::string& path) {
  const HANDLE h = openForFacts(win::widen(path));
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring out(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(h, out.data(), static_cast<DWORD>(out.size()), FILE_NAME_NORMALIZED);
  // On success the count leaves out the terminating null; when the buffer is too small it is the
  // size needed. A count that reaches the buffer's size therefore means a second try.
  if (n >= out.size()) {
    out.resize(n + 1);
    n = ::GetFinalPathNameByHandleW(h, out.data(), static_cast<DWORD>(out.size()), FILE_NAME_NORMALIZED);
  }
  ::CloseHandle(h);
  if (n == 0 || n >= out.size()) return path;
  out.resize(n);
  // The long-path prefix the call puts in front: \\?\C:\... or \\?\UNC\server\share\...
  if (out.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    // Eight characters go and two backslashes come back: \\?\UNC\server\share becomes
    // \\server\share. This prefix is tested first because it also begins with the shorter one.
    out = L"\\\\" + out.substr(8);
  } else if (out.rfind(L"\\\\?\\", 0) == 0) {
    out = out.substr(4);
  }
  return win::narrowUtf8(out);
}

// Creates missing parents first by recursion: for "C:\a\b" with only the drive present, "C:\a" is
// made, then "C:\a\b". A name already taken by a file gives false.
bool makeDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  const std::wstring wide = win::widen(dir);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::string parent = directoryOf(dir);
  if (parent != dir && !makeDirectories(parent)) return false;
  // Another process may create the directory after the check above, so finding it already there is
  // success.
  return ::CreateDirectoryW(wide.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

// Names only, without the directory in front, in the order the system returns them. A directory
// that cannot be listed gives an empty list, just like an empty one.
std::vector<std::string> directoryNames(const std::string& dir) {
  std::vector<std::string> out;
  WIN32_FIND_DATAW found{};
  const HANDLE h = ::FindFirstFileW((win::widen(dir) + L"\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") out.push_back(win::narrowUtf8(name));
  } while (::FindNextFileW(h, &found));
  ::FindClose(h);
  return out;
}

bool removeFile(const std::string& path) { return ::DeleteFileW(win::widen(path).c_str()) != 0; }

std::uint64_t processId() { return ::GetCurrentProcessId(); }

bool standardErrorIsTerminal() {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle, so output redirected to a file or pipe gives
  // false.
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::string userCacheDirectory() {
  wchar_t buffer[32768];
  const DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, 32768);
  // Zero means unset or empty; a count of 32768 or more means the buffer was too small. Both give
  // an empty path.
  if (n == 0 || n >= 32768) return {};
  return win::narrowUtf8(std::wstring_view(buffer, n)) + "\\morielcommuns14";
}

MappedFile::~MappedFile() {
  if (view_ != nullptr) ::UnmapViewOfFile(view_);
}

// An object can be opened again: the old view is released and the members cleared first, so a
// failed open leaves nothing mapped.
bool MappedFile::open(const std::string& path) {
  if (view_ != nullptr) ::UnmapViewOfFile(view_);
  view_ = nullptr;
  size_ = 0;
  const HANDLE file = ::CreateFileW(win::widen(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // Windows cannot map an empty file, so that is a failure here too, as is a size beyond the
  // address space.
  if (!::GetFileSizeEx(file, &size) || size.QuadPart <= 0 ||
      static_cast<std::uint64_t>(size.QuadPart) > static_cast<std::uint64_t>(SIZE_MAX)) {
    ::CloseHandle(file);
    return false;
  }
  const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  ::CloseHandle(file);  // the mapping keeps the file
  if (mapping == nullptr) return false;
  void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  ::CloseHandle(mapping);  // and the view the mapping
  if (view == nullptr) return false;
  view_ = view;
  size_ = static_cast<std::size_t>(size.QuadPart);
  return true;
}

// CREATE_NEW makes the check and the creation one step, so of two processes racing for the name
// only one gets Created. Sharing mode 0 keeps others from opening the file until it is written.
CreateResult createFile(const std::string& path, std::string_view data) {
  const std::wstring wide = win::widen(path);
  const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? CreateResult::Exists : CreateResult::OpenFailed;
  }
  const bool ok = writeAll(h, data) && ::FlushFileBuffers(h);
  // Closed whether or not the write succeeded, since the file cannot be deleted below while this
  // handle is open.
  const bool closed = ::CloseHandle(h) != 0;
  if (ok && closed) return CreateResult::Created;
  ::DeleteFileW(wide.c_str());
  return CreateResult::WriteFailed;
}

// The target is not touched until the temporary file is written, flushed and closed. Both must lie
// on the same volume, as the move does not allow copying.
bool replaceFile(const std::string& path, const std::string& temporary, std::initializer_list<std::string_view> parts) {
  const std::wstring target = win::widen(path);
  const std::wstring tmp = win::widen(temporary);
  ::DeleteFileW(tmp.c_str());
  const HANDLE h = ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  for (std::string_view part : parts) ok = ok && writeAll(h, part);
  ok = ok && ::FlushFileBuffers(h);
  // CloseHandle stands before ok so that it runs even after a failed write.
  ok = ::CloseHandle(h) != 0 && ok;
  // A reader that opened the old file without sharing its deletion holds the move up for a moment.
  bool moved = false;
  // Fifty tries with 10 ms between them, about half a second; an error other than the three below
  // ends the wait at once.
  for (int attempt = 0; ok && !moved && attempt < 50; ++attempt) {
    moved = ::MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) {
      const DWORD code = ::GetLastError();
      if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED && code != ERROR_LOCK_VIOLATION) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (!moved) ::DeleteFileW(tmp.c_str());
  return moved;
}

// The lock is taken on "<path>.lock" beside the file, a file of its own that is never replaced: Windows
// does not let a file be moved over one that a lock holder keeps open, and its locks would keep other
// handles from reading the locked bytes.
FileLock::FileLock(const std::string& path) {
  if (!fileFacts(path).exists) return;  // no file to lock
  // OPEN_ALWAYS creates the lock file on first use and reuses it later; the destructor leaves it
  // in place.
  const HANDLE h = ::CreateFileW(win::widen(path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  OVERLAPPED whole{};
  // Without LOCKFILE_FAIL_IMMEDIATELY this call blocks until the current holder lets go.
  if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
    ::CloseHandle(h);
    return;
  }
  // Stored only once the lock is held; the destructor takes -1 as no lock.
  handle_ = reinterpret_cast<std::intptr_t>(h);
}

FileLock::~FileLock() {
  if (handle_ == -1) return;
  const auto h = reinterpret_cast<HANDLE>(handle_);
  // The unlock must name the same range as the lock: offset 0, full length.
  OVERLAPPED whole{};
  ::UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &whole);
  ::CloseHandle(h);
}

}  // namespace MorielCommuns14::platform

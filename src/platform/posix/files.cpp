// Files through the POSIX API: descriptors closed on exec, data flushed with fsync, replacement by rename.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace MorielCommuns14::platform {

namespace {

// The folder part of a path, by its text alone: "a" gives ".", "/a" gives "/", "/x/y" gives "/x".
// Without the case for a slash at 0, "/a" would give an empty name.
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// One write may take only part of the data, so the loop goes on from the count already taken. An
// interrupted call is repeated; a return of 0 counts as failure, since retrying it could loop
// forever. Empty data succeeds without a write.
bool writeAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

FileFacts factsOf(const struct stat& st) {
  FileFacts f;
  f.exists = true;
  f.regular = S_ISREG(st.st_mode);
  f.directory = S_ISDIR(st.st_mode);
  f.size = static_cast<std::uint64_t>(st.st_size);
  // Widened before the multiplication, so that a 32-bit time_t cannot overflow: 2 s and 5 ns give
  // 2,000,000,005.
  f.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
  f.device = static_cast<std::uint64_t>(st.st_dev);
  f.fileId = static_cast<std::uint64_t>(st.st_ino);
  return f;
}

}  // namespace

FileFacts fileFacts(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return factsOf(st);
}

// access() asks with the process's real user and group ids, not the effective ones.
bool canRead(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

bool nameTaken(const std::string& path) {
  struct stat st {};
  // lstat looks at a final link itself, where stat would fail on a dangling one.
  return ::lstat(path.c_str(), &st) == 0;
}

std::string canonicalPath(const std::string& path) {
  // Given a null buffer, realpath allocates the result with malloc, hence the free below.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

bool makeDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  // Climbs until stat finds an existing name: with only "a" present, "a/b/c" makes "a/b" first,
  // then itself.
  if (!makeDirectories(directoryOf(dir))) return false;
  // EEXIST covers another process making the same folder between the stat above and this call.
  return ::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
}

std::vector<std::string> directoryNames(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name = e->d_name;
    // The name lies in readdir's own storage, which the next call may overwrite, so the list takes
    // a copy.
    if (name != "." && name != "..") out.emplace_back(name);
  }
  ::closedir(d);
  return out;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::uint64_t processId() { return static_cast<std::uint64_t>(::getpid()); }

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) != 0; }

std::string userCacheDirectory() {
  // An empty or relative value is passed over, and HOME is tried next.
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x != nullptr && x[0] == '/') return std::string(x) + "/morielcommuns14";
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') return std::string(h) + "/.cache/morielcommuns14";
  return {};
}

MappedFile::~MappedFile() {
  if (view_ != nullptr) ::munmap(view_, size_);
}

bool MappedFile::open(const std::string& path) {
  // An object can be opened again: the old view goes first, and the fields are cleared so that a
  // failure below leaves it empty and the destructor unmaps nothing twice.
  if (view_ != nullptr) ::munmap(view_, size_);
  view_ = nullptr;
  size_ = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // mmap refuses a length of zero, so an empty file ends here.
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    ::close(fd);
    return false;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  void* m = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);  // the mapping keeps the file
  if (m == MAP_FAILED) return false;
  view_ = m;
  size_ = size;
  return true;
}

CreateResult createFile(const std::string& path, std::string_view data) {
  if (nameTaken(path)) return CreateResult::Exists;
  // O_EXCL makes the check and the creation one step, so a name taken since the test above still
  // answers Exists.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::OpenFailed;
  const bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  // Closed on its own line, so that a failed write still releases the descriptor; close can itself
  // report a write error.
  const bool closed = ::close(fd) == 0;
  if (ok && closed) return CreateResult::Created;
  ::unlink(path.c_str());
  return CreateResult::WriteFailed;
}

bool replaceFile(const std::string& path, const std::string& temporary, std::initializer_list<std::string_view> parts) {
  ::unlink(temporary.c_str());
  // Created anew, never through a link planted under its name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  // fchmod is not subject to the umask, unlike the mode given to open. The mask keeps the
  // permission, set-id and sticky bits and drops the file type.
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  bool ok = true;
  for (std::string_view part : parts) ok = ok && writeAll(fd, part);
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the expression, so it runs even when ok is already false.
  ok = ::close(fd) == 0 && ok;
  // Renamed only after the flush, so the path never names half-written data. rename works within
  // one file system, so `temporary` must be on the same one as `path`.
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with its folder.
  if (const int dirfd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
  return true;
}

FileLock::FileLock(const std::string& path) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // no file to lock
    int rc;
    while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    struct stat locked {}, named {};
    // While flock waited, the path may have been given to another file. Device and inode of the
    // locked descriptor and of the name must agree, or the lock would guard a file no longer found
    // there.
    if (rc == 0 && ::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino) {
      handle_ = fd;
      return;
    }
    ::close(fd);
    // A flock error gives up; a mismatch tries again with the file now at the path. If the name is
    // gone, the next open fails and the lock stays unheld.
    if (rc != 0) return;
  }
}

FileLock::~FileLock() {
  if (handle_ != -1) ::close(static_cast<int>(handle_));  // closing the last descriptor lets the lock go
}

}  // namespace MorielCommuns14::platform

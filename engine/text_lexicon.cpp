#include "text_lexicon.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "charset.hpp"
#include "ssce4232.h"

namespace ssce {

namespace {

constexpr const char* kMagic = "#SSCE-LEX";
constexpr const char* kTypeNames[] = {"change", "ignore", "suggest", "exclude"};

bool parseHeader(std::string line, LexType& type, int& language) {
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream in(line);
  std::string magic;
  std::string typeName;
  long lang = 0;
  if (!(in >> magic >> typeName >> lang) || magic != kMagic) return false;
  for (int t = 0; t < 4; ++t) {
    if (typeName == kTypeNames[t] || typeName == std::to_string(t)) {
      type = static_cast<LexType>(t);
      language = static_cast<int>(lang);
      return true;
    }
  }
  return false;
}

std::string headerLine(LexType type, int language) {
  return std::string(kMagic) + ' ' + kTypeNames[static_cast<int>(type)] + ' ' + std::to_string(language) + '\n';
}

bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// An exclusive advisory lock on the lexicon file, held across reload, change and save, so that two
// processes (or two sessions) adding words one after the other each see the other's words. The file is
// replaced by rename at each save, so the lock is taken on the file the path names once it is held: a
// lock won on a file already renamed away is let go and taken again.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;  // no file to lock: the save that follows writes it anew
      int rc;
      while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
      }
      struct stat locked {}, named {};
      if (rc == 0 && ::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
          locked.st_ino == named.st_ino) {
        fd_ = fd;
        return;
      }
      ::close(fd);
      if (rc != 0) return;
    }
  }
  bool held() const { return fd_ >= 0; }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files of this lexicon that a killed writer left behind: "<name>.tmp<pid>-<n>" (or the older
// "<name>.tmp<pid>"). Called with the lock held, when no other writer has one open.
void removeStaleTemporaries(const std::string& path) {
  const std::string dir = directoryOf(path);
  const std::string prefix = baseNameOf(path) + ".tmp";
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.find_first_not_of("0123456789-", prefix.size()) != std::string::npos) continue;
    ::unlink((dir + "/" + name).c_str());
  }
  ::closedir(d);
}

std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

bool TextLexicon::looksLikeTextLexicon(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return false;
  LexType t{};
  int lang = 0;
  return parseHeader(line, t, lang);
}

int TextLexicon::create(const std::string& path, LexType type, int language) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) return SSCE_LEXICON_EXISTS_ERR;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? SSCE_LEXICON_EXISTS_ERR : SSCE_FILE_OPEN_ERR;
  const bool ok = writeAll(fd, headerLine(type, language)) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    ::unlink(path.c_str());
    return SSCE_FILE_WRITE_ERR;
  }
  return 0;
}

int TextLexicon::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return errno == ENOENT ? SSCE_FILE_NOT_FOUND_ERR : SSCE_FILE_OPEN_ERR;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return SSCE_FILE_READ_ERR;
  const std::string text = ss.str();

  std::size_t pos = text.find('\n');
  const std::string header = text.substr(0, pos);
  LexType type{};
  int language = 0;
  if (!parseHeader(header, type, language)) return SSCE_UNKNOWN_LEXICON_TYPE_ERR;

  std::vector<Entry> entries;
  std::vector<std::string> foreign;
  std::unordered_map<std::string, bool> seen;
  while (pos != std::string::npos && pos < text.size()) {
    const std::size_t start = pos + 1;
    pos = text.find('\n', start);
    std::string line = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string narrow;
    if (!utf8ToCp1252(line, narrow)) {
      foreign.push_back(line);
      continue;
    }
    Entry e;
    const std::size_t tab = narrow.find('\t');
    e.word = narrow.substr(0, tab);
    if (tab != std::string::npos) e.replacement = narrow.substr(tab + 1);
    if (e.word.empty() || !seen.emplace(e.word, true).second) continue;
    entries.push_back(std::move(e));
  }
  path_ = path;
  type_ = type;
  language_ = language;
  entries_ = std::move(entries);
  foreign_ = std::move(foreign);
  reindex();
  return 0;
}

void TextLexicon::reindex() {
  byLower_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) byLower_[lower(entries_[i].word)].push_back(i);
}

const TextLexicon::Entry* TextLexicon::find(const std::string& word, bool caseSensitive) const {
  auto it = byLower_.find(lower(word));
  if (it == byLower_.end()) return nullptr;
  for (std::size_t i : it->second) {
    if (entries_[i].word == word) return &entries_[i];
  }
  const CaseShape shape = caseShape(word);
  for (std::size_t i : it->second) {
    const std::string& e = entries_[i].word;
    if (!caseSensitive) return &entries_[i];
    if ((shape == CaseShape::Capitalized || shape == CaseShape::AllCaps) && applyCase(e, shape) == word) return &entries_[i];
  }
  return nullptr;
}

int TextLexicon::reload() {
  // Called with the lock held. The file's time stamp moves in steps too coarse to tell two quick writes
  // of the same size apart, so the file is read again whenever it exists.
  TextLexicon fresh;
  if (fresh.load(path_) != 0 || fresh.type_ != type_) return 0;  // gone or unreadable: keep what we hold
  *this = std::move(fresh);
  return 0;
}

int TextLexicon::save() {
  std::string data = headerLine(type_, language_);
  for (const auto& e : entries_) {
    data += cp1252ToUtf8(e.word);
    if (!e.replacement.empty() || type_ == LexType::Change || type_ == LexType::Suggest) {
      data.push_back('\t');
      data += cp1252ToUtf8(e.replacement);
    }
    data.push_back('\n');
  }
  for (const auto& f : foreign_) {
    data += f;
    data.push_back('\n');
  }
  const std::string tmp = temporaryName(path_);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return SSCE_FILE_WRITE_ERR;
  struct stat st {};
  if (stat(path_.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  const bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed || ::rename(tmp.c_str(), path_.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return SSCE_FILE_WRITE_ERR;
  }
  // The rename itself reaches the disk with its folder.
  if (const int dirfd = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirfd >= 0) {
    ::fsync(dirfd);
    ::close(dirfd);
  }
  return 0;
}

int TextLexicon::add(const std::string& word, const std::string& replacement) {
  const FileLock lock(path_);
  if (lock.held()) removeStaleTemporaries(path_);
  reload();
  for (auto& e : entries_) {
    if (e.word != word) continue;
    if (e.replacement == replacement) return 0;
    const std::string old = e.replacement;
    e.replacement = replacement;
    const int rc = save();
    if (rc != 0) e.replacement = old;
    return rc;
  }
  entries_.push_back(Entry{word, replacement});
  byLower_[lower(word)].push_back(entries_.size() - 1);
  const int rc = save();
  if (rc != 0) {
    entries_.pop_back();
    reindex();
  }
  return rc;
}

int TextLexicon::remove(const std::string& word) {
  const FileLock lock(path_);
  if (lock.held()) removeStaleTemporaries(path_);
  reload();
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.word == word; });
  if (it == entries_.end()) return SSCE_WORD_NOT_FOUND_ERR;
  const Entry removed = *it;
  const auto index = it - entries_.begin();
  entries_.erase(it);
  const int rc = save();
  if (rc != 0) entries_.insert(entries_.begin() + index, removed);
  reindex();
  return rc;
}

}  // namespace ssce

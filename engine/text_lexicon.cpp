/*
 * Keeps a word list in memory as Windows-1252 and on disk as UTF-8 text, the disk copy being
 * rewritten whole at each change. Loading parses the header, then turns the lines into entries
 * plus an index from lower-cased word to entry positions, which lookups go through. Adding and
 * removing share one course: lock, clear leftovers, read the file again, change the entries, save,
 * and undo the change in memory if the save fails. Positions in the index are only good while the
 * entries keep their order, so whatever shifts them must rebuild it.
 */
#include "text_lexicon.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "charset.hpp"
#include "platform/platform.h"
#include "ssce4232.h"

namespace ssce {

namespace platform = MorielCommuns14::platform;

namespace {

constexpr const char* kMagic = "#SSCE-LEX";
// In the order of LexType's values: the header is both read and written by using the type as an
// index here.
constexpr const char* kTypeNames[] = {"change", "ignore", "suggest", "exclude"};

// Takes the type by name or by number, so "suggest" and "2" both give LexType::Suggest. A leading
// byte order mark and a final carriage return are dropped first. On false, type and language are
// left as they were.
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

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(platform::pathSeparators());
  if (slash == std::string::npos) return ".";
  // A file directly under the root keeps its separator: "/a.lex" gives "/", not an empty name.
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(platform::pathSeparators());
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files of this lexicon that a killed writer left behind: "<name>.tmp<pid>-<n>" (or the older
// "<name>.tmp<pid>"). Called with the lock held, when no other writer has one open.
void removeStaleTemporaries(const std::string& path) {
  const std::string dir = directoryOf(path);
  const std::string prefix = baseNameOf(path) + ".tmp";
  for (const std::string& name : platform::directoryNames(dir)) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    // Only digits and dashes may follow the prefix: "mots.lex.tmp41-0" goes, "mots.lex.tmp.bak"
    // stays.
    if (name.find_first_not_of("0123456789-", prefix.size()) != std::string::npos) continue;
    platform::removeFile(dir + "/" + name);
  }
}

// The process number keeps two processes apart, the atomic counter two saves within one process.
std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp" + std::to_string(platform::processId()) + "-" + std::to_string(counter++);
}

}  // namespace

bool TextLexicon::looksLikeTextLexicon(const std::string& path) {
  std::ifstream in(MorielCommuns14::platform::crtPath(path), std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) return false;
  LexType t{};
  int lang = 0;
  return parseHeader(line, t, lang);
}

int TextLexicon::create(const std::string& path, LexType type, int language) {
  switch (platform::createFile(path, headerLine(type, language))) {
    case platform::CreateResult::Created:
      return 0;
    case platform::CreateResult::Exists:
      return SSCE_LEXICON_EXISTS_ERR;
    case platform::CreateResult::OpenFailed:
      return SSCE_FILE_OPEN_ERR;
    case platform::CreateResult::WriteFailed:
      break;
  }
  return SSCE_FILE_WRITE_ERR;
}

// The members are assigned only once the whole file has been parsed, so a failed load leaves the
// lexicon as it was.
int TextLexicon::load(const std::string& path) {
  std::ifstream in(MorielCommuns14::platform::crtPath(path), std::ios::binary);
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
  // pos stands on the line break before the next line. A file that is only a header without a line
  // break skips the loop and gives an empty lexicon; a last line without one is still read.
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
    // Only the first tab separates: "a\tb\tc" gives the word "a" and the replacement "b\tc".
    const std::size_t tab = narrow.find('\t');
    e.word = narrow.substr(0, tab);
    if (tab != std::string::npos) e.replacement = narrow.substr(tab + 1);
    // The first of two lines with the same word wins, and the later one disappears at the next
    // save. Words differing in case are distinct here.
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

// The pointer leads into entries_, so it must not be kept across an add, a remove or a load.
const TextLexicon::Entry* TextLexicon::find(const std::string& word, bool caseSensitive) const {
  auto it = byLower_.find(lower(word));
  if (it == byLower_.end()) return nullptr;
  // An exact match is sought through the whole group first, so that "Paris" finds its own entry
  // even when "paris" comes earlier in the file.
  for (std::size_t i : it->second) {
    if (entries_[i].word == word) return &entries_[i];
  }
  const CaseShape shape = caseShape(word);
  for (std::size_t i : it->second) {
    const std::string& e = entries_[i].word;
    if (!caseSensitive) return &entries_[i];
    // The entry is put in the typed word's case and compared: "chat" becomes "CHAT" and matches
    // "CHAT". A typed "paris" has neither shape, so it does not find "Paris".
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
    // A replacement found in an ignore or exclude lexicon is written back too, rather than lost;
    // change and suggest lines get their tab even when it is empty.
    if (!e.replacement.empty() || type_ == LexType::Change || type_ == LexType::Suggest) {
      data.push_back('\t');
      data += cp1252ToUtf8(e.replacement);
    }
    data.push_back('\n');
  }
  // These lines were never converted, so they go back byte for byte, but after all the entries,
  // wherever they stood before.
  for (const auto& f : foreign_) {
    data += f;
    data.push_back('\n');
  }
  // Moved over the old file, whose permissions it takes; the move reaches the disk with its folder.
  return platform::replaceFile(path_, temporaryName(path_), {data}) ? 0 : SSCE_FILE_WRITE_ERR;
}

// Each change holds the file's lock from reading it again to the save, so that two processes (or two
// sessions) changing it one after the other each see the other's words.
int TextLexicon::add(const std::string& word, const std::string& replacement) {
  const platform::FileLock lock(path_);
  // Without the lock, a matching temporary file might be one another writer is still filling. The
  // change itself goes on either way.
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
  // A word added at the end shifts no other position, so one new index item is enough.
  byLower_[lower(word)].push_back(entries_.size() - 1);
  const int rc = save();
  if (rc != 0) {
    entries_.pop_back();
    reindex();
  }
  return rc;
}

int TextLexicon::remove(const std::string& word) {
  const platform::FileLock lock(path_);
  if (lock.held()) removeStaleTemporaries(path_);
  reload();
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.word == word; });
  if (it == entries_.end()) return SSCE_WORD_NOT_FOUND_ERR;
  const Entry removed = *it;
  // Kept as a number because erasing invalidates the iterator; a failed save puts the entry back
  // at this same place.
  const auto index = it - entries_.begin();
  entries_.erase(it);
  const int rc = save();
  if (rc != 0) entries_.insert(entries_.begin() + index, removed);
  // Needed on both outcomes: the reload indexed the entries, but the erase moved those behind it.
  // save() does not read the index, so it can wait until here.
  reindex();
  return rc;
}

}  // namespace ssce

// The engine's own lexicon: a UTF-8 text file, a header line, then one word a line, each with its
// replacement after a tab in a change or suggest lexicon (README). Held in memory as Windows-1252; every
// change is written to disk at once.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ssce {

enum class LexType : int { Change = 0, Ignore = 1, Suggest = 2, Exclude = 3 };

class TextLexicon {
 public:
  struct Entry {
    std::string word;
    std::string replacement;
  };

  // True when the file starts with the header line of a text lexicon.
  static bool looksLikeTextLexicon(const std::string& path);
  // Writes a new, empty lexicon; 0 or an SSCE error code (the file must not exist).
  static int create(const std::string& path, LexType type, int language);
  // 0 or an SSCE error code.
  int load(const std::string& path);

  LexType type() const { return type_; }
  int language() const { return language_; }
  const std::vector<Entry>& entries() const { return entries_; }

  // The entry that stands for the word: the same text, or the same letters in the case a capital first
  // letter or all capitals give (an entry "chat" stands for "Chat" and "CHAT", "Paris" for "PARIS"); with
  // caseSensitive false, any entry with the same letters.
  const Entry* find(const std::string& word, bool caseSensitive) const;

  int add(const std::string& word, const std::string& replacement);
  int remove(const std::string& word);

 private:
  int save();
  // Reads the file again (with the lock held), keeping what is held when it cannot be read.
  int reload();
  void reindex();

  std::string path_;
  LexType type_ = LexType::Ignore;
  int language_ = 0;
  std::vector<Entry> entries_;
  std::vector<std::string> foreign_;  // lines Windows-1252 cannot spell, kept as they are
  std::unordered_map<std::string, std::vector<std::size_t>> byLower_;
};

}  // namespace ssce

// The candidate index of suggestions: every word form a Hunspell dictionary accepts, in a trie searched
// with the French typing-error model (typo_model.hpp), so that a misspelt word finds the forms it may
// stand for in a few milliseconds, where Hunspell's own search takes a tenth of a second or more.
//
// The forms come from the dictionary's affix expansion (affix_expansion.hpp), each checked with Hunspell
// when the index is built: the index holds no word Hunspell refuses. Building takes seconds for a large
// dictionary, so the index is kept in a cache file that later sessions map into memory as it is (no
// parsing). A dictionary that ships with its index has it beside it (<stem>.mc14sug, written when the
// dictionary is packaged), read only; any other index is cached in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache, %LOCALAPPDATA% on Windows, under morielcommuns14/), never beside a
// dictionary: a dictionary's folder may belong to the system or its package manager. The file records the
// sizes and a hash of the dictionary's files and of the word counts, and a hash of its own content: a
// stale, damaged or truncated file is rebuilt, never trusted.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace MorielCommuns14::platform {
class MappedFile;
}

namespace ssce {

class TypoMatcher;

class SuggestIndex {
 public:
  // Whether Hunspell accepts a Windows-1252 form.
  using Accepts = std::function<bool(const std::string&)>;

  struct Options {
    // Folders to read and write the cache file in, tried in order; empty: the index shipped beside the
    // dictionary (read only), then the user's cache folder.
    std::vector<std::string> cacheDirs;
    // Write a built index to the cache; off for a build that is saved elsewhere (save()).
    bool writeCache = true;
    // Dictionaries with fewer forms are built in memory each time: quick enough, and no file to keep.
    std::size_t minFormsToCache = 20000;
    // Show a progress line while building (when standard error is a terminal).
    bool progress = true;
    // Called when no cache file serves and the build begins (on the thread that builds).
    std::function<void()> beforeBuild;
    // Set by another thread to give up a build: the index is then left empty and never written.
    const std::atomic<bool>* cancel = nullptr;
  };

  // What the file's header says of the dictionary's files, so that a saved index is checked against them.
  struct Source {
    std::uint64_t hash = 0;
    std::uint64_t affSize = 0;
    std::uint64_t dicSize = 0;
    std::int64_t affMtime = 0;
    std::int64_t dicMtime = 0;
    bool ok = false;
  };

  enum class Origin { Built, Cached, BuiltNotCached };

  // The index of the dictionary: opened from a valid cache file, or built (and written to the cache).
  // Never fails: a dictionary that cannot be read gives an empty index.
  static std::unique_ptr<SuggestIndex> open(const std::string& affPath, const std::string& dicPath, const Accepts& accepts,
                                            const Options& options);
  static std::unique_ptr<SuggestIndex> open(const std::string& affPath, const std::string& dicPath, const Accepts& accepts) {
    return open(affPath, dicPath, accepts, Options{});
  }
  ~SuggestIndex();
  SuggestIndex(const SuggestIndex&) = delete;
  SuggestIndex& operator=(const SuggestIndex&) = delete;

  struct Hit {
    std::string word;  // as the dictionary spells it (Windows-1252)
    int cost;          // the typing-error cost (tenths of an edit)
    int frequency;     // its frequency class
  };
  // The forms within `limit` of the typed word, best first (lowest cost, then commonest), at most
  // `maxHits`; the typed word itself only when `withTyped` (a part of a longer word: lheure → l'heure).
  // Nothing for an empty word or one longer than 64 characters.
  std::vector<Hit> search(std::string_view typed, int limit, std::size_t maxHits, bool withTyped = false) const;
  // The order of hits: cost, lessened by frequency (lower is better).
  static int rank(const Hit& h);
  // The order of hits: by rank, then the cheaper slip, then the word.
  static bool before(const Hit& a, const Hit& b);
  // What a frequency class takes off the rank: never as much as a plain edit.
  static int frequencyBonus(int frequency);
  static constexpr int kRankPerCost = 8;
  static constexpr int kKnownClass = 50;
  static constexpr int kMaxFrequencyBonus = 79;

  std::size_t wordCount() const;
  std::size_t nodeCount() const;
  Origin origin() const { return origin_; }
  const std::string& cachePath() const { return cachePath_; }
  // Where a dictionary's shipped index lies: <folder>/<stem>.mc14sug beside the .dic file (links
  // resolved).
  static std::string shippedPath(const std::string& dicPath);
  // Writes the index as a file open() takes for the same dictionary (at shippedPath(), or a cache
  // folder); false when it cannot be written or the index has no dictionary behind it.
  bool save(const std::string& path) const;
  // Whether the index holds the form, as written.
  bool contains(std::string_view word) const;
  // Every form, in byte order.
  void forEachWord(const std::function<void(const std::string&, int frequency)>& fn) const;

  // One letter of the trie: its children stand together from `first` on. 8 bytes, as stored in the file.
  struct Node {
    std::uint32_t first;
    std::uint8_t ch;
    std::uint8_t count;
    std::uint8_t frequency;  // of the form that ends here
    std::uint8_t flags;      // kEnd: a form ends here
  };
  static constexpr std::uint8_t kEnd = 1;

 private:
  SuggestIndex() = default;
  const Node* nodes() const;
  void walk(TypoMatcher& m, std::string_view skip, int limit, std::vector<Hit>& hits) const;

  std::vector<Node> owned_;
  std::unique_ptr<MorielCommuns14::platform::MappedFile> map_;  // the cache file the nodes are read from
  const Node* mapped_ = nullptr;
  std::size_t count_ = 0;
  std::size_t words_ = 0;
  Origin origin_ = Origin::Built;
  std::string cachePath_;
  Source source_;
};

}  // namespace ssce

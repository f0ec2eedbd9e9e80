// A Hunspell dictionary opened as a read-only lexicon. One object serves every session that opens the same
// files; the engine's lock serialises its use.
#pragma once

#include <hunspell/hunspell.hxx>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "accent_index.hpp"
#include "agreement.hpp"
#include "encoding.hpp"
#include "suggest_index.hpp"

namespace ssce {

// Whether a lower-case prefix with a straight apostrophe is one of French's elided words (l', qu',
// jusqu'...).
bool isElision(std::string_view lowPrefix);
// Whether the Windows-1252 form may follow that elided word: it starts with a vowel or an h, and when it
// is a single letter, it is one that does (l'a, n'y, qu'à; not l'o).
bool followsElision(const std::string& lowPrefix, const std::string& form);

class Dictionary {
 public:
  // The shared dictionary for these files (UTF-8 paths), loaded on first use.
  static std::shared_ptr<Dictionary> open(const std::string& affPath, const std::string& dicPath);

  Dictionary(const std::string& affPath, const std::string& dicPath);
  ~Dictionary();
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // Whether the dictionary's prefixes make the elided forms (l', qu'...): then it says itself which words
  // take which elision.
  bool makesElisions();
  // Whether Hunspell accepts the Windows-1252 word; remembered per word.
  bool spell(const std::string& word);
  // What the dictionary's morphological fields say of the Windows-1252 word (agreement.hpp), every
  // reading of it; none for a word it lacks. Remembered per word.
  const std::vector<Reading>& readings(const std::string& word);
  // How the words that follow `word` (lower case) in the pair counts, or those that stand before it
  // (`before`), spread over grammatical classes (classesOf), each word's count shared among its classes;
  // words the dictionary lacks left out. With an empty `word`, every word of that side of the pairs.
  // Remembered per word.
  struct ClassShares {
    std::unordered_map<std::uint16_t, double> share;
    double total = 0;
  };
  const ClassShares& neighbourClasses(const std::string& word, bool before);
  // Hunspell's own suggestions, in its order; those that Windows-1252 cannot spell are left out.
  std::vector<std::string> suggest(const std::string& word);
  // The forms of the dictionary that the word stands for once its accents are restored ("eleve" → élève,
  // élevé; "l'ecole" → l'école; "Eleve" → Élève), each accepted by Hunspell, best first.
  std::vector<std::string> restoreAccents(const std::string& word);

  struct Near {
    std::string word;  // in the case of the typed word (Capitalised, UPPER), with its apostrophe
    int rank;          // lower is better
  };
  // The forms of the dictionary the typed word most likely stands for, best first (the candidate index
  // and the typing-error model): whole, after an elided l', d', qu'... (also when the apostrophe was left
  // out), and part by part for hyphenated words.
  std::vector<Near> nearWords(const std::string& word, std::size_t max);
  // The candidate index, opened (or built) on first use; nullptr while a build started by
  // openSuggestIndexInBackground runs, when the search falls back on Hunspell's suggestions.
  const SuggestIndex* suggestIndex();
  // Whether the dictionary is large enough for its index to take seconds to build (a .dic of 5,000
  // stems or more).
  bool large() const;
  // Opens the candidate index on a thread of its own, building it when no cache file serves, so that no
  // suggestion waits for a build. `beforeBuild` runs on that thread when the build begins.
  void openSuggestIndexInBackground(std::function<void()> beforeBuild = {});
  // Waits until the index is open or built.
  void waitForSuggestIndex();
  // Writes the candidate index beside the dictionary (SuggestIndex::shippedPath), where every later
  // session maps it read only, for a dictionary that is packaged with its index; leaves the user's cache
  // alone. True when that file holds this dictionary's index, written now or before.
  bool shipSuggestIndex();

 private:
  bool toDict(const std::string& word, std::string& out);
  bool fromDict(const std::string& word, std::string& out);
  std::vector<std::string> restoreWhole(const std::string& word, std::size_t limit);
  const AccentIndex& index();
  bool accepts(const std::string& word);
  // Whether the checker takes an elided form (prefix + word).
  bool elidedAccepted(const std::string& prefix, const std::string& form);
  // The index's hits for the typed word, within `limit` (by default, the reach of its length).
  // Without the index: Hunspell's suggestions (and the accents restored when it has none), ranked as
  // the index ranks.
  std::vector<SuggestIndex::Hit> searchSlowly(const std::string& typed, int limit, std::size_t max, bool withTyped);
  std::vector<SuggestIndex::Hit> searchWhole(const std::string& typed, std::size_t max, bool withTyped = false, int limit = -1);

  std::string aff_;
  std::string dic_;
  Hunspell hunspell_;
  bool utf8_ = true;
  std::unique_ptr<Recoder> toDict_;
  std::unique_ptr<Recoder> fromDict_;
  std::unordered_map<std::string, bool> cache_;
  std::pair<std::string, std::vector<std::string>> lastSuggested_;
  std::unordered_map<std::string, std::vector<Reading>> readings_;
  std::unordered_map<std::string, ClassShares> neighbourClasses_[2];  // after a word, before it
  std::unique_ptr<AccentIndex> index_;
  std::unique_ptr<SuggestIndex> suggestIndex_;
  // The index being opened or built on its own thread, with its own Hunspell (Hunspell objects are not
  // shared between threads).
  struct Background {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool building = false;  // no cache file served: a build runs
    bool done = false;
    std::unique_ptr<SuggestIndex> index;
    std::atomic<bool> cancel{false};
  };
  std::unique_ptr<Background> background_;
  bool elisionsKnown_ = false;   // whether the .aff file was read for elision prefixes
  bool elisionsByAffix_ = false;
};

}  // namespace ssce

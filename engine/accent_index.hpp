// The accent-restoration index: every form of a Hunspell dictionary that carries an accent or a ligature,
// found by its accent-stripped, lower-cased key ("eleve" → élève, élevé).
//
// Hunspell offers no way to list the words a dictionary accepts, so the index reads the .aff and .dic
// files itself and expands each stem with its suffixes (two levels, as Hunspell's twofold suffixes) and
// its non-elision prefixes. The expansion may produce a few forms that Hunspell would refuse (it ignores
// compounding and circumfixes), which is harmless: every candidate is checked by Hunspell before it is
// offered. Elided prefixes (l', d', qu'...) are left out: the engine splits them off before the look-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ssce {

class AccentIndex {
 public:
  struct Candidate {
    std::string word;  // Windows-1252, as the dictionary spells it
    bool stem;         // the form is a stem of the .dic file (a lemma), not only a derived form
    bool noun;         // the form comes from a stem tagged as a noun (po:nom), the commonest kind of word
  };

  // Reads the two files. The dictionary's encoding is taken from its SET line (ISO8859-1 without one).
  // Forms that Windows-1252 cannot spell are left out. False when a file cannot be read.
  bool build(const std::string& affPath, const std::string& dicPath);

  // The forms whose key (see accentKey) is `key`, in no particular order.
  std::vector<Candidate> lookup(std::string_view key) const;

  std::size_t size() const { return entries_.size(); }
  // The i-th form in the index's own order (by key hash): a fair sample of the forms, for measuring.
  Candidate at(std::size_t i) const;

 private:
  enum : std::uint32_t { kStem = 1, kNoun = 2 };
  struct Entry {
    std::uint64_t hash;
    std::uint32_t offset;  // into pool_
    std::uint32_t marks;   // kStem, kNoun
  };
  std::vector<Entry> entries_;
  std::string pool_;  // the forms, each ended by a NUL
};

std::uint64_t keyHash(std::string_view key);

}  // namespace ssce

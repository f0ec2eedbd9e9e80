// How likely a French typist is to have typed one word for another: a weighted edit distance whose costs
// follow the errors people make on an AZERTY keyboard. Costs are in tenths of a plain edit (a letter
// replaced by an unrelated one costs 10, one typed too many 9); the common slips cost less:
//  - a letter left out (6);
//  - a missing or wrong accent (e/é/è/ê/ë, a/à/â, c/ç, u/ù/û, i/î/ï, o/ô) and œ/oe, æ/ae;
//  - a neighbouring key of the AZERTY layout, a letter typed twice or once where it is doubled;
//  - two letters swapped;
//  - sounds that French spells several ways: s/ss/c/ç, an/en, o/au/eau, é/er/ez/ai/ait, f/ph, k/qu,
//    in/ain/ein, ge/j;
//  - endings that sound alike, at the end of the typed word: é/er/ez/ée/és/ai, ais/ait/aient, e/es/ent,
//    s/x/t/d, ons/ont; and silent letters: a final t, s or d typed too many, an h after t, r, c or p,
//    an h left out at the start.
// Letters compare without their case, except that a lower-case letter typed for a capital costs 7: proper
// nouns and acronyms (Amos, dB) come after the common words a lower-case typo is close to.
// Words are Windows-1252, as the engine's entries take them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ssce {

class TypoModel {
 public:
  static constexpr int kPlain = 10;  // a plain edit
  // More for an edit of the first letter (other than an accent or a ligature), a multi-letter spelling
  // of a sound at the start included.
  static constexpr int kFirstLetter = 3;

  static const TypoModel& french();

  // The cost of the candidate's letter b standing where the typist typed a (both lower-cased).
  int substitute(unsigned char a, unsigned char b) const { return sub_[a][b]; }
  // The cost of a letter the typist left out: b, after the candidate's letter `before` (0 at the start).
  int leftOut(unsigned char b, unsigned char before) const;
  // The cost of a letter typed too many: a, between the typed letters `before` and `after` (0 at an end).
  int typedTooMany(unsigned char a, unsigned char before, unsigned char after) const;
  int swapped() const { return 6; }
  // The case cost of the candidate's letter c for the typed letter t (same letter once lower-cased).
  static int caseCost(unsigned char typed, unsigned char cand);

  // Multi-letter confusions: `typed` written for `meant`, at that cost.
  struct Rule {
    std::string_view typed;
    std::string_view meant;
    int cost;
    bool atEnd = false;  // only for the typed word's last letters (an ending)
  };
  const std::vector<Rule>& rules() const { return rules_; }

  // How far a typed word of this length may be from what was meant: short words have many close
  // neighbours, long ones room for two slips.
  static int reach(std::size_t length) {
    if (length <= 2) return 8;
    if (length <= 4) return 12;
    if (length <= 6) return 14;
    if (length <= 9) return 18;
    return 22;
  }

  // The cost of the whole word `typed` standing for `meant` (the same measure as the index's search),
  // or a value above `limit` when it is over it.
  int distance(std::string_view typed, std::string_view meant, int limit) const;

 private:
  TypoModel();
  std::uint8_t sub_[256][256];
  bool neighbours_[256][256];
  std::vector<Rule> rules_;
};

}  // namespace ssce

namespace ssce {

// The rows of the weighted distance between one typed word and candidates that grow a letter at a time
// (the letters of a path down a trie): push(j, c) adds the candidate's j-th letter.
class TypoMatcher {
 public:
  static constexpr std::size_t kMaxLen = 64;  // longer words and candidates are not matched

  TypoMatcher(const TypoModel& model, std::string_view typed);
  void push(std::size_t j, unsigned char c);
  // The cost of the typed word for the candidate's first j letters.
  int cost(std::size_t j) const { return rows_[j][n_]; }
  // True when no candidate that starts with these j letters can cost `limit` or less.
  bool hopeless(std::size_t j, int limit) const;
  std::size_t size() const { return n_; }

 private:
  const TypoModel& model_;
  std::size_t n_ = 0;
  std::array<unsigned char, kMaxLen> orig_{};
  std::array<unsigned char, kMaxLen> low_{};
  std::array<unsigned char, kMaxLen + 1> path_{};
  std::array<unsigned char, kMaxLen + 1> lowPath_{};
  std::array<std::vector<std::uint16_t>, kMaxLen + 1> rulesAt_{};
  std::vector<std::uint16_t> usable_;  // the rules whose typed letters the word holds (where they may stand)
  std::array<std::array<int, kMaxLen + 1>, kMaxLen + 1> rows_{};
  std::array<int, kMaxLen + 1> rowMin_{};
};

}  // namespace ssce

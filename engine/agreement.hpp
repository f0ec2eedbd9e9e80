// Agreement between two neighbouring words, from what a Hunspell dictionary's morphological fields say of
// each (po: its part of speech, is: its gender and number, po:3pl its person): a determiner and the noun
// or adjective after it, a subject pronoun and the verb after it, a noun and the adjective after it.
// Suggestions for a word of a checked block use it beside the pair counts: "les fichier" has no
// counts against it, but it does not agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ssce {

// One reading of a word (a word may have several: "la" article, pronoun and noun).
struct Reading {
  enum Kind : std::uint8_t { kDeterminer = 1, kNoun = 2, kAdjective = 4, kVerb = 8, kSubject = 16, kInfinitive = 32 };
  enum Number : std::uint8_t { kSingular = 1, kPlural = 2 };
  enum Gender : std::uint8_t { kMasculine = 1, kFeminine = 2 };
  std::uint8_t kind = 0;
  std::uint8_t number = kSingular | kPlural;  // both: invariable, or not said
  std::uint8_t gender = kMasculine | kFeminine;
  std::uint8_t person = 0;  // 1 to 3 for a conjugated verb or a subject pronoun
};

// Every reading of a word, from Hunspell's analyses of it ("st:fichier po:nom is:mas is:pl"); a verb
// reading of several persons ("po:1sg po:2sg") gives one reading each.
std::vector<Reading> readingsOf(const std::vector<std::string>& analyses);

// What the word on the left and the word on the right say of each other: 1 when one of them asks for an
// agreement and some reading of the other meets it, -1 when none does, 0 when neither asks.
int agreement(const std::vector<Reading>& left, const std::vector<Reading>& right);

// The grammatical classes of a word, one for each distinct reading (its kind, number, gender and person):
// what the words that follow another in the pair counts say beyond the words themselves (after puisse,
// an infinitive; after des, a plural).
std::vector<std::uint16_t> classesOf(const std::vector<Reading>& readings);

}  // namespace ssce

// How often two French words follow each other (engine/data/fr_pairs.txt, made by
// scripts/make_word_pairs.py from the same prose as the word counts), built into the library and read where
// it lies: no table is made at load, a look-up halves the sorted lines. Suggestions for a word of a
// checked block use them to weigh each candidate against the words around it.
#pragma once

#include <string_view>

namespace ssce {

// How often the lower-case Windows-1252 word `second` follows `first` in the counts (0 when the pair is
// rarer than the table keeps).
int pairCount(std::string_view first, std::string_view second);

// What the words before and after a candidate say of it, in bits: log2 of how much likelier the
// candidate is after `before` and before `after` than on its own. 0 for an empty neighbour; never more
// than a few bits either way, so that a pair the counts lack cannot sink a word. Lower-case Windows-1252.
double contextLift(std::string_view before, std::string_view candidate, std::string_view after);

}  // namespace ssce

// How often two French words follow each other (engine/data/fr_pairs.txt, made by
// scripts/make_word_pairs.py from the same prose as the word counts), built into the library and read where
// it lies: no table is made at load, a look-up halves the sorted lines. Suggestions for a word of a
// checked block use them to weigh each candidate against the words around it.
#pragma once

#include <functional>
#include <string_view>

namespace ssce {

// How often the lower-case Windows-1252 word `second` follows `first` in the counts (0 when the pair is
// rarer than the table keeps).
int pairCount(std::string_view first, std::string_view second);

// Every word the counts have after `first` (lower-case Windows-1252), with its count; with an empty
// `first`, every pair of the counts.
void forEachFollower(std::string_view first, const std::function<void(const std::string& second, int count)>& fn);

// Every word the counts have before `second`, with its count (a table of the lines by their second word,
// made at the first call); with an empty `second`, the first word of every pair.
void forEachPreceder(std::string_view second, const std::function<void(const std::string& first, int count)>& fn);

// What the words before and after a candidate say of it, in bits: log2 of how much likelier the
// candidate is after `before` and before `after` than on its own. 0 for an empty neighbour; never more
// than a few bits either way, so that a pair the counts lack cannot sink a word. Lower-case Windows-1252.
double contextLift(std::string_view before, std::string_view candidate, std::string_view after);

}  // namespace ssce

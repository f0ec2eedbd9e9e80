// How common French words are: counts from the French manual pages of Debian (engine/data, made by
// scripts/make_word_frequencies.py), built into the library. Suggestions use them to break ties.
#pragma once

#include <cstdint>
#include <string_view>

namespace ssce {

// A class of frequency for the lower-case Windows-1252 word: 0 for a word the counts lack, up to about
// 200 for the commonest ("de"); each doubling of the count adds 12.
int frequencyClass(std::string_view lowerWord);

// The class of a count, and back (the count a class stands for, about).
int frequencyClassOfCount(double count);
double frequencyCountOfClass(int frequencyClass);

// The count of every word together (about: the sum of the counts the classes stand for).
double frequencyTotal();

// A hash of the counts, so that an index built from other counts is rebuilt.
std::uint64_t frequencyDataHash();

}  // namespace ssce

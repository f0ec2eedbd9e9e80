// The word forms of a Hunspell dictionary, read from its .aff and .dic files.
//
// Hunspell offers no way to list the words a dictionary accepts, so this reads the two files itself and
// expands each stem with its suffixes (two levels, as Hunspell's twofold suffixes) and its non-elision
// prefixes. The expansion may produce a few forms that Hunspell would refuse (it ignores compounding and
// circumfixes): callers that must only hold accepted words check each form with Hunspell. Elided prefixes
// (l', d', qu'...) are left out: the engine splits them off before it looks a word up.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ssce {

struct Form {
  const std::u32string& text;
  bool stem;  // a stem of the .dic file (a lemma), not only a derived form
  bool noun;  // from a stem tagged as a noun (po:nom)
  std::size_t entry;  // the .dic entry it comes from (1 for the first): the forms of one word share it
  std::u32string_view suffix;  // what its last suffix added (empty for none): the ending of a tense, a plural
};

// Called once for every form, stems first within each line of the .dic file; a form may come more than
// once. Returning false stops the expansion.
using FormSink = std::function<bool(const Form&)>;

// Reads the two files (the encoding from the SET line, ISO8859-1 without one) and hands every form to the
// sink. False when a file cannot be read or converted.
bool expandDictionary(const std::string& affPath, const std::string& dicPath, const FormSink& sink);

}  // namespace ssce

/*
 * Turns the affix rules and stem list of a dictionary into a stream of word forms. Both files are
 * loaded whole and brought to UTF-8, then the affix text is parsed into one rule table, and only
 * then are the stems walked, because the way a stem's flags are read depends on that table. For
 * each stem the suffixed forms are built first and kept, since the prefix pass combines with them.
 * Forms go to the caller's sink one at a time, and a false answer from it silences the rest of the
 * run.
 */
#include "affix_expansion.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "charset.hpp"
#include "encoding.hpp"
#include "platform/platform.h"

namespace ssce {

namespace {

using Flag = std::uint64_t;
using Flags = std::vector<Flag>;

enum class FlagType { Char, Long, Num, Utf8 };

// Tests one character position of a condition. An empty set matches nothing when plain and
// everything when negated.
struct CondElem {
  bool any = false;
  bool negated = false;
  std::u32string set;
  bool matches(char32_t c) const {
    if (any) return true;
    const bool in = set.find(c) != std::u32string::npos;
    return negated ? !in : in;
  }
};

// An empty strip or add is how a "0" field is held. The flags in cont name further classes to
// apply to the form this rule makes.
struct Rule {
  std::u32string strip;
  std::u32string add;
  Flags cont;
  std::vector<CondElem> cond;
};

// The rules sharing one flag. Each PFX or SFX line sets prefix again, while cross comes from the
// header line alone and stays false without one.
struct AffixClass {
  bool prefix = false;
  bool cross = false;
  std::vector<Rule> rules;
};

// Filled line by line, and read while it is being filled: flagType and aliases decide how the
// flags of later lines are parsed.
struct Aff {
  FlagType flagType = FlagType::Char;
  std::vector<Flags> aliases;  // AF lines, numbered from 1
  std::unordered_map<Flag, AffixClass> classes;
  Flag needAffix = 0;
  Flag forbidden = 0;
  bool fullStrip = false;
  bool afCountSeen = false;
};

std::vector<std::u32string> splitFields(const std::u32string& line) {
  std::vector<std::u32string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == U' ' || line[i] == U'\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != U' ' && line[j] != U'\t') ++j;
    out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// With allowAlias and a non-empty alias table, the text must be a whole decimal number: with two
// aliases, "2" gives the second, while "0", "3" and "2x" give no flags. Checking the bound after
// each digit also keeps a long number from overflowing.
Flags parseFlags(const std::u32string& s, const Aff& aff, bool allowAlias) {
  Flags out;
  if (allowAlias && !aff.aliases.empty()) {
    std::size_t n = 0;
    for (char32_t c : s) {
      if (c < U'0' || c > U'9') return out;
      n = n * 10 + (c - U'0');
      if (n > aff.aliases.size()) return out;
    }
    if (n >= 1) out = aff.aliases[n - 1];
    return out;
  }
  switch (aff.flagType) {
    case FlagType::Long:
      // Packs two characters into one flag. A code point fits in 21 bits, so no two pairs collide:
      // "Aa" becomes (0x41 << 21) | 0x61. A last character without a partner is dropped.
      for (std::size_t i = 0; i + 1 < s.size(); i += 2) out.push_back((Flag{s[i]} << 21) | s[i + 1]);
      break;
    case FlagType::Num: {
      Flag n = 0;
      bool have = false;
      for (char32_t c : s) {
        if (c >= U'0' && c <= U'9') {
          n = n * 10 + (c - U'0');
          // Tells a number that was read from an empty slot, so "1,,2" gives 1 and 2 with no zero
          // between them.
          have = true;
        } else if (c == U',') {
          if (have) out.push_back(n);
          n = 0;
          have = false;
        }
      }
      if (have) out.push_back(n);
      break;
    }
    case FlagType::Char:
    case FlagType::Utf8:
      for (char32_t c : s) out.push_back(c);
      break;
  }
  return out;
}

// Reads a field that names a flag itself, so aliases are off. Zero stands for no flag, and hasFlag
// never matches it.
Flag parseOneFlag(const std::u32string& s, const Aff& aff) {
  Flags f = parseFlags(s, aff, false);
  return f.empty() ? 0 : f.front();
}

// Gives one element per character position: "[^aeiou]y" becomes a negated set, then a set holding
// y. A lone "." gives an empty list, which holds for any word, even an empty one.
std::vector<CondElem> parseCondition(const std::u32string& s) {
  std::vector<CondElem> out;
  if (s == U".") return out;
  std::size_t i = 0;
  while (i < s.size()) {
    CondElem e;
    if (s[i] == U'[') {
      ++i;
      if (i < s.size() && s[i] == U'^') {
        e.negated = true;
        ++i;
      }
      while (i < s.size() && s[i] != U']') e.set.push_back(s[i++]);
      // Steps over the closing bracket. When it is missing, i ends one past the size and the outer
      // loop still stops.
      ++i;
    } else if (s[i] == U'.') {
      e.any = true;
      ++i;
    } else {
      e.set.push_back(s[i++]);
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Binary mode keeps the bytes as stored, so carriage returns survive here and forEachLine drops
// them.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(MorielCommuns14::platform::crtPath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Runs on the raw bytes, before any conversion, since its answer decides the conversion. The first
// SET line wins, and reading the name with >> leaves out blanks and a trailing carriage return.
std::string declaredEncoding(const std::string& aff) {
  std::istringstream in(aff);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("SET", 0) == 0 && line.size() > 3 && (line[3] == ' ' || line[3] == '\t')) {
      std::istringstream ls(line.substr(3));
      std::string enc;
      ls >> enc;
      return enc;
    }
  }
  return "ISO8859-1";
}

// Passes each line without its ending, blank lines included, as a view that lives only as long as
// text. The callback can't break the loop; it can only return early on each remaining line.
template <typename Fn>
void forEachLine(const std::string& text, Fn&& fn) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::size_t len = end - pos;
    if (len > 0 && text[pos + len - 1] == '\r') --len;
    fn(std::string_view(text).substr(pos, len));
    pos = end + 1;
  }
}

void parseAff(const std::string& text, Aff& aff) {
  forEachLine(text, [&](std::string_view raw) {
    if (raw.empty() || raw[0] == '#') return;
    const std::u32string line = utf8ToU32(raw);
    const auto f = splitFields(line);
    if (f.empty()) return;
    const std::string tag = u32ToUtf8(f[0]);
    if (tag == "FLAG" && f.size() >= 2) {
      const std::string t = u32ToUtf8(f[1]);
      if (t == "long") aff.flagType = FlagType::Long;
      if (t == "num") aff.flagType = FlagType::Num;
      if (t == "UTF-8") aff.flagType = FlagType::Utf8;
    } else if (tag == "AF" && f.size() >= 2) {
      if (!aff.afCountSeen) {
        aff.afCountSeen = true;  // the first AF line gives the count
      } else {
        // The position in the list is the alias number. Aliases must stay off here: once one is
        // stored, a flag string would otherwise be taken for a number.
        aff.aliases.push_back(parseFlags(f[1], aff, false));
      }
    } else if (tag == "NEEDAFFIX" && f.size() >= 2) {
      aff.needAffix = parseOneFlag(f[1], aff);
    } else if (tag == "FORBIDDENWORD" && f.size() >= 2) {
      aff.forbidden = parseOneFlag(f[1], aff);
    } else if (tag == "FULLSTRIP") {
      aff.fullStrip = true;
    } else if ((tag == "PFX" || tag == "SFX") && f.size() >= 4) {
      const Flag flag = parseOneFlag(f[1], aff);
      auto& cls = aff.classes[flag];
      cls.prefix = (tag == "PFX");
      // Separates a header such as "SFX S Y 12" from a rule line. The count in its last field is
      // checked for digits but not used: rules are added as they come.
      const bool header = (f.size() == 4 && (f[2] == U"Y" || f[2] == U"N")) &&
                          std::all_of(f[3].begin(), f[3].end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
      if (header) {
        cls.cross = (f[2] == U"Y");
        return;
      }
      if (f.size() < 5) return;
      Rule r;
      if (f[2] != U"0") r.strip = f[2];
      std::u32string add = f[3];
      const std::size_t slash = add.find(U'/');
      // The continuation flags are cut off before the "0" test, so "0/X" adds nothing yet keeps
      // its flag X.
      if (slash != std::u32string::npos) {
        r.cont = parseFlags(add.substr(slash + 1), aff, true);
        add.resize(slash);
      }
      if (add != U"0") r.add = add;
      r.cond = parseCondition(f[4]);
      cls.rules.push_back(std::move(r));
    }
  });
}

bool hasFlag(const Flags& flags, Flag f) { return f != 0 && std::find(flags.begin(), flags.end(), f) != flags.end(); }

// Aligns the condition with the last characters of the word, before anything is stripped. For
// "baby" and "[^aeiou]y", base is 2, so the set is tested on b and the y on y.
bool condAtEnd(const std::vector<CondElem>& cond, const std::u32string& w) {
  if (cond.size() > w.size()) return false;
  const std::size_t base = w.size() - cond.size();
  for (std::size_t i = 0; i < cond.size(); ++i) {
    if (!cond[i].matches(w[base + i])) return false;
  }
  return true;
}

bool condAtStart(const std::vector<CondElem>& cond, const std::u32string& w) {
  if (cond.size() > w.size()) return false;
  for (std::size_t i = 0; i < cond.size(); ++i) {
    if (!cond[i].matches(w[i])) return false;
  }
  return true;
}

// Strip "y" and add "ies" turn "baby" into "babies". A rule that strips the whole word is refused
// unless fullStrip is set. Use out only after a true result.
bool applySuffix(const Rule& r, const std::u32string& w, bool fullStrip, std::u32string& out) {
  if (r.strip.size() > w.size() || (!fullStrip && r.strip.size() == w.size() && !r.strip.empty())) return false;
  if (!r.strip.empty() && w.compare(w.size() - r.strip.size(), r.strip.size(), r.strip) != 0) return false;
  if (!condAtEnd(r.cond, w)) return false;
  out.assign(w, 0, w.size() - r.strip.size());
  out += r.add;
  return !out.empty();
}

// Mirrors applySuffix at the front of the word. Here out receives the added text before w is read,
// so the two must be different strings.
bool applyPrefix(const Rule& r, const std::u32string& w, bool fullStrip, std::u32string& out) {
  if (r.strip.size() > w.size() || (!fullStrip && r.strip.size() == w.size() && !r.strip.empty())) return false;
  if (!r.strip.empty() && w.compare(0, r.strip.size(), r.strip) != 0) return false;
  if (!condAtStart(r.cond, w)) return false;
  out = r.add;
  out.append(w, r.strip.size(), std::u32string::npos);
  return !out.empty();
}

bool isElision(const Rule& r) {
  return !r.add.empty() && (r.add.back() == U'\'' || r.add.back() == U'\u2019');
}

}  // namespace

bool expandDictionary(const std::string& affPath, const std::string& dicPath, const FormSink& sink) {
  std::string affText;
  std::string dicText;
  if (!readFile(affPath, affText) || !readFile(dicPath, dicText)) return false;
  // Must come before the encoding lookup, which wants SET at the very start of a line and would
  // miss it behind the mark.
  for (std::string* t : {&affText, &dicText}) {
    if (t->rfind("\xEF\xBB\xBF", 0) == 0) t->erase(0, 3);  // a byte-order mark
  }
  const std::string enc = declaredEncoding(affText);
  if (!isUtf8Name(enc)) {
    // The .aff file's encoding serves for both files. A failed conversion returns before the sink
    // has seen any form.
    Recoder conv(charsetName(enc), "UTF-8");
    std::string tmp;
    if (!conv.convert(affText, tmp)) return false;
    affText.swap(tmp);
    if (!conv.convert(dicText, tmp)) return false;
    dicText.swap(tmp);
  }
  Aff aff;
  parseAff(affText, aff);

  bool going = true;
  bool noun = false;
  std::size_t entry = 0;
  // The form text refers to a working buffer, so a sink that keeps it must copy it. The suffix
  // view points into the rule table, which lasts until expandDictionary returns. Both noun and
  // entry are read at the call, so they must be set before a line's first emit.
  auto emit = [&](const std::u32string& form, bool stem, std::u32string_view suffix) {
    if (going) going = sink(Form{form, stem, noun, entry, suffix});
  };

  // Two buffers are needed because a second-level suffix reads its base from tmp while writing to
  // tmp2.
  std::u32string tmp;
  std::u32string tmp2;
  bool first = true;
  forEachLine(dicText, [&](std::string_view rawLine) {
    if (!going) return;
    if (first) {  // the word count
      first = false;
      return;
    }
    if (rawLine.empty() || rawLine[0] == '\t' || rawLine[0] == '#') return;
    // The word ends at the first unescaped slash, or at the first blank.
    std::u32string line = utf8ToU32(rawLine);
    std::u32string word;
    std::u32string flagText;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
      const char32_t c = line[i];
      // "km\/h/S" gives the word "km/h" and the flag text "S". A slash with no word before it is
      // kept as a character of the word.
      if (c == U'\\' && i + 1 < line.size() && line[i + 1] == U'/') {
        word.push_back(U'/');
        ++i;
      } else if (c == U'/' && !word.empty()) {
        ++i;
        while (i < line.size() && line[i] != U' ' && line[i] != U'\t') flagText.push_back(line[i++]);
        break;
      } else if (c == U' ' || c == U'\t') {
        break;
      } else {
        word.push_back(c);
      }
    }
    if (word.empty()) return;
    // Counted before the forbidden test, so a forbidden word uses up a number though it emits
    // nothing.
    ++entry;
    const Flags flags = parseFlags(flagText, aff, true);
    noun = rawLine.find("po:nom") != std::string_view::npos;
    if (hasFlag(flags, aff.forbidden)) return;
    // A stem that needs an affix is not a word alone, but it still serves as the base for the
    // rules below.
    if (!hasFlag(flags, aff.needAffix)) emit(word, true, {});

    // Suffixes, with their continuation suffixes.
    struct Formed {
      std::u32string form;
      bool cross;
      std::u32string_view suffix;
    };
    std::vector<Formed> suffixed;
    for (Flag f : flags) {
      auto it = aff.classes.find(f);
      if (it == aff.classes.end() || it->second.prefix) continue;
      for (const Rule& r : it->second.rules) {
        if (!applySuffix(r, word, aff.fullStrip, tmp)) continue;
        const bool needs = hasFlag(r.cont, aff.needAffix);
        // A rule may rebuild the stem itself, for example by stripping "er" and adding "er"; that
        // form still counts as a stem.
        if (!needs) emit(tmp, tmp == word, r.add);
        // Kept even when the form needs another affix, since a prefix may supply it. The text is
        // copied because tmp is reused.
        suffixed.push_back({tmp, it->second.cross, r.add});
        for (Flag f2 : r.cont) {
          auto it2 = aff.classes.find(f2);
          if (it2 == aff.classes.end() || it2->second.prefix) continue;
          for (const Rule& r2 : it2->second.rules) {
            // Second-level forms are emitted but not added to suffixed, so the prefix pass does
            // not see them.
            if (applySuffix(r2, tmp, aff.fullStrip, tmp2) && !hasFlag(r2.cont, aff.needAffix)) emit(tmp2, false, r2.add);
          }
        }
      }
    }
    // Prefixes other than elisions, on the stem and on the cross-product suffixed forms.
    for (Flag f : flags) {
      auto it = aff.classes.find(f);
      if (it == aff.classes.end() || !it->second.prefix) continue;
      for (const Rule& r : it->second.rules) {
        if (isElision(r)) continue;
        if (applyPrefix(r, word, aff.fullStrip, tmp)) emit(tmp, false, {});
        // The bare stem takes the prefix whatever cross says; combining with a suffixed form needs
        // cross on both classes.
        if (!it->second.cross) continue;
        for (const auto& s : suffixed) {
          if (s.cross && applyPrefix(r, s.form, aff.fullStrip, tmp)) emit(tmp, false, s.suffix);
        }
      }
    }
  });
  // Also reached when the sink stopped the run, so true does not mean that every form was
  // delivered.
  return true;
}

}  // namespace ssce

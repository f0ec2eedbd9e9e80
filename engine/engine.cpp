// The nineteen entries of libssce4232.so: sessions, lexicons, blocks and suggestions.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "charset.hpp"
#include "dictionary.hpp"
#include "ssce4232.h"
#include "text_lexicon.hpp"
#include "typo_model.hpp"
#include "word_pairs.hpp"

namespace {

using namespace ssce;

constexpr std::uint32_t kFlagMask = 0x1FFFF;

// The options of a new session (README: "Options").
constexpr std::uint32_t kDefaultOptions =
    SSCE_IGNORE_MIXED_DIGITS_OPT | SSCE_REPORT_UNCAPPED_OPT | SSCE_REPORT_MIXED_CASE_OPT | SSCE_REPORT_SPELLING_OPT |
    SSCE_REPORT_DOUBLED_WORD_OPT | SSCE_CASE_SENSITIVE_OPT | SSCE_SPLIT_HYPHENATED_WORDS_OPT |
    SSCE_SPLIT_CONTRACTED_WORDS_OPT | SSCE_SUGGEST_SPLIT_WORDS_OPT | SSCE_SUGGEST_PHONETIC_OPT |
    SSCE_SUGGEST_TYPOGRAPHICAL_OPT | SSCE_STRIP_POSSESSIVES_OPT;

constexpr std::array<int16_t, 19> kLanguages = {
    SSCE_AMER_ENGLISH_LANG,      SSCE_BRIT_ENGLISH_LANG,      SSCE_CATALAN_LANG,         SSCE_CZECH_LANG,
    SSCE_DANISH_LANG,            SSCE_DUTCH_LANG,             SSCE_FINNISH_LANG,         SSCE_FRENCH_LANG,
    SSCE_GERMAN_LANG,            SSCE_HUNGARIAN_LANG,         SSCE_ITALIAN_LANG,         SSCE_NORWEGIAN_BOKMAL_LANG,
    SSCE_NORWEGIAN_NYNORSK_LANG, SSCE_POLISH_LANG,            SSCE_PORTUGUESE_BRAZIL_LANG, SSCE_PORTUGUESE_IBERIAN_LANG,
    SSCE_RUSSIAN_LANG,           SSCE_SPANISH_LANG,           SSCE_SWEDISH_LANG};

struct LexSlot {
  std::shared_ptr<Dictionary> dict;
  std::unique_ptr<TextLexicon> text;
  bool used() const { return dict || text; }
};

struct Block {
  std::string text;
  std::size_t cur = 0;  // the current word is the first one that starts here or after
  // The words of the text, counted on first demand and forgotten when the text changes: a checker asks
  // for the block's figures at every misspelt word, and counting each time made a block's check
  // quadratic.
  int32_t words = -1;
};

struct Session {
  std::uint32_t options = kDefaultOptions;
  int32_t language = SSCE_FRENCH_LANG;
  int32_t charset = SSCE_ISO_8859_1_CHARSET;
  std::array<LexSlot, SSCE_MAX_LEX_PER_SESSION> lex;
  std::array<std::optional<Block>, SSCE_MAX_BLOCKS_PER_SESSION> blocks;
  // The block whose check last stopped on a word (-1: none): suggestions for the word at its cursor are
  // weighed against the words around it.
  int16_t checkedBlock = -1;
  std::size_t checkedAt = 0;  // where that word starts
};

std::mutex g_mutex;
std::array<std::unique_ptr<Session>, SSCE_MAX_SESSIONS> g_sessions;

// Runs an entry under the engine's lock; an allocation failure answers SSCE_OUT_OF_MEMORY_ERR.
template <typename R, typename Fn>
R guarded(Fn&& fn) {
  try {
    std::lock_guard<std::mutex> lock(g_mutex);
    return fn();
  } catch (const std::bad_alloc&) {
    return SSCE_OUT_OF_MEMORY_ERR;
  } catch (...) {
    return SSCE_UNSUPPORTED_ACTION_ERR;
  }
}

Session* findSession(int16_t sId) {
  if (sId < 0 || sId >= SSCE_MAX_SESSIONS) return nullptr;
  return g_sessions[static_cast<std::size_t>(sId)].get();
}

Block* findBlock(Session& s, int16_t blkId) {
  if (blkId < 0 || blkId >= SSCE_MAX_BLOCKS_PER_SESSION) return nullptr;
  auto& b = s.blocks[static_cast<std::size_t>(blkId)];
  return b ? &*b : nullptr;
}

LexSlot* findLex(Session& s, int16_t lexId) {
  if (lexId < 0 || lexId >= SSCE_MAX_LEX_PER_SESSION) return nullptr;
  auto& l = s.lex[static_cast<std::size_t>(lexId)];
  return l.used() ? &l : nullptr;
}

// The entries that name a session, a lexicon or a block: each identifier checked in that order and
// answered with its own error code before the entry's work runs under the lock.
template <typename R, typename Fn>
R onSession(int16_t sId, Fn&& fn) {
  return guarded<R>([&]() -> R {
    Session* s = findSession(sId);
    if (s == nullptr) return SSCE_BAD_SESSION_ID_ERR;
    return fn(s);
  });
}

template <typename R, typename Fn>
R onLex(int16_t sId, int16_t lexId, Fn&& fn) {
  return onSession<R>(sId, [&](Session* s) -> R {
    LexSlot* l = findLex(*s, lexId);
    if (l == nullptr) return SSCE_BAD_LEXICON_ID_ERR;
    return fn(s, l);
  });
}

template <typename R, typename Fn>
R onBlock(int16_t sId, int16_t blkId, Fn&& fn) {
  return onSession<R>(sId, [&](Session* s) -> R {
    Block* b = findBlock(*s, blkId);
    if (b == nullptr) return SSCE_BAD_BLOCK_ID_ERR;
    return fn(s, b);
  });
}

int freeLexSlot(const Session& s) {
  for (std::size_t i = 0; i < s.lex.size(); ++i) {
    if (!s.lex[i].used()) return static_cast<int>(i);
  }
  return -1;
}

// Writes text into buf (size sz) with its NUL, cut to fit; false when it had to be cut or nothing fits.
bool writeText(char* buf, int32_t sz, std::string_view text) {
  if (buf == nullptr || sz <= 0) return false;
  const std::size_t room = static_cast<std::size_t>(sz) - 1;
  const std::size_t n = std::min(room, text.size());
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return text.size() <= room;
}

bool fileExists(const std::string& path) { return MorielCommuns14::platform::fileFacts(path).regular; }
// The file opens for reading; the path is UTF-8 on every system.
bool fileReadable(const std::string& path) {
  std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
  return in.is_open();
}

// ---- words in a block --------------------------------------------------------------------------------------

// The first word that starts at `from` or after: a run of letters and digits, with single apostrophes,
// hyphens or middle dots between two of them.
bool tokenAt(const std::string& t, std::size_t from, std::size_t& s, std::size_t& e) {
  std::size_t i = from;
  const std::size_t n = t.size();
  while (i < n && !isWordChar(static_cast<unsigned char>(t[i]))) ++i;
  if (i >= n) return false;
  s = i;
  while (i < n) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (isWordChar(c)) {
      ++i;
    } else if (isJoiner(c) && i + 1 < n && isWordChar(static_cast<unsigned char>(t[i + 1]))) {
      ++i;
    } else {
      break;
    }
  }
  e = i;
  return true;
}

bool hasLetter(std::string_view w) {
  return std::any_of(w.begin(), w.end(), [](char c) { return isLetter(static_cast<unsigned char>(c)); });
}

bool hasDigit(std::string_view w) {
  return std::any_of(w.begin(), w.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

// The word before the one at s, when only blanks stand between them.
bool previousWord(const std::string& t, std::size_t s, std::string& prev) {
  std::size_t j = s;
  while (j > 0 && isSpace(static_cast<unsigned char>(t[j - 1]))) --j;
  if (j == s || j == 0 || !isWordChar(static_cast<unsigned char>(t[j - 1]))) return false;
  std::size_t k = j;
  while (k > 0) {
    const auto c = static_cast<unsigned char>(t[k - 1]);
    if (isWordChar(c)) {
      --k;
    } else if (isJoiner(c) && k >= 2 && isWordChar(static_cast<unsigned char>(t[k - 2]))) {
      --k;
    } else {
      break;
    }
  }
  prev = t.substr(k, j - k);
  return true;
}

// Web addresses and e-mail addresses are not words: the blank-delimited chunk holds "://", "@" or starts
// with "www.".
bool inAddress(const std::string& t, std::size_t s, std::size_t e) {
  constexpr std::size_t kReach = 256;
  std::size_t a = s;
  while (a > 0 && s - a < kReach && !isSpace(static_cast<unsigned char>(t[a - 1]))) --a;
  std::size_t b = e;
  while (b < t.size() && b - e < kReach && !isSpace(static_cast<unsigned char>(t[b]))) ++b;
  const std::string_view chunk(t.data() + a, b - a);
  if (chunk.find("://") != std::string_view::npos || chunk.find('@') != std::string_view::npos) return true;
  return chunk.size() > 4 && lower(chunk.substr(0, 4)) == "www.";
}

// ---- checking --------------------------------------------------------------------------------------------------

class Checker {
 public:
  Checker(Session& s, std::uint32_t options) : opts_(options), french_(s.language == SSCE_FRENCH_LANG) {
    for (auto& l : s.lex) {
      if (l.dict) dicts_.push_back(l.dict.get());
      if (!l.text) continue;
      switch (l.text->type()) {
        case LexType::Change: change_.push_back(l.text.get()); break;
        case LexType::Ignore: ignore_.push_back(l.text.get()); break;
        case LexType::Suggest: suggest_.push_back(l.text.get()); break;
        case LexType::Exclude: exclude_.push_back(l.text.get()); break;
      }
    }
  }

  bool on(int32_t opt) const { return (opts_ & static_cast<std::uint32_t>(opt)) != 0; }

  const TextLexicon::Entry* findIn(const std::vector<TextLexicon*>& list, const std::string& w) const {
    for (auto* l : list) {
      if (const auto* e = l->find(w, on(SSCE_CASE_SENSITIVE_OPT))) return e;
    }
    return nullptr;
  }

  // The word as written, by an ignore lexicon or a dictionary.
  bool known(const std::string& w) {
    if (findIn(ignore_, w) != nullptr) return true;
    for (auto* d : dicts_) {
      if (d->spell(w)) return true;
    }
    if (w.find('\x92') != std::string::npos) {
      std::string straight = w;
      std::replace(straight.begin(), straight.end(), '\x92', '\'');
      return known(straight);
    }
    return false;
  }

  bool accepts(const std::string& w, bool dotFollows, int depth) {
    if (known(w)) return true;
    if (!on(SSCE_CASE_SENSITIVE_OPT) && (known(lower(w)) || known(capitalized(w)))) return true;
    if (dotFollows && known(w + ".")) return true;  // abbreviations: etc., av.
    if (depth > 0) return false;
    const std::size_t n = w.size();
    if (on(SSCE_STRIP_POSSESSIVES_OPT) && n > 2 && (w[n - 1] == 's' || w[n - 1] == 'S') &&
        isApostrophe(static_cast<unsigned char>(w[n - 2])) && accepts(w.substr(0, n - 2), false, 1)) {
      return true;
    }
    if (on(SSCE_SPLIT_HYPHENATED_WORDS_OPT) && w.find('-') != std::string::npos) {
      bool all = true;
      std::size_t start = 0;
      while (all && start <= n) {
        std::size_t end = w.find('-', start);
        if (end == std::string::npos) end = n;
        const std::string part = w.substr(start, end - start);
        all = !part.empty() && (!hasLetter(part) || accepts(part, false, 1));
        start = end + 1;
      }
      if (all) return true;
    }
    if (on(SSCE_SPLIT_CONTRACTED_WORDS_OPT)) {
      const auto it = std::find_if(w.begin(), w.end(), [](char c) { return isApostrophe(static_cast<unsigned char>(c)); });
      const std::size_t p = static_cast<std::size_t>(it - w.begin());
      if (it != w.end() && p + 1 < n) {
        const std::string head = w.substr(0, p + 1);
        const std::string rest = w.substr(p + 1);
        if ((known(head) || known(lower(head))) && (!french_ || elidedBefore(head, rest)) && accepts(rest, dotFollows, 1) &&
            !elisionRuledOut(rest)) {
          return true;
        }
      }
    }
    if (on(SSCE_SPLIT_WORDS_OPT) && n >= 4 && n <= 64) {
      for (std::size_t i = 2; i + 2 <= n; ++i) {
        if (known(w.substr(0, i)) && known(w.substr(i))) return true;
      }
    }
    return false;
  }

  // Whether a dictionary that makes the elided forms itself holds this lower-case word: it has already
  // refused the whole (l'uns: un takes l', uns does not).
  bool elisionRuledOut(const std::string& rest) const {
    if (caseShape(rest) != CaseShape::Lower) return false;
    return std::any_of(dicts_.begin(), dicts_.end(), [&](Dictionary* d) { return d->makesElisions() && d->spell(rest); });
  }

  // Whether a French word may be split into this elided word and the rest: a dictionary may hold letters
  // with an apostrophe (q', g') that are no elision, and an elided word stands only before a vowel or an h
  // (c'set, n'g are slips, not c' + set).
  static bool elidedBefore(const std::string& head, const std::string& rest) {
    std::string low = lower(head);
    low.back() = '\'';
    return isElision(low) && followsElision(low, rest);
  }

  bool doubled(const std::string& t, std::size_t s, const std::string& w) const {
    std::string prev;
    if (!previousWord(t, s, prev) || lower(prev) != lower(w)) return false;
    if (french_) {
      const std::string l = lower(w);
      if (l == "nous" || l == "vous") return false;  // nous nous sommes, vous vous êtes
    }
    return true;
  }

  // The report on the word t[s, e): its flags (0: nothing to report) and, for a change or suggest
  // lexicon, the replacement.
  int32_t evaluate(const std::string& t, std::size_t s, std::size_t e, std::string& replacement) {
    replacement.clear();
    const std::string w = t.substr(s, e - s);
    if (!hasLetter(w) || inAddress(t, s, e)) return 0;
    const CaseShape shape = caseShape(w);
    const bool digits = hasDigit(w);
    const bool mixed = shape == CaseShape::Mixed;
    const auto firstLetter = *std::find_if(w.begin(), w.end(), [](char c) { return isLetter(static_cast<unsigned char>(c)); });
    const bool firstUpper = isUpper(static_cast<unsigned char>(firstLetter));
    int32_t flags = 0;
    if (on(SSCE_REPORT_DOUBLED_WORD_OPT) && doubled(t, s, w)) flags |= SSCE_DOUBLED_WORD_RSLT;
    if ((on(SSCE_IGNORE_CAPPED_WORD_OPT) && firstUpper) || (on(SSCE_IGNORE_ALL_CAPS_WORD_OPT) && shape == CaseShape::AllCaps) ||
        (on(SSCE_IGNORE_MIXED_CASE_OPT) && mixed) || (on(SSCE_IGNORE_MIXED_DIGITS_OPT) && digits)) {
      return flags;
    }
    if (digits && on(SSCE_REPORT_MIXED_DIGITS_OPT)) flags |= SSCE_MIXED_DIGITS_WORD_RSLT;
    if (on(SSCE_REPORT_SPELLING_OPT)) {
      if (const auto* c = findIn(change_, w)) {
        replacement = applyCase(c->replacement, shape);
        return flags | SSCE_CHANGE_WORD_RSLT;
      }
      if (const auto* c = findIn(suggest_, w)) {
        replacement = applyCase(c->replacement, shape);
        return flags | SSCE_SUGGEST_WORD_RSLT;
      }
      if (findIn(exclude_, w) != nullptr) return flags | SSCE_MISSPELLED_WORD_RSLT;
    }
    const bool wantMixed = mixed && on(SSCE_REPORT_MIXED_CASE_OPT);
    const bool wantUncapped = shape == CaseShape::Lower && on(SSCE_REPORT_UNCAPPED_OPT);
    if (!on(SSCE_REPORT_SPELLING_OPT) && !wantMixed && !wantUncapped) return flags;
    const bool dotFollows = e < t.size() && t[e] == '.';
    if (accepts(w, dotFollows, 0)) return flags;

    // Not a word as written: is it one in another case? (Asked only when the answer changes the report.)
    bool caseVariant = false;
    if (wantUncapped) {
      caseVariant = known(capitalized(w));
    } else if (wantMixed && on(SSCE_REPORT_SPELLING_OPT)) {
      caseVariant = known(lower(w)) || known(capitalized(w)) || known(upper(w));
    }
    if (wantMixed) {
      flags |= SSCE_MIXED_CASE_WORD_RSLT;
      if (!caseVariant && on(SSCE_REPORT_SPELLING_OPT)) flags |= SSCE_MISSPELLED_WORD_RSLT;
    } else if (wantUncapped && caseVariant) {
      flags |= SSCE_UNCAPPED_WORD_RSLT;
    } else if (on(SSCE_REPORT_SPELLING_OPT)) {
      flags |= SSCE_MISSPELLED_WORD_RSLT;
    }
    return flags;
  }

  const std::vector<Dictionary*>& dicts() const { return dicts_; }
  const std::vector<TextLexicon*>& change() const { return change_; }
  const std::vector<TextLexicon*>& ignore() const { return ignore_; }
  const std::vector<TextLexicon*>& suggestLex() const { return suggest_; }
  const std::vector<TextLexicon*>& exclude() const { return exclude_; }

 private:
  std::uint32_t opts_;
  bool french_;
  std::vector<Dictionary*> dicts_;
  std::vector<TextLexicon*> change_;
  std::vector<TextLexicon*> ignore_;
  std::vector<TextLexicon*> suggest_;
  std::vector<TextLexicon*> exclude_;
};

// ---- suggestions -------------------------------------------------------------------------------------------

struct Suggestion {
  std::string word;
  int score;
};

// The words on either side of a misspelt word in its block (lower case), empty where a sentence or a
// clause ends, or where no word stands: only a neighbour with nothing but blanks between says something.
struct Context {
  std::string before;
  std::string after;
  bool any() const { return !before.empty() || !after.empty(); }
};

bool onlyBlanks(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return isSpace(static_cast<unsigned char>(c)); });
}

// The context of `word` when it is the one the session's last check stopped on, still at its block's
// cursor; nothing otherwise (a word asked about on its own, a block changed or closed since).
Context contextOf(const Session& s, const std::string& word) {
  Context c;
  if (s.checkedBlock < 0) return c;
  const auto& b = s.blocks[static_cast<std::size_t>(s.checkedBlock)];
  std::size_t ws = 0;
  std::size_t we = 0;
  if (!b || !tokenAt(b->text, b->cur, ws, we) || ws != s.checkedAt || std::string_view(b->text).substr(ws, we - ws) != word) {
    return c;
  }
  const std::string& t = b->text;
  // The word before: the last one that ends before this one, looked for a little way back (words are
  // short; a long block is not read again at each suggestion).
  std::size_t pos = ws > 256 ? ws - 256 : 0;
  std::size_t ps = 0;
  std::size_t pe = 0;
  std::size_t s0 = 0;
  std::size_t e0 = 0;
  bool found = false;
  while (tokenAt(t, pos, s0, e0) && e0 <= ws && s0 < ws) {
    ps = s0;
    pe = e0;
    found = true;
    pos = e0;
  }
  const std::string_view text(t);
  if (found && hasLetter(text.substr(ps, pe - ps)) && onlyBlanks(text.substr(pe, ws - pe))) {
    c.before = lower(text.substr(ps, pe - ps));
  }
  if (tokenAt(t, we, s0, e0) && hasLetter(text.substr(s0, e0 - s0)) && onlyBlanks(text.substr(we, s0 - we))) {
    c.after = lower(text.substr(s0, e0 - s0));
  }
  for (std::string* w : {&c.before, &c.after}) std::replace(w->begin(), w->end(), '\x92', '\'');
  return c;
}

// How many rank points a bit of context is worth (a plain edit is 80, the whole range of word counts 79):
// tuned on the tuning part of the sentence benchmark. Context reorders candidates close in cost; it
// seldom overturns a much cheaper slip.
constexpr double kRankPerContextBit = 3.0;

// Rank points a point of agreement is worth, and a bit of what the neighbours say of the candidate's
// class (tuned, as the bit of the pairs, on the tuning part of the sentence benchmark).
constexpr int kRankPerAgreement = 15;
constexpr double kRankPerClassBit = 2.0;
// How many words of a neighbour draw its class shares toward the overall ones, and how many bits a
// class may say either way.
constexpr double kClassPrior = 30.0;
constexpr double kMaxClassBits = 4.0;

// The readings of a word in the first dictionary that has it.
std::vector<Reading> readingsIn(const std::vector<Dictionary*>& dicts, const std::string& word) {
  for (auto* d : dicts) {
    if (const auto& rs = d->readings(word); !rs.empty()) return rs;
  }
  return {};
}

// What the words on either side say of the candidate's grammatical class, in bits: for each, log2 of how
// much likelier the likeliest class of the candidate is beside that word than beside any, the share drawn
// toward the overall one.
double classLift(Dictionary& d, const Context& context, const std::string& candidate) {
  double bits = 0;
  for (const bool before : {true, false}) {
    const std::string& neighbour = before ? context.before : context.after;
    if (neighbour.empty()) continue;
    // The candidate follows the word before it and precedes the word after it.
    const std::string word = before ? candidate.substr(0, candidate.find(' ')) : candidate.substr(candidate.rfind(' ') + 1);
    const auto& prior = d.neighbourClasses("", !before);
    const auto& beside = d.neighbourClasses(neighbour, !before);
    if (prior.total <= 0 || beside.total <= 0) continue;
    const auto classes = classesOf(d.readings(word));
    if (classes.empty()) continue;
    double best = -1e9;
    for (const auto c : classes) {
      const auto pi = prior.share.find(c);
      const double p = ((pi == prior.share.end() ? 0.0 : pi->second) + 0.5) / prior.total;
      const auto bi = beside.share.find(c);
      const double q = ((bi == beside.share.end() ? 0.0 : bi->second) + kClassPrior * p) / (beside.total + kClassPrior);
      best = std::max(best, std::log2(q / p));
    }
    bits += std::clamp(best, -kMaxClassBits, kMaxClassBits);
  }
  return bits;
}

// How well a candidate (lower case) agrees with the words on either side: a point for each neighbour that
// asks for an agreement it meets, a point off for each it fails.
int agreementAround(const std::vector<Dictionary*>& dicts, const Context& context, const std::string& candidate) {
  const std::string head = candidate.substr(0, candidate.find(' '));
  const std::string tail = candidate.substr(candidate.rfind(' ') + 1);
  int points = 0;
  if (!context.before.empty()) points += agreement(readingsIn(dicts, context.before), readingsIn(dicts, head));
  if (!context.after.empty()) points += agreement(readingsIn(dicts, tail), readingsIn(dicts, context.after));
  return points;
}

std::vector<Suggestion> suggestionsFor(Session& s, const std::string& word, int16_t depth, const Context& context = {}) {
  Checker ck(s, s.options);
  std::vector<Suggestion> out;
  const CaseShape shape = caseShape(word);
  auto add = [&](const std::string& w, int score) {
    if (w.empty() || w == word) return;
    if (!ck.on(SSCE_SUGGEST_SPLIT_WORDS_OPT) && w.find(' ') != std::string::npos) return;
    if (ck.findIn(ck.exclude(), w) != nullptr) return;
    out.push_back(Suggestion{w, score});
  };

  if (const auto* c = ck.findIn(ck.change(), word)) add(applyCase(c->replacement, shape), 100);
  if (const auto* c = ck.findIn(ck.suggestLex(), word)) add(applyCase(c->replacement, shape), 100);

  // A full search ranks every candidate, accents restored or not, and the words of the user's ignore
  // lexicons, by the typing-error model; a shallow one only restores accents.
  const bool full = depth < 0 || depth >= 2;
  const bool typo = full && (ck.on(SSCE_SUGGEST_PHONETIC_OPT) || ck.on(SSCE_SUGGEST_TYPOGRAPHICAL_OPT));
  const auto& model = TypoModel::french();
  const int reach = TypoModel::reach(word.size());
  bool near = false;
  if (typo) {
    std::vector<std::pair<std::string, int>> ranked;  // word, rank (lower is better)
    for (auto* d : ck.dicts()) {
      for (auto& h : d->nearWords(word, 10)) ranked.emplace_back(std::move(h.word), h.rank);
    }
    near = !ranked.empty();
    if (context.any()) {
      for (auto& [w, r] : ranked) {
        std::string low = lower(w);
        std::replace(low.begin(), low.end(), '\x92', '\'');
        r -= static_cast<int>(std::lround(kRankPerContextBit * contextLift(context.before, low, context.after)));
        r -= kRankPerAgreement * agreementAround(ck.dicts(), context, low);
        if (!ck.dicts().empty()) r -= static_cast<int>(std::lround(kRankPerClassBit * classLift(*ck.dicts().front(), context, low)));
      }
    }
    // The user's own words count as the commonest ones.
    for (auto* l : ck.ignore()) {
      std::size_t seen = 0;
      for (const auto& e : l->entries()) {
        if (++seen > 50000) break;
        const int cost = model.distance(word, e.word, reach);
        if (cost <= reach) ranked.emplace_back(e.word, SuggestIndex::rank(SuggestIndex::Hit{e.word, cost, 255}));
      }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    int i = 0;
    for (const auto& [w, r] : ranked) add(w, std::max(60, 98 - 2 * i++));
  }
  int rank = 0;
  for (auto* d : ck.dicts()) {
    if (near) break;  // the index holds every accented form: restoring them again would add nothing
    for (const auto& r : d->restoreAccents(word)) add(r, std::max(90, 98 - rank++));
  }
  if (!typo) {
    // Words of the user's ignore lexicons close to this one: accents and case aside, one slip, two.
    for (auto* l : ck.ignore()) {
      std::size_t seen = 0;
      for (const auto& e : l->entries()) {
        if (++seen > 50000) break;
        const int cost = model.distance(word, e.word, reach);
        if (cost <= reach) add(e.word, cost <= 4 ? 96 : cost <= TypoModel::kPlain ? 85 : 70);
      }
    }
  }

  // Hunspell's own search (a hundred times slower than the index) only for what the index cannot reach:
  // compounds, words too far from any form.
  if (typo && !near) {
    for (auto* d : ck.dicts()) {
      int i = 0;
      for (const auto& h : d->suggest(word)) add(h, std::max(10, 80 - 2 * i++));
    }
  }

  std::stable_sort(out.begin(), out.end(), [](const Suggestion& a, const Suggestion& b) { return a.score > b.score; });
  std::vector<Suggestion> unique;
  for (auto& sg : out) {
    if (std::none_of(unique.begin(), unique.end(), [&](const Suggestion& u) { return u.word == sg.word; })) {
      unique.push_back(std::move(sg));
    }
  }
  return unique;
}

// ---- lexicon files -----------------------------------------------------------------------------------------

bool endsWithIgnoreCase(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return s.size() > n && lower(s.substr(s.size() - n)) == suffix;
}

int16_t openLexicon(Session& s, const std::string& path) {
  const int slot = freeLexSlot(s);
  if (slot < 0) return SSCE_TOO_MANY_LEXICONS_ERR;
  LexSlot& l = s.lex[static_cast<std::size_t>(slot)];

  if (fileExists(path) && TextLexicon::looksLikeTextLexicon(path)) {
    auto text = std::make_unique<TextLexicon>();
    const int rc = text->load(path);
    if (rc != 0) return static_cast<int16_t>(rc);
    l.text = std::move(text);
    return static_cast<int16_t>(slot);
  }
  std::string base = path;
  if (endsWithIgnoreCase(path, ".dic") || endsWithIgnoreCase(path, ".aff")) {
    base = path.substr(0, path.size() - 4);
  } else if (fileExists(path) && !(fileExists(path + ".aff") && fileExists(path + ".dic"))) {
    return SSCE_UNKNOWN_LEXICON_TYPE_ERR;
  }
  const std::string aff = base + ".aff";
  const std::string dic = base + ".dic";
  if (!fileExists(aff) || !fileExists(dic)) return SSCE_FILE_NOT_FOUND_ERR;
  if (!fileReadable(aff) || !fileReadable(dic)) return SSCE_FILE_OPEN_ERR;
  l.dict = Dictionary::open(aff, dic);
  // A large dictionary without its index would make the first suggestion wait seconds for the build:
  // the index is opened, or built, on a thread of its own from now on, and suggestions come from
  // Hunspell's search until it is ready.
  if (l.dict->large()) l.dict->openSuggestIndexInBackground();
  return static_cast<int16_t>(slot);
}

bool validWord(const char* w) {
  if (w == nullptr || *w == '\0') return false;
  const std::size_t n = std::strlen(w);
  return n <= static_cast<std::size_t>(SSCE_MAX_WORD_LEN) && std::strpbrk(w, "\t\r\n") == nullptr;
}

}  // namespace

// ---- the entries -------------------------------------------------------------------------------------------------

extern "C" {

SSCE_API int16_t SSCE_CALL SSCE_OpenSession(void) {
  return guarded<int16_t>([]() -> int16_t {
    for (std::size_t i = 0; i < g_sessions.size(); ++i) {
      if (!g_sessions[i]) {
        g_sessions[i] = std::make_unique<Session>();
        return static_cast<int16_t>(i);
      }
    }
    return SSCE_TOO_MANY_SESSIONS_ERR;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_CloseSession(int16_t sId) {
  return onSession<int16_t>(sId, [&](Session*) -> int16_t {
    g_sessions[static_cast<std::size_t>(sId)].reset();
    return 0;
  });
}

SSCE_API int32_t SSCE_CALL SSCE_GetOption(int16_t sId, int32_t opt) {
  return onSession<int32_t>(sId, [&](Session* s) -> int32_t {
    if (opt == SSCE_CHAR_SET_OPT) return s->charset;
    if (opt == SSCE_LANGUAGE_OPT) return s->language;
    const auto bit = static_cast<std::uint32_t>(opt);
    if (opt <= 0 || (bit & ~kFlagMask) != 0 || (bit & (bit - 1)) != 0) return SSCE_UNSUPPORTED_ACTION_ERR;
    return (s->options & bit) != 0 ? 1 : 0;
  });
}

SSCE_API int32_t SSCE_CALL SSCE_SetOption(int16_t sId, int32_t opt, int32_t optVal) {
  return onSession<int32_t>(sId, [&](Session* s) -> int32_t {
    if (opt == SSCE_CHAR_SET_OPT) {
      if (optVal != SSCE_ISO_8859_1_CHARSET) return SSCE_UNSUPPORTED_ACTION_ERR;
      const int32_t old = s->charset;
      s->charset = optVal;
      return old;
    }
    if (opt == SSCE_LANGUAGE_OPT) {
      if (std::find(kLanguages.begin(), kLanguages.end(), optVal) == kLanguages.end()) return SSCE_UNSUPPORTED_ACTION_ERR;
      const int32_t old = s->language;
      s->language = optVal;
      return old;
    }
    const auto bit = static_cast<std::uint32_t>(opt);
    if (opt <= 0 || (bit & ~kFlagMask) != 0 || (bit & (bit - 1)) != 0) return SSCE_UNSUPPORTED_ACTION_ERR;
    const int32_t old = (s->options & bit) != 0 ? 1 : 0;
    if (optVal != 0) {
      s->options |= bit;
    } else {
      s->options &= ~bit;
    }
    return old;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_OpenLex(int16_t sId, const char* fileName, int32_t memBudget) {
  (void)memBudget;
  return onSession<int16_t>(sId, [&](Session* s) -> int16_t {
    if (fileName == nullptr || *fileName == '\0') return SSCE_FILE_NOT_FOUND_ERR;
    return openLexicon(*s, MorielCommuns14::platform::pathFromNarrow(fileName));
  });
}

SSCE_API int16_t SSCE_CALL SSCE_CreateLex(int16_t sId, const char* fileName, int16_t lexType, int16_t lang) {
  return onSession<int16_t>(sId, [&](Session* s) -> int16_t {
    if (lexType < SSCE_CHANGE_LEX_TYPE || lexType > SSCE_EXCLUDE_LEX_TYPE) return SSCE_UNKNOWN_LEXICON_TYPE_ERR;
    if (fileName == nullptr || *fileName == '\0') return SSCE_FILE_OPEN_ERR;
    const int slot = freeLexSlot(*s);
    if (slot < 0) return SSCE_TOO_MANY_LEXICONS_ERR;
    const std::string path = MorielCommuns14::platform::pathFromNarrow(fileName);
    int rc = TextLexicon::create(path, static_cast<LexType>(lexType), lang);
    if (rc != 0) return static_cast<int16_t>(rc);
    auto text = std::make_unique<TextLexicon>();
    rc = text->load(path);
    if (rc != 0) return static_cast<int16_t>(rc);
    s->lex[static_cast<std::size_t>(slot)].text = std::move(text);
    return static_cast<int16_t>(slot);
  });
}

SSCE_API int16_t SSCE_CALL SSCE_CloseLex(int16_t sId, int16_t lexId) {
  return onLex<int16_t>(sId, lexId, [&](Session*, LexSlot* l) -> int16_t {
    l->dict.reset();
    l->text.reset();
    return 0;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_AddToLex(int16_t sId, int16_t lexId, const char* word, const char* replWord) {
  return onLex<int16_t>(sId, lexId, [&](Session*, LexSlot* l) -> int16_t {
    if (!l->text) return SSCE_READ_ONLY_LEXICON_ERR;
    if (!validWord(word)) return SSCE_INVALID_WORD_ERR;
    const std::string repl = replWord != nullptr ? replWord : "";
    if (!repl.empty() && !validWord(repl.c_str())) return SSCE_INVALID_WORD_ERR;
    const LexType type = l->text->type();
    const bool pairs = type == LexType::Change || type == LexType::Suggest;
    if (pairs && repl.empty()) return SSCE_TWO_WORDS_REQUIRED_ERR;
    if (!pairs && !repl.empty()) return SSCE_ONE_WORD_REQUIRED_ERR;
    return static_cast<int16_t>(l->text->add(word, repl));
  });
}

SSCE_API int16_t SSCE_CALL SSCE_DelFromLex(int16_t sId, int16_t lexId, const char* word) {
  return onLex<int16_t>(sId, lexId, [&](Session*, LexSlot* l) -> int16_t {
    if (!l->text) return SSCE_READ_ONLY_LEXICON_ERR;
    if (word == nullptr || *word == '\0') return SSCE_INVALID_WORD_ERR;
    return static_cast<int16_t>(l->text->remove(word));
  });
}

SSCE_API int16_t SSCE_CALL SSCE_OpenBlock(int16_t sId, const char* block, int32_t blkLen, int32_t blkSz, int16_t copyBlock) {
  (void)blkSz;
  (void)copyBlock;
  return onSession<int16_t>(sId, [&](Session* s) -> int16_t {
    for (std::size_t i = 0; i < s->blocks.size(); ++i) {
      if (s->blocks[i]) continue;
      Block b;
      if (block != nullptr) {
        const std::size_t n = blkLen < 0 ? std::strlen(block) : strnlen(block, static_cast<std::size_t>(blkLen));
        b.text.assign(block, n);
      }
      s->blocks[i] = std::move(b);
      return static_cast<int16_t>(i);
    }
    return SSCE_TOO_MANY_BLOCKS_ERR;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_CloseBlock(int16_t sId, int16_t blkId) {
  return onBlock<int16_t>(sId, blkId, [&](Session* s, Block*) -> int16_t {
    s->blocks[static_cast<std::size_t>(blkId)].reset();
    if (s->checkedBlock == blkId) s->checkedBlock = -1;
    return 0;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_CheckBlock(int16_t sId, int16_t blkId, int32_t Options, char* errWord, int16_t errWordSz,
                                 char* repWord, int16_t repWordSz) {
  return onBlock<int16_t>(sId, blkId, [&](Session* s, Block* b) -> int16_t {
    const std::uint32_t opts = Options != 0 ? (static_cast<std::uint32_t>(Options) & kFlagMask) : s->options;
    Checker ck(*s, opts);
    std::size_t pos = b->cur;
    std::size_t ws = 0;
    std::size_t we = 0;
    std::string replacement;
    while (tokenAt(b->text, pos, ws, we)) {
      const int32_t flags = ck.evaluate(b->text, ws, we, replacement);
      if (flags != 0) {
        b->cur = ws;
        s->checkedBlock = blkId;
        s->checkedAt = ws;
        writeText(errWord, errWordSz, std::string_view(b->text).substr(ws, we - ws));
        writeText(repWord, repWordSz, replacement);
        return static_cast<int16_t>(flags);
      }
      pos = we;
    }
    b->cur = b->text.size();
    s->checkedBlock = -1;
    writeText(errWord, errWordSz, "");
    writeText(repWord, repWordSz, "");
    return static_cast<int16_t>(SSCE_END_OF_BLOCK_RSLT);
  });
}

SSCE_API int16_t SSCE_CALL SSCE_NextBlockWord(int16_t sId, int16_t blkId) {
  return onBlock<int16_t>(sId, blkId, [&](Session*, Block* b) -> int16_t {
    std::size_t ws = 0;
    std::size_t we = 0;
    if (!tokenAt(b->text, b->cur, ws, we)) {
      b->cur = b->text.size();
      return static_cast<int16_t>(SSCE_END_OF_BLOCK_RSLT);
    }
    b->cur = we;
    return tokenAt(b->text, b->cur, ws, we) ? int16_t{0} : static_cast<int16_t>(SSCE_END_OF_BLOCK_RSLT);
  });
}

SSCE_API int16_t SSCE_CALL SSCE_GetBlockWord(int16_t sId, int16_t blkId, char* word, int16_t wordSz) {
  return onBlock<int16_t>(sId, blkId, [&](Session*, Block* b) -> int16_t {
    std::size_t ws = 0;
    std::size_t we = 0;
    if (!tokenAt(b->text, b->cur, ws, we)) {
      writeText(word, wordSz, "");
      return SSCE_WORD_NOT_FOUND_ERR;
    }
    return writeText(word, wordSz, std::string_view(b->text).substr(ws, we - ws)) ? int16_t{0} : SSCE_BUFFER_TOO_SMALL_ERR;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_ReplaceBlockWord(int16_t sId, int16_t blkId, const char* word) {
  return onBlock<int16_t>(sId, blkId, [&](Session*, Block* b) -> int16_t {
    if (word == nullptr || *word == '\0') return SSCE_INVALID_WORD_ERR;
    std::size_t ws = 0;
    std::size_t we = 0;
    if (!tokenAt(b->text, b->cur, ws, we)) return SSCE_WORD_NOT_FOUND_ERR;
    const std::size_t n = std::strlen(word);
    if (b->text.size() - (we - ws) + n >= static_cast<std::size_t>(INT32_MAX)) return SSCE_OUT_OF_MEMORY_ERR;
    b->text.replace(ws, we - ws, word, n);
    b->words = -1;
    b->cur = ws;
    return 0;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_DelBlockWord(int16_t sId, int16_t blkId) {
  return onBlock<int16_t>(sId, blkId, [&](Session*, Block* b) -> int16_t {
    std::size_t ws = 0;
    std::size_t we = 0;
    if (!tokenAt(b->text, b->cur, ws, we)) return SSCE_WORD_NOT_FOUND_ERR;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\xA0'; };
    std::size_t from = ws;
    while (from > 0 && blank(b->text[from - 1])) --from;
    std::size_t to = we;
    if (from == ws) {
      while (to < b->text.size() && blank(b->text[to])) ++to;
    }
    b->text.erase(from, to - from);
    b->words = -1;
    b->cur = from;
    return 0;
  });
}

SSCE_API int16_t SSCE_CALL SSCE_GetBlockInfo(int16_t sId, int16_t blkId, int32_t* blkLen, int32_t* blkSz, int32_t* curPos,
                                   int32_t* wordCount) {
  return onBlock<int16_t>(sId, blkId, [&](Session*, Block* b) -> int16_t {
    const auto len = static_cast<int32_t>(b->text.size());
    std::size_t ws = 0;
    std::size_t we = 0;
    if (b->words < 0) {
      int32_t words = 0;
      std::size_t pos = 0;
      while (tokenAt(b->text, pos, ws, we)) {
        if (hasLetter(std::string_view(b->text).substr(ws, we - ws))) ++words;
        pos = we;
      }
      b->words = words;
    }
    const int32_t cur = tokenAt(b->text, b->cur, ws, we) ? static_cast<int32_t>(ws) : len;
    if (blkLen != nullptr) *blkLen = len;
    if (blkSz != nullptr) *blkSz = len + 1;
    if (curPos != nullptr) *curPos = cur;
    if (wordCount != nullptr) *wordCount = b->words;
    return 0;
  });
}

SSCE_API int32_t SSCE_CALL SSCE_GetBlock(int16_t sId, int16_t blkId, char* block, int32_t blkSz) {
  return onBlock<int32_t>(sId, blkId, [&](Session*, Block* b) -> int32_t {
    if (!writeText(block, blkSz, b->text)) return SSCE_BUFFER_TOO_SMALL_ERR;
    return static_cast<int32_t>(b->text.size());
  });
}

SSCE_API int16_t SSCE_CALL SSCE_Suggest(int16_t sId, const char* word, int16_t depth, char* suggestions, int32_t suggestionsSz,
                              int16_t* scores, int16_t nSuggestions) {
  return onSession<int16_t>(sId, [&](Session* s) -> int16_t {
    if (word == nullptr) return SSCE_INVALID_WORD_ERR;
    if (suggestions == nullptr || suggestionsSz < 1) return SSCE_BUFFER_TOO_SMALL_ERR;
    suggestions[0] = '\0';
    if (nSuggestions <= 0 || *word == '\0') return 0;
    // The engine's words, those of its lexicons and of the candidate index, are at most SSCE_MAX_WORD_LEN
    // characters: a longer word has no candidate, and is answered without being read any further, whatever
    // its length (a client may hand over megabytes).
    if (strnlen(word, SSCE_MAX_WORD_LEN + 1) > static_cast<std::size_t>(SSCE_MAX_WORD_LEN)) return 0;
    const auto list = suggestionsFor(*s, word, depth, contextOf(*s, word));
    std::size_t used = 0;
    int16_t count = 0;
    const auto size = static_cast<std::size_t>(suggestionsSz);
    for (const auto& sg : list) {
      if (count >= nSuggestions) break;
      if (used + sg.word.size() + 2 > size) break;  // the word, its NUL and the final NUL
      std::memcpy(suggestions + used, sg.word.data(), sg.word.size());
      used += sg.word.size();
      suggestions[used++] = '\0';
      suggestions[used] = '\0';
      if (scores != nullptr) scores[count] = static_cast<int16_t>(sg.score);
      ++count;
    }
    if (count == 0 && !list.empty()) return SSCE_BUFFER_TOO_SMALL_ERR;
    return count;
  });
}

}  // extern "C"

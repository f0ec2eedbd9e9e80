#include "typo_model.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "charset.hpp"

namespace ssce {

namespace {

// The letter keys of the French AZERTY layout, by row, with each row's offset to the left edge in key
// widths; keys whose centres are within one key width on the same or a neighbouring row are neighbours.
struct Key {
  char c;
  double x;
  int row;
};

std::vector<Key> azerty() {
  std::vector<Key> keys;
  const std::array<std::pair<const char*, double>, 3> rows = {{{"azertyuiop", 0.0}, {"qsdfghjklm", 0.25}, {"wxcvbn", 1.75}}};
  for (int r = 0; r < 3; ++r) {
    const char* s = rows[static_cast<std::size_t>(r)].first;
    for (int i = 0; s[i] != '\0'; ++i) keys.push_back(Key{s[i], rows[static_cast<std::size_t>(r)].second + i, r});
  }
  return keys;
}

// The unaccented letter of a single Windows-1252 letter (é → e), or 0 when it has none of one letter.
unsigned char baseLetter(unsigned char c) {
  const std::string k = accentKey(std::string(1, static_cast<char>(c)));
  return k.size() == 1 ? static_cast<unsigned char>(k[0]) : 0;
}

}  // namespace

const TypoModel& TypoModel::french() {
  static const TypoModel model;
  return model;
}

TypoModel::TypoModel() : sub_{}, neighbours_{} {
  for (const Key& a : azerty()) {
    for (const Key& b : azerty()) {
      const double dx = a.x - b.x;
      const bool near = a.c != b.c && std::abs(a.row - b.row) <= 1 && dx <= 1.0 && dx >= -1.0;
      neighbours_[static_cast<unsigned char>(a.c)][static_cast<unsigned char>(b.c)] = near;
    }
  }
  // Sounds that one letter spells as well as another.
  const std::array<std::pair<char, char>, 7> sounds = {{{'s', 'z'}, {'c', 's'}, {'c', 'k'}, {'i', 'y'}, {'g', 'j'}, {'m', 'n'}, {'x', 's'}}};
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const auto ua = static_cast<unsigned char>(a);
      const auto ub = static_cast<unsigned char>(b);
      int cost = kPlain;
      const unsigned char ba = baseLetter(ua);
      const unsigned char bb = baseLetter(ub);
      if (a == b) {
        cost = 0;
      } else if (ba != 0 && ba == bb && isLetter(ua)) {
        // Accents: left out (e for é) is the commonest, a wrong one next, one too many the rarest.
        const bool ma = isMarked(ua);
        const bool mb = isMarked(ub);
        cost = (!ma && mb) ? 2 : (ma && mb) ? 3 : 4;
      } else if (neighbours_[ua][ub]) {
        cost = 6;
      } else {
        for (const auto& [x, y] : sounds) {
          if ((ba == static_cast<unsigned char>(x) && bb == static_cast<unsigned char>(y)) ||
              (ba == static_cast<unsigned char>(y) && bb == static_cast<unsigned char>(x))) {
            cost = 6;
          }
        }
      }
      sub_[a][b] = static_cast<std::uint8_t>(cost);
    }
  }
  sub_[0xE7][std::uint8_t{'s'}] = 4;  // ç typed for s, and s for ç: the same sound
  sub_[std::uint8_t{'s'}][0xE7] = 4;

  // Multi-letter spellings of one sound, both ways (Windows-1252 bytes: é E9, è E8, ê EA, ç E7, ô F4,
  // œ 9C, æ E6).
  const std::vector<Rule> pairs = {
      {"an", "en", 4},     {"am", "em", 4},       {"o", "au", 4},       {"o", "eau", 4},   {"au", "eau", 3},
      {"\xF4", "au", 4},   {"\xE9", "er", 4},     {"\xE9", "ez", 4},    {"er", "ez", 4},   {"\xE9", "ai", 4},
      {"\xE8", "ai", 4},   {"\xEA", "ai", 4},     {"ais", "ait", 4},    {"\xE9", "ait", 5}, {"er", "ait", 5},
      {"ez", "ait", 5},    {"\xE9", "ais", 5},    {"f", "ph", 4},       {"k", "qu", 4},    {"c", "qu", 5},
      {"in", "ain", 4},    {"in", "ein", 4},      {"ain", "ein", 3},    {"\xE7", "ss", 4}, {"c", "ss", 5},
      {"oe", "\x9C", 1},   {"ae", "\xE6", 1},     {"e", "\x9C", 4},     {"g", "gu", 5},    {"s", "sc", 5},
  };
  for (const Rule& r : pairs) {
    rules_.push_back(r);
    rules_.push_back(Rule{r.meant, r.typed, r.cost + (r.cost == 1 ? 1 : 0)});
  }
  // Endings that sound alike, each written for another when the writer does not know which one the word
  // takes (Veuillais for Veuillez, fichiais for fichier, les fichier): at the end of the typed word only,
  // where they are that common; inside a word they are no likelier than any other slip. Groups of one
  // sound cost 4 a change, the two sounds of é and è 5, each way.
  const std::vector<std::vector<std::string_view>> endings = {
      {"é", "er", "ez", "é" "e", "é" "es", "é" "s", "ai"},  // é, and what sounds as é
      {"ais", "ait", "aient", "ai", "ès", "èt"},                  // è
      {"e", "es", "ent"},                                               // a silent end
      {"s", "x", "t", "d", "ts", "ds"},                                 // a silent consonant
      {"ons", "ont", "on"},
      {"if", "ive"}, {"eur", "euse"}, {"el", "elle"}, {"al", "aux", "als"}, {"eux", "euse"}};
  const auto inRules = [&](std::string_view t, std::string_view m) {
    return std::any_of(rules_.begin(), rules_.end(), [&](const Rule& r) { return r.typed == t && r.meant == m; });
  };
  // Two endings that differ only by a final e or s are the word's agreement (ée, ées; e, es): the
  // typed one is as likely as not what the sentence wants, and the words around choose.
  const auto agreementOnly = [](std::string_view a, std::string_view b) {
    if (a.size() > b.size()) std::swap(a, b);
    return b.substr(0, a.size()) == a && b.substr(a.size()).find_first_not_of("es") == std::string_view::npos;
  };
  for (std::size_t g = 0; g < endings.size(); ++g) {
    for (const auto t : endings[g]) {
      for (const auto m : endings[g]) {
        if (t != m && !inRules(t, m)) rules_.push_back(Rule{t, m, agreementOnly(t, m) ? 6 : 4, true});
      }
      if (g != 0) continue;
      for (const auto m : endings[1]) {
        if (t != m && !inRules(t, m)) rules_.push_back(Rule{t, m, 5, true});
        if (t != m && !inRules(m, t)) rules_.push_back(Rule{m, t, 5, true});
      }
    }
  }
  for (const Rule& r : std::vector<Rule>{{"ge", "j", 4}, {"j", "ge", 4}, {"ei", "ai", 4}, {"ai", "ei", 4},
                                         {"sion", "tion", 4}, {"tion", "sion", 4}, {"cs", "x", 4}, {"x", "cs", 4}}) {
    if (!inRules(r.typed, r.meant)) rules_.push_back(r);
  }
}

int TypoModel::leftOut(unsigned char b, unsigned char before) const {
  if (b == before) return 4;  // a doubled letter typed once
  // Any letter, silent (h, endings) or not: a letter left out is as common a slip as a neighbouring
  // key, so that a short word missing one (mtin, pys) finds its word (matin, pays) before the commoner
  // words a letter too many or a plain slip away (min, pas).
  return 6;
}

int TypoModel::typedTooMany(unsigned char a, unsigned char before, unsigned char after) const {
  if (a == before) return 4;  // a key pressed twice
  if (neighbours_[a][before] || neighbours_[a][after]) return 6;  // a finger on two keys
  // A silent letter written where the word has none: a final t, s or d (parmis, tild), a little dearer
  // than a doubled letter typed once; an h after t, r, c or p (rhéseau, thoujours). A final e stays as
  // dear as any e too many: travaile is travaille before travail.
  if (after == 0 && before != 0 && (a == 't' || a == 's' || a == 'd')) return 5;
  if (a == 'h' && (before == 't' || before == 'r' || before == 'c' || before == 'p')) return 6;
  if (a == 'h' || a == 'e' || a == 's') return 8;
  return 9;
}

int TypoModel::caseCost(unsigned char typed, unsigned char cand) {
  return (typed != cand && isLower(typed) && isUpper(cand)) ? 7 : 0;
}

int TypoModel::distance(std::string_view typed, std::string_view meant, int limit) const {
  if (typed.size() > TypoMatcher::kMaxLen || meant.size() > TypoMatcher::kMaxLen) return limit + 1;
  TypoMatcher m(*this, typed);
  int best = limit + 1;
  for (std::size_t j = 1; j <= meant.size(); ++j) {
    m.push(j, static_cast<unsigned char>(meant[j - 1]));
    if (m.hopeless(j, limit)) return limit + 1;
  }
  best = m.cost(meant.size());
  return best;
}

// ---- the matcher ---------------------------------------------------------------------------------------------

TypoMatcher::TypoMatcher(const TypoModel& model, std::string_view typed) : model_(model) {
  n_ = std::min(typed.size(), kMaxLen);
  for (std::size_t i = 0; i < n_; ++i) {
    orig_[i] = static_cast<unsigned char>(typed[i]);
    low_[i] = toLower(orig_[i]);
  }
  // The rules that can end at each typed position.
  const std::string_view low(reinterpret_cast<const char*>(low_.data()), n_);
  for (std::size_t r = 0; r < model.rules().size(); ++r) {
    const auto& rule = model.rules()[r];
    for (std::size_t pos = low.find(rule.typed); pos != std::string_view::npos; pos = low.find(rule.typed, pos + 1)) {
      if (rule.atEnd && pos + rule.typed.size() != n_) continue;
      rulesAt_[pos + rule.typed.size()].push_back(static_cast<std::uint16_t>(r));
      if (usable_.empty() || usable_.back() != r) usable_.push_back(static_cast<std::uint16_t>(r));
    }
  }
  auto& row0 = rows_[0];
  row0[0] = 0;
  for (std::size_t i = 1; i <= n_; ++i) {
    row0[i] = row0[i - 1] + model_.typedTooMany(low_[i - 1], i >= 2 ? low_[i - 2] : 0, i < n_ ? low_[i] : 0) +
              (i == 1 ? TypoModel::kFirstLetter : 0);
  }
  rowMin_[0] = 0;
}

void TypoMatcher::push(std::size_t j, unsigned char c) {
  path_[j - 1] = c;
  lowPath_[j - 1] = toLower(c);
  const unsigned char b = lowPath_[j - 1];
  const unsigned char before = j >= 2 ? lowPath_[j - 2] : 0;
  auto& r = rows_[j];
  const auto& u = rows_[j - 1];
  // People seldom get a word's first letter wrong: any edit of it costs a little more.
  const int first = j == 1 ? TypoModel::kFirstLetter : 0;
  // A silent h at the start is left out more often than any first letter (aut, abitude).
  const int left = j == 1 && b == 'h' ? model_.leftOut(b, before) - 1 : model_.leftOut(b, before) + first;
  r[0] = u[0] + left;
  int lo = r[0];
  for (std::size_t i = 1; i <= n_; ++i) {
    const unsigned char a = low_[i - 1];
    const int sub = model_.substitute(a, b);
    int v = u[i - 1] + sub + (sub >= 6 && i == 1 ? first : 0) + TypoModel::caseCost(orig_[i - 1], c);
    v = std::min(v, u[i] + left);
    v = std::min(v, r[i - 1] + model_.typedTooMany(a, i >= 2 ? low_[i - 2] : 0, i < n_ ? low_[i] : 0));
    if (i >= 2 && j >= 2 && a != b && a == lowPath_[j - 2] && low_[i - 2] == b) v = std::min(v, rows_[j - 2][i - 2] + model_.swapped());
    for (std::uint16_t ri : rulesAt_[i]) {
      const auto& rule = model_.rules()[ri];
      const std::size_t mb = rule.meant.size();
      if (mb > j || std::string_view(reinterpret_cast<const char*>(lowPath_.data()) + j - mb, mb) != rule.meant) continue;
      // A sound spelt otherwise at the start is a first-letter slip too (cel is seldom quel), a ligature
      // written out (oeuvre) is not.
      const int atStart = j == mb && rule.cost > 2 ? TypoModel::kFirstLetter : 0;
      v = std::min(v, rows_[j - mb][i - rule.typed.size()] + rule.cost + atStart);
    }
    r[i] = v;
    lo = std::min(lo, v);
  }
  rowMin_[j] = lo;
}

bool TypoMatcher::hopeless(std::size_t j, int limit) const {
  if (rowMin_[j] <= limit) return false;
  // Row j is over the limit, but a later row may still start from an earlier one: through two letters
  // swapped (from row j-1, when its letter is one typed), or through a rule whose meant letters begin
  // with the last ones of the path.
  if (j >= 1 && rowMin_[j - 1] + model_.swapped() <= limit &&
      std::find(low_.begin(), low_.begin() + static_cast<std::ptrdiff_t>(n_), lowPath_[j - 1]) != low_.begin() + static_cast<std::ptrdiff_t>(n_)) {
    return false;
  }
  // Only a rule whose typed letters the word holds can ever apply.
  for (const std::uint16_t ri : usable_) {
    const auto& rule = model_.rules()[ri];
    const std::size_t mb = rule.meant.size();
    for (std::size_t k = 1; k < mb && k <= j; ++k) {  // from row j-k, k letters of the path already in
      if (rowMin_[j - k] + rule.cost > limit) continue;
      if (std::string_view(reinterpret_cast<const char*>(lowPath_.data()) + j - k, k) == rule.meant.substr(0, k)) return false;
    }
  }
  return true;
}

}  // namespace ssce

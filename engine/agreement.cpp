#include "agreement.hpp"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace ssce {

std::vector<Reading> readingsOf(const std::vector<std::string>& analyses) {
  std::vector<Reading> out;
  for (const std::string& a : analyses) {
    Reading r;
    std::uint8_t number = 0;
    std::uint8_t gender = 0;
    std::vector<std::pair<int, std::uint8_t>> persons;  // of a conjugated verb: person, number
    std::istringstream fields(a);
    std::string f;
    bool finite = false;
    while (fields >> f) {
      if (!f.empty() && f.back() == '!') f.pop_back();
      const std::string_view v(f);
      if (v.substr(0, 6) == "po:det" || v == "po:nb") {  // numbers stand before a noun as determiners do
        r.kind |= Reading::kDeterminer;
      } else if (v == "po:nom") {
        r.kind |= Reading::kNoun;
      } else if (v == "po:adj") {
        r.kind |= Reading::kAdjective;
      } else if (v == "po:infi") {
        r.kind |= Reading::kInfinitive;
      } else if (v == "po:propersuj") {
        r.kind |= Reading::kSubject;
      } else if (v.size() == 6 && v.substr(0, 3) == "po:" && v[3] >= '1' && v[3] <= '3' && (v.substr(4) == "sg" || v.substr(4) == "pl")) {
        persons.emplace_back(v[3] - '0', v.substr(4) == "sg" ? Reading::kSingular : Reading::kPlural);
      } else if (v.size() == 6 && v.substr(0, 3) == "po:" && v[3] >= '1' && v[3] <= '3' && v.substr(4) == "pe") {
        r.person = static_cast<std::uint8_t>(v[3] - '0');
      } else if (v == "po:ipre" || v == "po:iimp" || v == "po:ipsi" || v == "po:ifut" || v == "po:cond" || v == "po:spre" ||
                 v == "po:simp") {
        finite = true;
      } else if (v == "is:sg") {
        number |= Reading::kSingular;
      } else if (v == "is:pl") {
        number |= Reading::kPlural;
      } else if (v == "is:mas") {
        gender |= Reading::kMasculine;
      } else if (v == "is:fem") {
        gender |= Reading::kFeminine;
      }
    }
    if (number != 0) r.number = number;
    if (gender != 0) r.gender = gender;
    if (finite && !persons.empty()) {
      for (const auto& [person, n] : persons) {
        Reading verb = r;
        verb.kind = Reading::kVerb;
        verb.person = static_cast<std::uint8_t>(person);
        verb.number = n;
        out.push_back(verb);
      }
      continue;
    }
    out.push_back(r);
  }
  return out;
}

std::vector<std::uint16_t> classesOf(const std::vector<Reading>& readings) {
  std::vector<std::uint16_t> out;
  for (const Reading& r : readings) {
    const auto c = static_cast<std::uint16_t>(r.kind << 8 | r.person << 4 | r.number << 2 | r.gender);
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

namespace {

bool has(const std::vector<Reading>& rs, std::uint8_t kind) {
  return std::any_of(rs.begin(), rs.end(), [&](const Reading& r) { return (r.kind & kind) != 0; });
}

bool all(const std::vector<Reading>& rs, std::uint8_t kind) {
  return !rs.empty() && std::all_of(rs.begin(), rs.end(), [&](const Reading& r) { return (r.kind & kind) != 0; });
}

bool sameFeatures(const Reading& a, const Reading& b) { return (a.number & b.number) != 0 && (a.gender & b.gender) != 0; }

// 1 when some reading of `left` of kind `lk` and some of `right` of kind `rk` meet `fits`, -1 when none does.
template <typename Fits>
int meet(const std::vector<Reading>& left, std::uint8_t lk, const std::vector<Reading>& right, std::uint8_t rk, Fits fits) {
  for (const Reading& l : left) {
    if ((l.kind & lk) == 0) continue;
    for (const Reading& r : right) {
      if ((r.kind & rk) != 0 && fits(l, r)) return 1;
    }
  }
  return -1;
}

}  // namespace

int agreement(const std::vector<Reading>& left, const std::vector<Reading>& right) {
  constexpr std::uint8_t nominal = Reading::kNoun | Reading::kAdjective;
  // A determiner before a noun or an adjective: les fichiers, la grande.
  if (has(left, Reading::kDeterminer) && has(right, nominal)) return meet(left, Reading::kDeterminer, right, nominal, sameFeatures);
  // A word that is only a subject pronoun before a conjugated verb: ils ont, je suis.
  const auto person = [](const Reading& s, const Reading& v) { return s.person == v.person && (s.number & v.number) != 0; };
  if (all(left, Reading::kSubject) && has(right, Reading::kVerb)) return meet(left, Reading::kSubject, right, Reading::kVerb, person);
  // One that may be a subject or an object (nous, vous) before a verb of its person: vous devez, not
  // vous devai; the verb of another subject (il vous donne) fails nothing.
  if (has(left, Reading::kSubject) && has(right, Reading::kVerb)) {
    return std::max(0, meet(left, Reading::kSubject, right, Reading::kVerb, person));
  }
  // A word that is only a noun or an adjective beside another: fichiers importants, nombreuses sorties.
  // Two nouns side by side need not agree (fichiers source).
  if (all(left, nominal) && all(right, nominal) && (has(left, Reading::kAdjective) || has(right, Reading::kAdjective))) {
    return meet(left, nominal, right, nominal, sameFeatures);
  }
  return 0;
}

}  // namespace ssce

#include "accent_index.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "affix_expansion.hpp"
#include "charset.hpp"

namespace ssce {

std::uint64_t keyHash(std::string_view key) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

bool AccentIndex::build(const std::string& affPath, const std::string& dicPath) {
  std::vector<Entry> raw;
  std::string pool;
  std::unordered_set<std::string> seen;  // the forms of the stem at hand
  std::string narrow;

  // Dictionaries with heavy affixing (Hungarian, Finnish) could expand to tens of millions of forms: the
  // index stops growing past this many, and restoration then covers the stems read so far.
  constexpr std::size_t kMaxForms = 4'000'000;
  const bool read = expandDictionary(affPath, dicPath, [&](const Form& f) {
    if (f.stem) seen.clear();
    if (!utf8ToCp1252(u32ToUtf8(f.text), narrow)) return true;
    if (std::none_of(narrow.begin(), narrow.end(), [](char c) { return isMarked(static_cast<unsigned char>(c)); })) return true;
    if (!seen.insert(narrow).second) return true;
    const std::uint32_t off = static_cast<std::uint32_t>(pool.size());
    pool += narrow;
    pool.push_back('\0');
    raw.push_back(Entry{keyHash(accentKey(narrow)), off, (f.stem ? kStem : 0U) | (f.noun ? kNoun : 0U)});
    return raw.size() < kMaxForms;
  });
  if (!read) return false;

  // Sort by key hash, then by form; the forms that several stems gave alike become one, with their marks.
  std::sort(raw.begin(), raw.end(), [&](const Entry& a, const Entry& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    return std::strcmp(pool.c_str() + a.offset, pool.c_str() + b.offset) < 0;
  });
  entries_.clear();
  entries_.reserve(raw.size());
  pool_.clear();
  for (const Entry& e : raw) {
    const char* form = pool.c_str() + e.offset;
    if (!entries_.empty() && entries_.back().hash == e.hash && std::strcmp(pool_.c_str() + entries_.back().offset, form) == 0) {
      entries_.back().marks |= e.marks;
      continue;
    }
    const std::uint32_t off = static_cast<std::uint32_t>(pool_.size());
    pool_ += form;
    pool_.push_back('\0');
    entries_.push_back(Entry{e.hash, off, e.marks});
  }
  pool_.shrink_to_fit();
  entries_.shrink_to_fit();
  return true;
}

std::vector<AccentIndex::Candidate> AccentIndex::lookup(std::string_view key) const {
  std::vector<Candidate> out;
  const std::uint64_t h = keyHash(key);
  auto it = std::lower_bound(entries_.begin(), entries_.end(), h, [](const Entry& e, std::uint64_t v) { return e.hash < v; });
  for (; it != entries_.end() && it->hash == h; ++it) {
    const char* form = pool_.c_str() + it->offset;
    if (accentKey(form) != key) continue;  // a hash collision
    out.push_back(Candidate{form, (it->marks & kStem) != 0, (it->marks & kNoun) != 0});
  }
  return out;
}

AccentIndex::Candidate AccentIndex::at(std::size_t i) const {
  const Entry& e = entries_.at(i);
  return Candidate{pool_.c_str() + e.offset, (e.marks & kStem) != 0, (e.marks & kNoun) != 0};
}

}  // namespace ssce

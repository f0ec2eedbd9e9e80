#include "dictionary.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "charset.hpp"
#include "typo_model.hpp"
#include "word_frequency.hpp"
#include "word_pairs.hpp"

namespace ssce {

namespace platform = MorielCommuns14::platform;

namespace {

constexpr std::size_t kCacheLimit = 1U << 18;

int markedCount(const std::string& w) {
  return static_cast<int>(std::count_if(w.begin(), w.end(), [](char c) { return isMarked(static_cast<unsigned char>(c)); }));
}

void pushUnique(std::vector<std::string>& v, const std::string& s) {
  if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

}  // namespace

std::shared_ptr<Dictionary> Dictionary::open(const std::string& affPath, const std::string& dicPath) {
  // Sessions that open the same files share one dictionary; the last few stay loaded after their last
  // session closes, so that a client opening and closing sessions does not load them again each time.
  constexpr std::size_t kKeptLoaded = 4;
  // The word counts that a background build of the candidate index reads are made before the dictionaries
  // kept here, so that at exit they outlive them: a dictionary's end stops its build, which may be reading
  // them.
  (void)frequencyClass("");
  static std::map<std::string, std::weak_ptr<Dictionary>> loaded;
  static std::vector<std::shared_ptr<Dictionary>> recent;
  std::string key;
  for (const auto& p : {affPath, dicPath}) {
    key += platform::canonicalPath(p);
    if (const platform::FileFacts f = platform::fileFacts(p); f.exists) {
      key += '|' + std::to_string(f.size) + '|' + std::to_string(f.mtimeNs);
    }
    key += '\n';
  }
  auto d = loaded[key].lock();
  if (!d) {
    d = std::make_shared<Dictionary>(affPath, dicPath);
    loaded[key] = d;
  }
  recent.erase(std::remove(recent.begin(), recent.end(), d), recent.end());
  recent.insert(recent.begin(), d);
  if (recent.size() > kKeptLoaded) recent.pop_back();
  for (auto it = loaded.begin(); it != loaded.end();) {
    it = it->second.expired() ? loaded.erase(it) : std::next(it);
  }
  return d;
}

Dictionary::Dictionary(const std::string& affPath, const std::string& dicPath)
    : aff_(affPath), dic_(dicPath), hunspell_(platform::crtPath(affPath).c_str(), platform::crtPath(dicPath).c_str()) {
  const char* enc = hunspell_.get_dic_encoding();
  const std::string encoding = enc != nullptr ? enc : "ISO8859-1";
  utf8_ = isUtf8Name(encoding);
  if (!utf8_) {
    toDict_ = std::make_unique<Recoder>("UTF-8", charsetName(encoding));
    fromDict_ = std::make_unique<Recoder>(charsetName(encoding), "UTF-8");
  }
}

Dictionary::~Dictionary() {
  if (background_ && background_->thread.joinable()) {
    background_->cancel = true;
    background_->thread.join();
  }
}

bool Dictionary::toDict(const std::string& word, std::string& out) {
  if (utf8_) {
    out = cp1252ToUtf8(word);
    return true;
  }
  return toDict_->convert(cp1252ToUtf8(word), out);
}

bool Dictionary::fromDict(const std::string& word, std::string& out) {
  if (utf8_) return utf8ToCp1252(word, out);
  std::string u;
  return fromDict_->convert(word, u) && utf8ToCp1252(u, out);
}

bool Dictionary::spell(const std::string& word) {
  if (auto it = cache_.find(word); it != cache_.end()) return it->second;
  std::string w;
  const bool ok = toDict(word, w) && hunspell_.spell(w);
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_.emplace(word, ok);
  return ok;
}

std::vector<std::string> Dictionary::suggest(const std::string& word) {
  // The last answer is kept: without the candidate index, one suggestion may ask twice for the same word.
  if (word == lastSuggested_.first) return lastSuggested_.second;
  std::vector<std::string> out;
  std::string w;
  if (!toDict(word, w)) return out;
  std::string narrow;
  for (const auto& s : hunspell_.suggest(w)) {
    if (fromDict(s, narrow) && !narrow.empty()) pushUnique(out, narrow);
  }
  lastSuggested_ = {word, out};
  return out;
}

const std::vector<Reading>& Dictionary::readings(const std::string& word) {
  if (auto it = readings_.find(word); it != readings_.end()) return it->second;
  std::string w;
  std::vector<Reading> rs;
  if (toDict(word, w)) rs = readingsOf(hunspell_.analyze(w));
  if (readings_.size() >= kCacheLimit) readings_.clear();
  return readings_.emplace(word, std::move(rs)).first->second;
}

namespace {

void addClasses(Dictionary& d, Dictionary::ClassShares& cs, const std::string& word, int count) {
  const auto classes = classesOf(d.readings(word));
  if (classes.empty()) return;
  for (const auto c : classes) cs.share[c] += count / static_cast<double>(classes.size());
  cs.total += count;
}

}  // namespace

const Dictionary::ClassShares& Dictionary::neighbourClasses(const std::string& word, bool before) {
  auto& cache = neighbourClasses_[before ? 1 : 0];
  if (auto it = cache.find(word); it != cache.end()) return it->second;
  ClassShares cs;
  const auto add = [&](const std::string& w, int count) { addClasses(*this, cs, w, count); };
  if (before) {
    forEachPreceder(word, add);
  } else {
    forEachFollower(word, add);
  }
  // Every side's overall shares stay; the others are dropped now and then.
  if (cache.size() >= 4096) std::erase_if(cache, [](const auto& e) { return !e.first.empty(); });
  return cache.emplace(word, std::move(cs)).first->second;
}

bool Dictionary::accepts(const std::string& word) {
  std::string w;
  return toDict(word, w) && hunspell_.spell(w);
}

const SuggestIndex* Dictionary::suggestIndex() {
  if (suggestIndex_) return suggestIndex_.get();
  if (background_) {
    std::unique_lock<std::mutex> lock(background_->mutex);
    // Finding and checking a cache file takes a moment, and is waited for; a build is not.
    background_->changed.wait(lock, [this] { return background_->done || background_->building; });
    if (!background_->done) return nullptr;
    suggestIndex_ = std::move(background_->index);
    lock.unlock();
    background_->thread.join();
    background_.reset();
    if (suggestIndex_) return suggestIndex_.get();
  }
  suggestIndex_ = SuggestIndex::open(aff_, dic_, [this](const std::string& w) { return accepts(w); });
  return suggestIndex_.get();
}

bool Dictionary::large() const {
  std::ifstream in(platform::crtPath(dic_));
  std::size_t stems = 0;
  in >> stems;
  return stems >= 5000;
}

void Dictionary::openSuggestIndexInBackground(std::function<void()> beforeBuild) {
  if (suggestIndex_ || background_) return;
  background_ = std::make_unique<Background>();
  Background* bg = background_.get();
  bg->thread = std::thread([bg, aff = aff_, dic = dic_, beforeBuild = std::move(beforeBuild)] {
    std::unique_ptr<Hunspell> hunspell;  // loaded when a build needs it
    std::unique_ptr<Recoder> recoder;    // to the dictionary's encoding, when it is not UTF-8
    const auto accepts = [&](const std::string& word) {
      if (!hunspell) {
        hunspell = std::make_unique<Hunspell>(platform::crtPath(aff).c_str(), platform::crtPath(dic).c_str());
        const char* enc = hunspell->get_dic_encoding();
        const std::string encoding = enc != nullptr ? enc : "ISO8859-1";
        if (!isUtf8Name(encoding)) recoder = std::make_unique<Recoder>("UTF-8", charsetName(encoding));
      }
      std::string w = cp1252ToUtf8(word);
      if (recoder) {
        std::string converted;
        if (!recoder->convert(w, converted)) return false;
        w = std::move(converted);
      }
      return hunspell->spell(w);
    };
    SuggestIndex::Options options;
    options.cancel = &bg->cancel;
    options.beforeBuild = [&] {
      {
        std::lock_guard<std::mutex> lock(bg->mutex);
        bg->building = true;
      }
      bg->changed.notify_all();
      if (beforeBuild) beforeBuild();
    };
    std::unique_ptr<SuggestIndex> index;
    try {
      index = SuggestIndex::open(aff, dic, accepts, options);
    } catch (...) {
      index.reset();  // out of memory: the caller's thread builds it again when it asks
    }
    {
      std::lock_guard<std::mutex> lock(bg->mutex);
      bg->index = std::move(index);
      bg->done = true;
    }
    bg->changed.notify_all();
  });
}

void Dictionary::waitForSuggestIndex() {
  if (background_) {
    std::unique_lock<std::mutex> lock(background_->mutex);
    background_->changed.wait(lock, [this] { return background_->done; });
  }
  (void)suggestIndex();
}

bool Dictionary::shipSuggestIndex() {
  SuggestIndex::Options options;
  options.writeCache = false;
  options.progress = false;
  auto idx = SuggestIndex::open(aff_, dic_, [this](const std::string& w) { return accepts(w); }, options);
  const std::string shipped = SuggestIndex::shippedPath(dic_);
  // Already there and sound: written by an earlier build (and mapped now, so not to be replaced).
  if (idx->origin() == SuggestIndex::Origin::Cached && idx->cachePath() == shipped) return true;
  return idx->save(shipped);
}

namespace {

bool startsWithVowel(const std::string& w) {
  if (w.empty()) return false;
  const std::string k = accentKey(w.substr(0, 1));
  return std::string_view("aeiouyh").find(k[0]) != std::string_view::npos;
}

// French's elided words: those a word after an apostrophe follows.
constexpr std::array<std::string_view, 14> kElisions = {"l'",  "d'",     "j'",      "m'",      "n'",      "s'",      "t'",
                                                       "c'",  "qu'",    "jusqu'",  "lorsqu'", "puisqu'", "quoiqu'", "presqu'"};

}  // namespace

bool isElision(std::string_view lowPrefix) {
  return std::find(kElisions.begin(), kElisions.end(), lowPrefix) != kElisions.end();
}

bool followsElision(const std::string& lowPrefix, const std::string& form) {
  if (!startsWithVowel(form)) return false;
  if (form.size() >= 2) return true;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(form[0])));
  return c == 'a' || c == 'y' || (c == '\xE0' && lowPrefix.size() >= 3 && lowPrefix.compare(lowPrefix.size() - 3, 3, "qu'") == 0);
}

namespace {

// How far a typed prefix may be from the elided word it stands for: a slip, on the first letter.
constexpr int kPrefixReach = TypoModel::kPlain + TypoModel::kFirstLetter;
// An apostrophe left out costs about a letter left out.
constexpr int kApostropheLeftOut = 6;

// The frequency class an elided form ranks with: the counts of the pair when they have it (d'une), else
// the word's own, but no more than that of a word written at all: the bare word's count says nothing of
// the pair (N'ou for Nou: ou is common, n'ou is not French).
int elidedFrequency(const std::string& prefix, const SuggestIndex::Hit& h) {
  const int pair = frequencyClass(lower(prefix + h.word));
  return pair > 0 ? std::max(pair, h.frequency) : std::min(h.frequency, SuggestIndex::kKnownClass);
}

}  // namespace

std::vector<SuggestIndex::Hit> Dictionary::searchWhole(const std::string& typed, std::size_t max, bool withTyped, int limit) {
  const int reach = limit >= 0 ? limit : TypoModel::reach(typed.size());
  if (const SuggestIndex* idx = suggestIndex()) return idx->search(typed, reach, max, withTyped);
  return searchSlowly(typed, reach, max, withTyped);
}

std::vector<SuggestIndex::Hit> Dictionary::searchSlowly(const std::string& typed, int limit, std::size_t max, bool withTyped) {
  std::vector<SuggestIndex::Hit> hits;
  if (typed.empty() || typed.size() > TypoMatcher::kMaxLen) return hits;
  const auto consider = [&](const std::string& w) {
    // The index holds single words only: Hunspell's two-word answers (a partir) are left to the caller.
    if (w.empty() || (w == typed && !withTyped) || w.find(' ') != std::string::npos) return;
    if (std::any_of(hits.begin(), hits.end(), [&](const SuggestIndex::Hit& h) { return h.word == w; })) return;
    const int cost = TypoModel::french().distance(typed, w, limit);
    if (cost > limit) return;
    // As the index counts a capitalised form: half its word's count.
    const std::string low = lower(w);
    hits.push_back(SuggestIndex::Hit{w, cost, frequencyClass(low) / (low == w ? 1 : 2)});
  };
  if (withTyped && spell(typed)) consider(typed);
  for (const auto& w : suggest(typed)) consider(w);
  // Accent restoration reads the whole dictionary the first time (a second on a busy machine): only
  // when Hunspell, whose own tables put accents back too, found nothing within reach.
  if (hits.empty() || (withTyped && hits.size() == 1 && hits.front().word == typed)) {
    for (const auto& w : restoreAccents(typed)) consider(w);
  }
  std::sort(hits.begin(), hits.end(), SuggestIndex::before);
  if (hits.size() > max) hits.resize(max);
  return hits;
}

std::vector<Dictionary::Near> Dictionary::nearWords(const std::string& word, std::size_t max) {
  std::vector<Near> out;
  if (word.empty() || word.size() > 63) return out;
  // The dictionary spells apostrophes straight; the writer's curly one comes back at the end.
  std::string typed = word;
  std::replace(typed.begin(), typed.end(), '\x92', '\'');
  const CaseShape shape = caseShape(typed);
  std::vector<std::pair<std::string, int>> found;  // form, rank
  auto take = [&](std::string form, int rank) {
    if (shape == CaseShape::Capitalized || shape == CaseShape::AllCaps) form = applyCase(form, shape);
    // An elided word alone (n' for n'u, jusqu' for jusqua) is never what was meant.
    if (form.empty() || form == typed || (form.back() == '\'' && typed.back() != '\'')) return;
    for (auto& f : found) {
      if (f.first == form) {
        f.second = std::min(f.second, rank);
        return;
      }
    }
    found.emplace_back(std::move(form), rank);
  };
  const auto whole = searchWhole(typed, max);
  for (const auto& h : whole) take(h.word, SuggestIndex::rank(h));

  // An elided word before the typed one: l'ecole, qu'ils, jusqu'a. A prefix that is not one of French's
  // elided words (q'il, lorsqy'une, z'ai: Hunspell takes any letter with an apostrophe) is put right
  // first, to each elided word within a slip of it; every candidate is checked whole.
  const std::size_t ap = typed.find('\'');
  if (ap != std::string::npos && ap >= 1 && ap <= 7 && ap + 1 < typed.size()) {
    const std::string typedPrefix = typed.substr(0, ap + 1);
    const std::string lowPrefix = lower(typedPrefix);
    std::vector<std::pair<std::string, int>> prefixes;  // elided word (in the typed case), its cost
    if (isElision(lowPrefix)) {
      prefixes.emplace_back(typedPrefix, 0);
    } else {
      for (const std::string_view e : kElisions) {
        const int c = TypoModel::french().distance(lowPrefix, e, kPrefixReach);
        if (c <= kPrefixReach) prefixes.emplace_back(applyCase(e, caseShape(typedPrefix.substr(0, 1))), c);
      }
    }
    const std::string rest = typed.substr(ap + 1);
    // The word after the apostrophe may be as far as the whole word's length allows (c'st: c'est).
    const int limit = std::max(TypoModel::reach(rest.size()), TypoModel::reach(typed.size()));
    const auto hits = prefixes.empty() ? std::vector<SuggestIndex::Hit>() : searchWhole(rest, max, true, limit);
    for (const auto& [prefix, prefixCost] : prefixes) {
      for (const auto& h : hits) {
        if (!followsElision(lower(prefix), h.word) || (prefixCost == 0 && h.word == rest)) continue;  // l'celle
        const std::string cand = prefix + h.word;
        if (elidedAccepted(prefix, cand)) take(cand, SuggestIndex::rank(SuggestIndex::Hit{h.word, h.cost + prefixCost, elidedFrequency(prefix, h)}));
      }
    }
  }
  // The apostrophe left out: lecole → l'école, quil → qu'il, ny → n'y.
  if (ap == std::string::npos) {
    const std::string low = lower(typed);
    for (const std::string_view e : kElisions) {
      const std::string_view head = e.substr(0, e.size() - 1);
      if (typed.size() <= head.size() || low.compare(0, head.size(), head) != 0) continue;
      const std::string rest = typed.substr(head.size());
      // c' only before e (c'est).
      if (!startsWithVowel(rest) || (head == "c" && std::tolower(static_cast<unsigned char>(rest[0])) != 'e')) continue;
      const std::string prefix = typed.substr(0, head.size()) + "'";
      for (const auto& h : searchWhole(rest, max, true)) {
        if (!followsElision(std::string(e), h.word)) continue;
        const std::string word = caseShape(rest) == CaseShape::AllCaps ? upper(h.word) : h.word;
        if (!elidedAccepted(prefix, prefix + word)) continue;
        take(prefix + word, SuggestIndex::rank(SuggestIndex::Hit{h.word, h.cost + kApostropheLeftOut, elidedFrequency(prefix, h)}));
      }
    }
  }
  // Hyphenated words, part by part: each part that is not a word takes one of its best candidates (the
  // best of a part alone may not make a compound the dictionary takes). Also when the whole word had
  // hits, as compounds that Hunspell takes part by part (dit-elle, a-t-il) are not in the index, but then
  // only a compound cheaper than the best of them: the parts alone would add compounds that are no better
  // (rez-de-causée beside rez-de-chaussée).
  if (typed.find('-') != std::string::npos) {
    constexpr std::size_t kPerPart = 3;
    constexpr std::size_t kMaxCombinations = 27;
    std::vector<std::vector<SuggestIndex::Hit>> options;  // each part's choices, the part as typed costing 0
    std::size_t combinations = 1;
    bool changed = false;
    std::size_t start = 0;
    while (combinations != 0 && start <= typed.size()) {
      std::size_t end = typed.find('-', start);
      if (end == std::string::npos) end = typed.size();
      const std::string part = typed.substr(start, end - start);
      std::vector<SuggestIndex::Hit> choices;
      if (part.empty() || spell(part)) {
        choices.push_back(SuggestIndex::Hit{part, 0, 0});
      } else {
        for (auto& h : searchWhole(part, kPerPart)) choices.push_back(SuggestIndex::Hit{applyCase(h.word, caseShape(part)), h.cost, 0});
        changed = true;
      }
      combinations = combinations * choices.size() > kMaxCombinations ? 0 : combinations * choices.size();
      options.push_back(std::move(choices));
      start = end + 1;
    }
    const int bestWhole = whole.empty() ? INT_MAX : std::min_element(whole.begin(), whole.end(), [](const auto& a, const auto& b) { return a.cost < b.cost; })->cost;
    for (std::size_t n = 0; changed && n < combinations; ++n) {
      SuggestIndex::Hit total{"", 0, 0};
      std::size_t rem = n;
      for (std::size_t p = 0; p < options.size(); ++p) {
        const auto& h = options[p][rem % options[p].size()];
        rem /= options[p].size();
        if (p > 0) total.word.push_back('-');
        total.word += h.word;
        total.cost += h.cost;
      }
      if (total.cost >= bestWhole || !spell(total.word)) continue;
      // Ranked as the index ranks a compound, by its own count: a common part says nothing of the whole
      // (par-feu for paer-feu, pare-feu meant).
      total.frequency = frequencyClass(lower(total.word));
      take(total.word, SuggestIndex::rank(total));
    }
  }

  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  const bool curly = word.find('\x92') != std::string::npos;
  for (auto& f : found) {
    if (out.size() >= max) break;
    if (curly) std::replace(f.first.begin(), f.first.end(), '\'', '\x92');
    out.push_back(Near{std::move(f.first), f.second});
  }
  return out;
}

bool Dictionary::elidedAccepted(const std::string& prefix, const std::string& form) {
  if (spell(form)) return true;
  // One that only holds the elided words as words of their own leaves it to the checker, which takes any
  // word after them.
  return !makesElisions() && (spell(prefix) || spell(lower(prefix)));
}

bool Dictionary::makesElisions() {
  // A dictionary whose prefixes make the elided forms (PFX ... l' ...) says which words take which
  // elision (n'a, not n'ou).
  if (!elisionsKnown_) {
    elisionsKnown_ = true;
    std::ifstream aff(platform::crtPath(aff_), std::ios::binary);
    std::string line;
    while (std::getline(aff, line)) {
      std::istringstream fields(line);
      std::string tag, flag, strip, add;
      if (!(fields >> tag >> flag >> strip >> add) || tag != "PFX") continue;
      add = add.substr(0, add.find('/'));
      if ((!add.empty() && add.back() == '\'') || (add.size() >= 3 && add.compare(add.size() - 3, 3, "\xE2\x80\x99") == 0)) {
        elisionsByAffix_ = true;
        break;
      }
    }
  }
  return elisionsByAffix_;
}

const AccentIndex& Dictionary::index() {
  if (!index_) {
    index_ = std::make_unique<AccentIndex>();
    index_->build(aff_, dic_);
  }
  return *index_;
}

std::vector<std::string> Dictionary::restoreWhole(const std::string& word, std::size_t limit) {
  std::vector<std::string> out;
  const CaseShape shape = caseShape(word);
  auto cands = index().lookup(accentKey(word));
  std::stable_sort(cands.begin(), cands.end(), [](const AccentIndex::Candidate& a, const AccentIndex::Candidate& b) {
    if (a.stem != b.stem) return a.stem;
    if (a.noun != b.noun) return a.noun;
    const int ma = markedCount(a.word);
    const int mb = markedCount(b.word);
    if (ma != mb) return ma < mb;
    return a.word < b.word;
  });
  for (const auto& c : cands) {
    std::string form = (shape == CaseShape::Capitalized || shape == CaseShape::AllCaps) ? applyCase(c.word, shape) : c.word;
    if (form == word || !spell(form)) continue;
    pushUnique(out, form);
    if (out.size() >= limit) break;
  }
  return out;
}

std::vector<std::string> Dictionary::restoreAccents(const std::string& word) {
  std::vector<std::string> out;
  if (word.empty()) return out;
  auto add = [&](const std::string& s) {
    if (s != word) pushUnique(out, s);
  };
  for (const auto& s : restoreWhole(word, 8)) add(s);

  // An elided article or conjunction before the word: l'ecole → l'école, jusqu'a → jusqu'à.
  const auto apos = std::find_if(word.begin(), word.end(), [](char c) { return isApostrophe(static_cast<unsigned char>(c)); });
  const std::size_t ap = static_cast<std::size_t>(apos - word.begin());
  if (apos != word.end() && ap >= 1 && ap <= 7 && ap + 1 < word.size()) {
    const std::string prefix = word.substr(0, ap + 1);
    std::string straight = prefix;
    straight.back() = '\'';
    // Dictionaries that hold the elided word itself (l', qu') accept any word after it, as the checker does.
    const bool prefixIsWord = spell(prefix) || spell(straight) || spell(lower(straight));
    for (const auto& r : restoreWhole(word.substr(ap + 1), 8)) {
      const std::string cand = prefix + r;
      if (prefixIsWord || spell(cand)) add(cand);
    }
  }

  // Hyphenated words whose parts need their accents: peut-etre → peut-être.
  if (out.empty() && word.find('-') != std::string::npos) {
    std::vector<std::vector<std::string>> options;
    std::size_t start = 0;
    std::size_t combos = 1;
    while (start <= word.size()) {
      std::size_t end = word.find('-', start);
      if (end == std::string::npos) end = word.size();
      const std::string part = word.substr(start, end - start);
      std::vector<std::string> opts;
      if (!part.empty() && spell(part)) opts.push_back(part);
      if (!part.empty()) {
        for (const auto& r : restoreWhole(part, 3)) pushUnique(opts, r);
      }
      if (opts.empty()) opts.push_back(part);
      combos *= opts.size();
      if (combos > 64) break;  // too many parts to try their combinations
      options.push_back(std::move(opts));
      start = end + 1;
    }
    if (combos <= 64) {
      std::vector<std::size_t> pick(options.size(), 0);
      for (std::size_t n = 0; n < combos; ++n) {
        std::string cand;
        std::size_t rem = n;
        for (std::size_t p = 0; p < options.size(); ++p) {
          if (p) cand.push_back('-');
          cand += options[p][rem % options[p].size()];
          rem /= options[p].size();
        }
        if (cand != word && spell(cand)) add(cand);
      }
    }
  }

  // Keep the writer's apostrophe: l’ecole → l’école rather than l'école.
  if (word.find('\x92') != std::string::npos && word.find('\'') == std::string::npos) {
    for (auto& s : out) std::replace(s.begin(), s.end(), '\'', '\x92');
  }
  return out;
}

}  // namespace ssce

#include "suggest_index.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "affix_expansion.hpp"
#include "charset.hpp"
#include "content_hash.hpp"
#include "platform/platform.h"
#include "typo_model.hpp"
#include "word_frequency.hpp"

namespace ssce {

namespace platform = MorielCommuns14::platform;

static_assert(sizeof(SuggestIndex::Node) == 8, "the node is stored as it is in the cache file");

namespace {

constexpr char kMagic[8] = {'M', 'C', '1', '4', 'S', 'U', 'G', '\n'};
constexpr std::uint32_t kVersion = 3;
constexpr std::size_t kMaxWord = 63;  // the engine's longest word
// The most a form the counts lack may be credited with (a class: about seven occurrences).
constexpr int kShareCap = 36;

struct FileHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t nodeSize;
  std::uint64_t sourceHash;  // the .aff and .dic files and the word counts
  std::uint64_t affSize;
  std::uint64_t dicSize;
  // Nanoseconds; recorded, not compared: a copy of the dictionary (an installer's) has other times, and
  // the hash of its content says all.
  std::int64_t affMtime;
  std::int64_t dicMtime;
  std::uint64_t nodeCount;
  std::uint64_t wordCount;
  std::uint64_t bodyHash;  // the nodes
};

bool readWhole(const std::string& path, std::string& out) {
  std::ifstream in(platform::crtPath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

SuggestIndex::Source stampOf(const std::string& aff, const std::string& dic) {
  SuggestIndex::Source s;
  const platform::FileFacts fa = platform::fileFacts(aff);
  const platform::FileFacts fd = platform::fileFacts(dic);
  std::string a;
  std::string d;
  if (!fa.exists || !fd.exists || !readWhole(aff, a) || !readWhole(dic, d)) return s;
  s.affSize = fa.size;
  s.dicSize = fd.size;
  s.affMtime = fa.mtimeNs;
  s.dicMtime = fd.mtimeNs;
  s.hash = contentHash(d, contentHash(a, frequencyDataHash() ^ kVersion));
  s.ok = true;
  return s;
}

// The last folder separator of a path: '/' on POSIX, '\\' or '/' on Windows (whose canonical paths use
// the former).
std::size_t lastSeparator(const std::string& path) { return path.find_last_of(platform::pathSeparators()); }

std::string dirOf(const std::string& path) {
  const std::size_t slash = lastSeparator(path);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string stemOf(const std::string& path) {
  const std::size_t slash = lastSeparator(path);
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The index files to try, in order, and whether each may be written: the one shipped beside the
// dictionary (read only), then the user's cache folder, where the name carries a hash of the
// dictionary's path (several folders may hold an fr.dic).
struct CacheFile {
  std::string path;
  bool writable;
};
std::vector<CacheFile> cacheFiles(const std::string& dicPath, const std::vector<std::string>& dirs) {
  const std::string dic = platform::canonicalPath(dicPath);
  const std::string stem = stemOf(dic);
  char tag[24];
  std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(contentHash(dic)));
  std::vector<CacheFile> out;
  if (!dirs.empty()) {
    for (const auto& d : dirs) out.push_back({d + "/" + stem + "-" + tag + ".mc14sug", true});
    return out;
  }
  out.push_back({SuggestIndex::shippedPath(dic), false});
  if (const std::string u = platform::userCacheDirectory(); !u.empty()) out.push_back({u + "/" + stem + "-" + tag + ".mc14sug", true});
  return out;
}

FileHeader headerOf(const SuggestIndex::Source& source, const SuggestIndex::Node* nodes, std::size_t count, std::size_t words) {
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kVersion;
  h.nodeSize = sizeof(SuggestIndex::Node);
  h.sourceHash = source.hash;
  h.affSize = source.affSize;
  h.dicSize = source.dicSize;
  h.affMtime = source.affMtime;
  h.dicMtime = source.dicMtime;
  h.nodeCount = count;
  h.wordCount = words;
  h.bodyHash = contentHash(std::string_view(reinterpret_cast<const char*>(nodes), count * sizeof(SuggestIndex::Node)));
  return h;
}

// Written to a temporary file and moved over the cache file, so that a reader never sees half a file.
bool writeCache(const std::string& path, const FileHeader& h, const SuggestIndex::Node* nodes) {
  static std::atomic<unsigned> counter{0};
  if (!platform::makeDirectories(dirOf(path))) return false;
  const std::string tmp = path + ".tmp" + std::to_string(platform::processId()) + "-" + std::to_string(counter++);
  return platform::replaceFile(path, tmp,
                               {std::string_view(reinterpret_cast<const char*>(&h), sizeof h),
                                std::string_view(reinterpret_cast<const char*>(nodes), h.nodeCount * sizeof(SuggestIndex::Node))});
}

// Checks every child range, so that a search can never leave the nodes.
bool nodesSound(const SuggestIndex::Node* nodes, std::size_t count) {
  if (count == 0) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& n = nodes[i];
    if (n.count != 0 && (n.first <= i || static_cast<std::size_t>(n.first) + n.count > count)) return false;
  }
  return true;
}

class Progress {
 public:
  explicit Progress(bool on, std::string name) : on_(on && platform::standardErrorIsTerminal()), name_(std::move(name)) {}
  void show(const char* step, std::size_t done, std::size_t total) {
    if (!on_ || total == 0) return;
    const int pct = static_cast<int>(done * 100 / total);
    if (pct == last_) return;
    last_ = pct;
    std::fprintf(stderr, "\rspelling: building the suggestion index of %s: %s %3d%%", name_.c_str(), step, pct);
    std::fflush(stderr);
  }
  void done(std::size_t words) {
    if (!on_) return;
    std::fprintf(stderr, "\rspelling: built the suggestion index of %s: %zu words%20s\n", name_.c_str(), words, "");
  }

 private:
  bool on_;
  std::string name_;
  int last_ = -1;
};

void warnOnce(const std::string& what) {
  static bool said = false;
  if (said) return;
  said = true;
  std::fprintf(stderr, "libssce4232: %s\n", what.c_str());
}

// The trie of sorted, distinct forms: each node's children stand together, laid out breadth first.
std::vector<SuggestIndex::Node> buildTrie(const std::vector<std::string>& words, const std::vector<std::uint8_t>& freq) {
  struct Pending {
    std::uint32_t node;
    std::size_t lo;
    std::size_t hi;
    std::size_t depth;
  };
  std::vector<SuggestIndex::Node> nodes(1, SuggestIndex::Node{0, 0, 0, 0, 0});
  std::vector<Pending> queue{{0, 0, words.size(), 0}};
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const Pending p = queue[q];
    std::size_t lo = p.lo;
    if (lo < p.hi && words[lo].size() == p.depth) {  // the form that ends here sorts first
      nodes[p.node].flags |= SuggestIndex::kEnd;
      nodes[p.node].frequency = freq[lo];
      ++lo;
    }
    if (lo >= p.hi) continue;
    const auto first = static_cast<std::uint32_t>(nodes.size());
    std::uint8_t count = 0;
    while (lo < p.hi) {
      const char c = words[lo][p.depth];
      std::size_t end = lo;
      while (end < p.hi && words[end][p.depth] == c) ++end;
      nodes.push_back(SuggestIndex::Node{0, static_cast<std::uint8_t>(c), 0, 0, 0});
      queue.push_back(Pending{static_cast<std::uint32_t>(nodes.size() - 1), lo, end, p.depth + 1});
      ++count;
      lo = end;
    }
    nodes[p.node].first = first;
    nodes[p.node].count = count;
  }
  return nodes;
}

}  // namespace

SuggestIndex::~SuggestIndex() = default;

const SuggestIndex::Node* SuggestIndex::nodes() const { return mapped_ != nullptr ? mapped_ : owned_.data(); }
std::size_t SuggestIndex::wordCount() const { return words_; }
std::size_t SuggestIndex::nodeCount() const { return count_; }

std::unique_ptr<SuggestIndex> SuggestIndex::open(const std::string& affPath, const std::string& dicPath, const Accepts& accepts,
                                                 const Options& options) {
  std::unique_ptr<SuggestIndex> idx(new SuggestIndex());
  const Source stamp = stampOf(affPath, dicPath);
  if (!stamp.ok) return idx;  // no dictionary: an empty index
  idx->source_ = stamp;
  const std::vector<CacheFile> files = cacheFiles(dicPath, options.cacheDirs);

  // A cache file that matches the dictionary, whole and sound.
  for (const auto& [path, writable] : files) {
    auto map = std::make_unique<platform::MappedFile>();
    if (!map->open(path) || map->size() < sizeof(FileHeader)) continue;
    const char* m = map->data();
    const std::size_t size = map->size();
    FileHeader h{};
    std::memcpy(&h, m, sizeof h);
    const char* body = m + sizeof h;
    const bool ok = std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.version == kVersion && h.nodeSize == sizeof(Node) &&
                    h.sourceHash == stamp.hash && h.affSize == stamp.affSize && h.dicSize == stamp.dicSize &&
                    h.nodeCount < (1ULL << 32) &&
                    size == sizeof h + h.nodeCount * sizeof(Node) &&
                    contentHash(std::string_view(body, size - sizeof h)) == h.bodyHash &&
                    nodesSound(reinterpret_cast<const Node*>(body), h.nodeCount);
    if (!ok) continue;
    idx->map_ = std::move(map);
    idx->mapped_ = reinterpret_cast<const Node*>(body);
    idx->count_ = h.nodeCount;
    idx->words_ = h.wordCount;
    idx->origin_ = Origin::Cached;
    idx->cachePath_ = path;
    return idx;
  }

  // Build: expand the dictionary, keep the forms Hunspell accepts.
  if (options.beforeBuild) options.beforeBuild();
  const auto cancelled = [&] { return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed); };
  Progress progress(options.progress, stemOf(dicPath));
  struct Expanded {
    std::string form;
    std::uint32_t entry;   // the .dic entry it comes from
    std::uint32_t suffix;  // what its last suffix added, numbered
    bool operator<(const Expanded& o) const { return std::tie(form, entry, suffix) < std::tie(o.form, o.entry, o.suffix); }
    bool operator==(const Expanded& o) const { return form == o.form && entry == o.entry && suffix == o.suffix; }
  };
  std::vector<Expanded> forms;
  std::map<std::u32string, std::uint32_t, std::less<>> suffixes;
  std::string narrow;
  std::size_t dicLines = 0;
  {
    std::ifstream in(platform::crtPath(dicPath));
    in >> dicLines;
  }
  std::size_t stems = 0;
  std::size_t entries = 0;
  expandDictionary(affPath, dicPath, [&](const Form& f) {
    if (f.stem) progress.show("expanding", ++stems, dicLines);
    entries = std::max(entries, f.entry + 1);
    if (f.text.size() > kMaxWord || !utf8ToCp1252(u32ToUtf8(f.text), narrow) || narrow.empty() || narrow.size() > kMaxWord) return true;
    const auto suffix = suffixes.emplace(std::u32string(f.suffix), static_cast<std::uint32_t>(suffixes.size())).first->second;
    forms.push_back(Expanded{narrow, static_cast<std::uint32_t>(f.entry), suffix});
    return forms.size() < 20'000'000 && !cancelled();  // a bound for dictionaries with runaway affixing
  });
  if (cancelled()) return std::unique_ptr<SuggestIndex>(new SuggestIndex());
  std::sort(forms.begin(), forms.end());
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  std::vector<std::string> kept;
  struct Member {
    std::uint32_t entry;
    std::uint32_t form;  // index in kept
    std::uint32_t suffix;
  };
  std::vector<Member> family;
  kept.reserve(forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    if ((i & 1023) == 0 && cancelled()) return std::unique_ptr<SuggestIndex>(new SuggestIndex());
    progress.show("checking", i + 1, forms.size());
    if (kept.empty() || kept.back() != forms[i].form) {
      if (!accepts(forms[i].form)) continue;
      kept.push_back(std::move(forms[i].form));
    }
    family.push_back(Member{forms[i].entry, static_cast<std::uint32_t>(kept.size() - 1), forms[i].suffix});
  }
  forms = std::vector<Expanded>();
  std::vector<std::uint8_t> freq(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The counts are of lower-case words: a capitalised form (Es, Linux) takes its word's count only when
    // the dictionary has no lower-case form to take it.
    const std::string low = lower(kept[i]);
    if (low == kept[i] || !std::binary_search(kept.begin(), kept.end(), low)) {
      freq[i] = static_cast<std::uint8_t>(std::min(255, frequencyClass(low) / (low == kept[i] ? 1 : 2)));
    }
  }
  // The counts miss most plurals and conjugated forms of the words they hold, and a form of a written
  // word is written too: a lower-case form the counts lack is given the count its word and its ending
  // make likely. A word's count is that of its forms together (sauvegardez: sauvegarder, sauvegardé...);
  // an ending's share is the part of their words' counts that the forms with that ending have, where
  // the counts have them (-ez is common, the -ât of modifiât is not). Only forms of one word alone make
  // its count: page is the noun's, not the verb pager's, which would lift pagée above page. The estimate
  // stays under the class of a word written for sure: a form seen beats one only guessed.
  std::vector<std::uint32_t> owners(kept.size(), 0);
  for (const auto& m : family) ++owners[m.form];
  std::vector<double> familyCount(entries + 1, 0.0);
  for (const auto& m : family) {
    if (owners[m.form] == 1) familyCount[m.entry] += frequencyCountOfClass(freq[m.form]);
  }
  std::vector<std::pair<double, double>> endingShare(suffixes.size(), {0.0, 0.0});  // its forms' counts, their words'
  for (const auto& m : family) {
    if (owners[m.form] != 1 || familyCount[m.entry] <= 0) continue;
    endingShare[m.suffix].first += frequencyCountOfClass(freq[m.form]);
    endingShare[m.suffix].second += familyCount[m.entry];
  }
  std::vector<std::uint8_t> shared(kept.size(), 0);
  for (const auto& m : family) {
    if (freq[m.form] != 0 || lower(kept[m.form]) != kept[m.form]) continue;
    const auto& [part, whole] = endingShare[m.suffix];
    if (whole <= 0) continue;
    const int estimate = std::min(kShareCap, frequencyClassOfCount(familyCount[m.entry] * part / whole));
    shared[m.form] = static_cast<std::uint8_t>(std::max<int>(shared[m.form], estimate));
  }
  for (std::size_t i = 0; i < kept.size(); ++i) freq[i] = std::max(freq[i], shared[i]);
  idx->owned_ = buildTrie(kept, freq);
  idx->count_ = idx->owned_.size();
  idx->words_ = kept.size();
  progress.done(kept.size());
  if (kept.size() < options.minFormsToCache || !options.writeCache) {
    idx->origin_ = Origin::Built;
    return idx;
  }

  const FileHeader h = headerOf(stamp, idx->owned_.data(), idx->owned_.size(), kept.size());
  std::string where;
  for (const auto& [path, writable] : files) {
    if (!writable) continue;
    if (writeCache(path, h, idx->owned_.data())) {
      idx->origin_ = Origin::Built;
      idx->cachePath_ = path;
      return idx;
    }
    where += (where.empty() ? "" : ", ") + dirOf(path);
  }
  warnOnce(where.empty() ? "no user cache folder for the suggestion index: working without it"
                         : "cannot write the suggestion index cache (" + where + "): working without it");
  idx->origin_ = Origin::BuiltNotCached;
  return idx;
}

std::string SuggestIndex::shippedPath(const std::string& dicPath) {
  // Named after the file the path leads to: fr.dic may be a link to fr_FR.dic.
  const std::string dic = platform::canonicalPath(dicPath);
  return dirOf(dic) + "/" + stemOf(dic) + ".mc14sug";
}

bool SuggestIndex::save(const std::string& path) const {
  if (!source_.ok || count_ == 0) return false;
  return writeCache(path, headerOf(source_, nodes(), count_, words_), nodes());
}

int SuggestIndex::frequencyBonus(int frequency) {
  // Whether people write a word at all matters most: each class up to kKnownClass (about seventeen
  // occurrences in the counts) is worth a full rank step, so that a word nobody writes does not win on a
  // cheaper slip (rûte for rute, route meant). Past it, commoner words gain a quarter step a class, and
  // the whole bonus stays under a plain edit.
  const int f = std::clamp(frequency, 0, 255);
  return std::min(kMaxFrequencyBonus, std::min(f, kKnownClass) + std::max(f - kKnownClass, 0) / 4);
}

int SuggestIndex::rank(const Hit& h) { return h.cost * kRankPerCost - frequencyBonus(h.frequency); }

bool SuggestIndex::before(const Hit& a, const Hit& b) {
  const int ra = rank(a);
  const int rb = rank(b);
  if (ra != rb) return ra < rb;
  if (a.cost != b.cost) return a.cost < b.cost;  // equal ranks: the cheaper slip, not the commoner word
  return a.word < b.word;
}

std::vector<SuggestIndex::Hit> SuggestIndex::search(std::string_view typed, int limit, std::size_t maxHits, bool withTyped) const {
  std::vector<Hit> hits;
  if (typed.empty() || typed.size() > TypoMatcher::kMaxLen || count_ == 0 || maxHits == 0) return hits;
  TypoMatcher m(TypoModel::french(), typed);
  // Most typing errors are one cheap slip: search near first, and further only when the near search does
  // not settle the first hits. A word beyond a bound b ranks after every hit of rank
  // kRankPerCost * (b + 1) - kMaxFrequencyBonus or less, so those hits are final. The near search takes
  // the cheapest slips (an accent, a doubled letter) and stops short of a letter left out, which would
  // open every branch below each letter it passes.
  const std::size_t settle = std::min<std::size_t>(maxHits, 3);
  for (int bound : {std::min(limit, 4), std::min(limit, 12), limit}) {
    hits.clear();
    walk(m, withTyped ? std::string_view() : typed, bound, hits);
    const int sure = kRankPerCost * (bound + 1) - kMaxFrequencyBonus;
    const auto settled = static_cast<std::size_t>(std::count_if(hits.begin(), hits.end(), [&](const Hit& h) { return rank(h) <= sure; }));
    if (bound == limit || settled >= settle) break;
  }
  std::sort(hits.begin(), hits.end(), before);
  if (hits.size() > maxHits) hits.resize(maxHits);
  return hits;
}

void SuggestIndex::walk(TypoMatcher& m, std::string_view skip, int limit, std::vector<Hit>& hits) const {
  const Node* n = nodes();
  std::array<char, TypoMatcher::kMaxLen + 1> path{};
  // Depth first, with the next child to visit at each level.
  struct Level {
    std::uint32_t node;
    std::uint32_t next;
  };
  std::array<Level, TypoMatcher::kMaxLen + 2> stack{};
  std::size_t depth = 0;
  stack[0] = Level{0, 0};
  while (true) {
    Level& lv = stack[depth];
    const Node& node = n[lv.node];
    if (lv.next >= node.count || depth >= TypoMatcher::kMaxLen) {
      if (depth == 0) break;
      --depth;
      continue;
    }
    const std::uint32_t child = node.first + lv.next++;
    const std::size_t j = depth + 1;
    path[j - 1] = static_cast<char>(n[child].ch);
    m.push(j, n[child].ch);
    if ((n[child].flags & kEnd) != 0) {
      const int cost = m.cost(j);
      if (cost <= limit && std::string_view(path.data(), j) != skip) hits.push_back(Hit{std::string(path.data(), j), cost, n[child].frequency});
    }
    if (m.hopeless(j, limit)) continue;
    stack[j] = Level{child, 0};
    depth = j;
  }
}

bool SuggestIndex::contains(std::string_view word) const {
  if (count_ == 0) return false;
  const Node* n = nodes();
  std::uint32_t at = 0;
  for (char c : word) {
    const Node& node = n[at];
    std::uint32_t found = UINT32_MAX;
    for (std::uint32_t k = 0; k < node.count; ++k) {
      if (n[node.first + k].ch == static_cast<std::uint8_t>(c)) {
        found = node.first + k;
        break;
      }
    }
    if (found == UINT32_MAX) return false;
    at = found;
  }
  return (n[at].flags & kEnd) != 0;
}

void SuggestIndex::forEachWord(const std::function<void(const std::string&, int)>& fn) const {
  if (count_ == 0) return;
  const Node* n = nodes();
  std::string path;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> stack{{0, 0}};
  if ((n[0].flags & kEnd) != 0) fn(path, n[0].frequency);
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    if (next >= n[node].count) {
      stack.pop_back();
      if (!path.empty()) path.pop_back();
      continue;
    }
    const std::uint32_t child = n[node].first + next++;
    path.push_back(static_cast<char>(n[child].ch));
    if ((n[child].flags & kEnd) != 0) fn(path, n[child].frequency);
    stack.emplace_back(child, 0);
  }
}

}  // namespace ssce

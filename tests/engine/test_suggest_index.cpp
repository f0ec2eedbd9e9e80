// The engine's suggestion parts on their own: the typing-error model, the candidate index and its cache
// file, on the tiny dictionary and, where installed, the French one.
#include <gtest/gtest.h>
#include <hunspell/hunspell.hxx>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "charset.hpp"
#include "agreement.hpp"
#include "dictionary.hpp"
#include "suggest_index.hpp"
#include "typo_model.hpp"
#include "word_frequency.hpp"
#include "word_pairs.hpp"

namespace fs = std::filesystem;
using ssce::SuggestIndex;
using ssce::TypoModel;

namespace {

const std::string kData = MC14_TEST_DATA;
const std::string kFrench = "/usr/share/hunspell/fr";

// Windows-1252 from the UTF-8 of the sources, and back.
std::string cp(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(ssce::utf8ToCp1252(utf8, out)) << utf8;
  return out;
}
std::string u8(const std::string& narrow) { return ssce::cp1252ToUtf8(narrow); }

class Scratch {
 public:
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "ssce-index-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> words(const SuggestIndex& idx) {
  std::vector<std::string> out;
  idx.forEachWord([&](const std::string& w, int) { out.push_back(u8(w)); });
  return out;
}

// ---- the typing-error model ------------------------------------------------------------------------------------

TEST(TypoModel, CommonSlipsCostLessThanAPlainEdit) {
  const auto& m = TypoModel::french();
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{
           {"eleve", "élève"},              // accents left out
           {"élêve", "élève"},              // a wrong accent
           {"garcon", "garçon"},            // cedilla
           {"coeur", "cœur"},               // ligature
           {"mqison", "maison"},            // q is beside a on AZERTY
           {"maizon", "maison"},            // z sounds like s
           {"maisonn", "maison"},           // a key pressed twice
           {"apeler", "appeler"},           // a doubled letter typed once
           {"tmeps", "temps"},              // two letters swapped
           {"enfent", "enfant"},            // an / en
           {"chapo", "chapeau"},            // o / eau
           {"otomne", "automne"},           // o / au
           {"parlé", "parler"},             // -é / -er
           {"parlez", "parlé"},             // -ez / -é
           {"parlais", "parlait"},          // -ais / -ait
           {"fotographie", "photographie"}, // f / ph
           {"kalité", "qualité"},           // k / qu
           {"facade", "façade"},
           {"poisson", "poison"},           // ss / s, one way
           {"pain", "pin"},                 // ain / in
           {"mason", "maison"},             // a letter left out
           {"paris", "Paris"},              // a capital left out
       }) {
    EXPECT_LT(m.distance(cp(c.typed), cp(c.meant), 30), TypoModel::kPlain) << c.typed << " for " << c.meant;
  }
}

TEST(TypoModel, UnrelatedLettersCostAPlainEditEach) {
  const auto& m = TypoModel::french();
  EXPECT_EQ(TypoModel::kPlain, m.distance("mpison", "maison", 30));   // p is far from a
  EXPECT_EQ(2 * TypoModel::kPlain, m.distance("mpisvn", "maison", 30));
  EXPECT_EQ(0, m.distance("maison", "maison", 30));
  EXPECT_EQ(0, m.distance("MAISON", "maison", 30));  // capitals typed for small letters cost nothing
  EXPECT_GT(m.distance("xyzxyz", "maison", 15), 15);  // over the limit: any value past it
  // Accents: one left out costs less than a wrong one, which costs less than one too many.
  EXPECT_LT(m.distance("ecole", cp("école"), 30), m.distance(cp("ècole"), cp("école"), 30));
  EXPECT_LT(m.distance(cp("ècole"), cp("école"), 30), m.distance(cp("écolé"), cp("école"), 30));
  // The first letter is seldom the wrong one: the same slip costs more there.
  EXPECT_GT(m.distance("laison", "maison", 30), m.distance("maisob", "maison", 30));
  EXPECT_GT(m.distance("xmaison", "maison", 30), m.distance("maisonx", "maison", 30));
}

TEST(TypoModel, WordsOverTheMaximumAreOutOfReach) {
  const std::string longWord(70, 'a');
  EXPECT_GT(TypoModel::french().distance(longWord, longWord, 20), 20);
  EXPECT_GT(TypoModel::french().distance("", longWord, 20), 20);
}

// ---- frequencies and ranking -------------------------------------------------------------------------------------

TEST(WordFrequency, CommonWordsRankAboveRareOnesAndUnknownWordsHaveNone) {
  EXPECT_GT(ssce::frequencyClass("de"), ssce::frequencyClass("fichier"));
  EXPECT_GT(ssce::frequencyClass("fichier"), 0);
  EXPECT_EQ(0, ssce::frequencyClass("zzxqw"));
  EXPECT_EQ(0, ssce::frequencyClass(""));
  EXPECT_GT(ssce::frequencyClass(cp("à")), 0);  // the counts are read as UTF-8, looked up in Windows-1252
}

TEST(WordPairs, EveryPairOfTheTableIsFoundAndNothingBetween) {
  // The look-up halves the table where it lies: every line must be found with its count, and a key
  // that sorts between two lines, before the first or after the last must find nothing.
  std::ifstream in(MC14_ENGINE_PAIRS);
  ASSERT_TRUE(in) << MC14_ENGINE_PAIRS;
  std::size_t lines = 0;
  std::string line;
  while (std::getline(in, line)) {
    const auto b1 = line.find(' ');
    const auto b2 = line.rfind(' ');
    ASSERT_NE(b1, b2) << line;
    std::string first, second;
    if (!ssce::utf8ToCp1252(line.substr(0, b1), first) || !ssce::utf8ToCp1252(line.substr(b1 + 1, b2 - b1 - 1), second)) continue;
    ++lines;
    ASSERT_EQ(std::stoi(line.substr(b2 + 1)), ssce::pairCount(first, second)) << line;
    ASSERT_EQ(0, ssce::pairCount(first, second + "\x01")) << line;
  }
  EXPECT_GT(lines, 10000u);
  for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{{"", "de"}, {"de", ""}, {"\x01", "a"}, {"\xFF\xFF", "\xFF"}, {"zzxqw", "de"}}) {
    EXPECT_EQ(0, ssce::pairCount(a, b)) << a << ' ' << b;
  }
  EXPECT_GT(ssce::pairCount(cp("à"), cp("partir")), 0);  // the table is read as UTF-8, looked up in Windows-1252
}

TEST(WordPairs, FollowersAndPrecedersAreThePairsOfTheCounts) {
  int followers = 0;
  ssce::forEachFollower(cp("à"), [&](const std::string& second, int count) {
    EXPECT_EQ(ssce::pairCount(cp("à"), second), count) << second;
    ++followers;
  });
  EXPECT_GT(followers, 10);
  int preceders = 0;
  bool withA = false;
  ssce::forEachPreceder("partir", [&](const std::string& first, int count) {
    EXPECT_EQ(ssce::pairCount(first, "partir"), count) << first;
    withA = withA || first == cp("à");
    ++preceders;
  });
  EXPECT_TRUE(withA);
  int none = 0;
  ssce::forEachFollower("zzxqw", [&](const std::string&, int) { ++none; });
  ssce::forEachPreceder("zzxqw", [&](const std::string&, int) { ++none; });
  EXPECT_EQ(0, none);
}

TEST(Agreement, NeighboursAgreeFromTheirMorphologicalFields) {
  // Analyses as Hunspell's French dictionary gives them.
  const std::map<std::string, std::vector<std::string>> analyses = {
      {"les", {"po:mg po:det is:epi is:pl st:le", "st:les po:mg po:properobj po:preverb is:epi is:pl"}},
      {"la", {"po:mg po:det is:fem is:sg st:le", "po:mg po:properobj po:preverb is:fem is:sg st:le", "st:la po:nom is:mas is:inv"}},
      {"deux", {"st:deux po:nb is:epi is:pl"}},
      {"fichiers", {"st:fichier po:nom is:mas is:pl"}},
      {"fichier", {"st:fichier po:nom is:mas is:sg"}},
      {"souris", {"st:souris po:nom is:fem is:inv", "st:sourire po:v3_i_nq__a po:ipre po:ipsi po:1sg po:2sg"}},
      {"grande", {"st:grand po:nom po:adj is:fem is:sg"}},
      {"importants", {"st:important po:adj is:mas is:pl"}},
      {"important", {"st:important po:adj is:mas is:sg"}},
      {"ils", {"st:ils po:mg po:propersuj po:3pe is:mas is:pl"}},
      {"nous", {"st:nous po:mg po:properobj po:preverb po:1pe is:epi is:pl", "st:nous po:mg po:propersuj po:1pe is:epi is:pl"}},
      {"ont", {"st:avoir po:v0ait____a po:ipre po:3pl!"}},
      {"a", {"st:avoir po:v0ait____a po:ipre po:3sg"}},
      {"et", {"st:et po:mg po:cjco"}},
  };
  const auto of = [&](const char* w) { return ssce::readingsOf(analyses.at(w)); };
  struct Case {
    const char* left;
    const char* right;
    int expected;
  };
  for (const Case& c : std::vector<Case>{
           {"les", "fichiers", 1},        {"les", "fichier", -1},    {"la", "grande", 1},     {"la", "fichiers", -1},
           {"deux", "fichiers", 1},       {"deux", "fichier", -1},   {"les", "souris", 1},    {"la", "souris", 1},
           {"ils", "ont", 1},             {"ils", "a", -1},          {"nous", "a", 0},        // nous may be an object
           {"fichiers", "importants", 1}, {"fichiers", "important", -1}, {"fichier", "fichiers", 0},
           {"les", "et", 0},              {"et", "fichiers", 0},
       }) {
    EXPECT_EQ(c.expected, ssce::agreement(of(c.left), of(c.right))) << c.left << " " << c.right;
  }
  // A verb of two persons reads as both; the classes tell its readings apart.
  const auto souris = of("souris");
  EXPECT_EQ(3u, souris.size());
  EXPECT_EQ(3u, ssce::classesOf(souris).size());
  EXPECT_NE(ssce::classesOf(of("fichiers")), ssce::classesOf(of("fichier")));
}

TEST(WordPairs, TheNeighboursLiftTheWordThatGoesWithThem) {
  struct Case {
    const char* before;
    const char* better;
    const char* worse;
    const char* after;
  };
  for (const Case& c : std::vector<Case>{
           {"a", "deux", "des", "ans"},
           {"ouvre", "des", "deux", "fichiers"},
           {"le", "fichier", "fichiers", ""},
           {"", "dont", "donc", "il"},
       }) {
    EXPECT_GT(ssce::contextLift(cp(c.before), cp(c.better), cp(c.after)), ssce::contextLift(cp(c.before), cp(c.worse), cp(c.after)))
        << c.before << " [" << c.better << " / " << c.worse << "] " << c.after;
  }
  EXPECT_EQ(0.0, ssce::contextLift("", "deux", ""));
  EXPECT_EQ(0.0, ssce::contextLift("il", "", "ans"));
  // A pair the counts lack weighs against a word, but only so much.
  EXPECT_LT(ssce::contextLift("de", "zzxqw", "de"), 0);
  EXPECT_GE(ssce::contextLift("de", "zzxqw", "de"), -12);
}

TEST(SuggestRanking, FrequencyBreaksTiesButNeverOutweighsAPlainEdit) {
  const SuggestIndex::Hit commonNear{"a", 6, 200};
  const SuggestIndex::Hit rareNear{"b", 6, 0};
  const SuggestIndex::Hit commonestFar{"c", 6 + TypoModel::kPlain, 255};
  EXPECT_LT(SuggestIndex::rank(commonNear), SuggestIndex::rank(rareNear));
  EXPECT_LT(SuggestIndex::rank(rareNear), SuggestIndex::rank(commonestFar));
}

TEST(SuggestRanking, AWordPeopleWriteOutranksOneNobodyWritesButACheaperSlipStillCounts) {
  struct Case {
    SuggestIndex::Hit better;
    SuggestIndex::Hit worse;
    const char* why;
  };
  for (const Case& c : std::vector<Case>{
           {{"route", 8, 60}, {"rûte", 2, 0}, "a letter left out of a written word, an accent of an unwritten one"},
           {{"limités", 8, 50}, {"lités", 6, 0}, "a word seen a few dozen times against none"},
           {{"sauvegardez", 6, 55}, {"sauvegarder", 10, 160}, "between written words the slip decides"},
           {{"ces", 6, 140}, {"ce", 6, 120}, "equal slips: the commoner word"},
           {{"b", 6, 0}, {"c", 6 + TypoModel::kPlain, 255}, "never more than a plain edit"},
       }) {
    EXPECT_LT(SuggestIndex::rank(c.better), SuggestIndex::rank(c.worse)) << c.why;
  }
  // Equal ranks: the cheaper slip first, whatever the spelling (b sorts after a).
  const SuggestIndex::Hit cheaper{"b", 10, 19};
  const SuggestIndex::Hit commoner{"a", 14, 56};
  ASSERT_EQ(SuggestIndex::rank(cheaper), SuggestIndex::rank(commoner));
  EXPECT_TRUE(SuggestIndex::before(cheaper, commoner));
  EXPECT_FALSE(SuggestIndex::before(commoner, cheaper));
  EXPECT_LT(SuggestIndex::frequencyBonus(255), TypoModel::kPlain * SuggestIndex::kRankPerCost);
  EXPECT_EQ(0, SuggestIndex::frequencyBonus(0));
  EXPECT_EQ(0, SuggestIndex::frequencyBonus(-5));
}

TEST(TypoModel, ASoundSpeltOtherwiseAtTheStartCostsAFirstLetterSlipMore) {
  const auto& m = TypoModel::french();
  EXPECT_EQ(m.distance(cp("téléfone"), cp("téléphone"), 30) + TypoModel::kFirstLetter, m.distance("fotographie", "photographie", 30));
  EXPECT_EQ(m.distance("cinke", "cinque", 30) + TypoModel::kFirstLetter, m.distance("kel", "quel", 30));
  // A ligature written out is no slip of the first letter.
  EXPECT_EQ(m.distance("coeur", cp("cœur"), 30), m.distance("oeuvre", cp("œuvre"), 30));
}

// ---- the index on the tiny dictionary ------------------------------------------------------------------------------

// A dictionary of the test data copied to a scratch folder, with its Hunspell and what an index of it needs.
class CopiedDictionary {
 public:
  explicit CopiedDictionary(const std::string& name)
      : aff(scratch.file(name + ".aff")), dic(scratch.file(name + ".dic")) {
    fs::copy_file(kData + "/" + name + ".aff", aff);
    fs::copy_file(kData + "/" + name + ".dic", dic);
    hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    accepts = [this](const std::string& w) { return hunspell->spell(u8(w)); };
    options.cacheDirs = {scratch.file("cache")};
    options.progress = false;
  }
  CopiedDictionary(const CopiedDictionary&) = delete;  // accepts points at this one's Hunspell
  CopiedDictionary& operator=(const CopiedDictionary&) = delete;

  std::unique_ptr<SuggestIndex> open() const { return SuggestIndex::open(aff, dic, accepts, options); }
  // A word more in the dictionary, and in its Hunspell.
  void addEntry(const std::string& line) {
    std::ofstream(dic, std::ios::app) << line << "\n";
    hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  }

  Scratch scratch;
  std::string aff;
  std::string dic;
  std::unique_ptr<Hunspell> hunspell;
  SuggestIndex::Accepts accepts;
  SuggestIndex::Options options;
};

class TinyIndex : public ::testing::Test, protected CopiedDictionary {
 protected:
  TinyIndex() : CopiedDictionary("tiny") { options.minFormsToCache = 0; }
};

TEST_F(TinyIndex, HoldsEveryExpandedFormHunspellAcceptsAndNothingElse) {
  // Refuse one form the expansion gives: the index must leave it out.
  accepts = [this](const std::string& w) { return u8(w) != "chiens" && hunspell->spell(u8(w)); };
  const auto idx = open();
  const auto all = words(*idx);
  const std::set<std::string> set(all.begin(), all.end());
  for (const char* w : {"maison", "maisons", "écoles", "élèves", "peut-être", "aujourd'hui", "Paris", "chien"}) {
    EXPECT_TRUE(set.count(w)) << w;
    EXPECT_TRUE(idx->contains(cp(w))) << w;
  }
  EXPECT_FALSE(set.count("chiens"));
  EXPECT_FALSE(idx->contains(cp("chiens")));
  EXPECT_FALSE(idx->contains("maiso"));  // a prefix is no word
  for (const auto& w : all) EXPECT_TRUE(hunspell->spell(w)) << w;
  EXPECT_EQ(all.size(), idx->wordCount());
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const std::string& a, const std::string& b) { return cp(a) < cp(b); }));
}

TEST_F(TinyIndex, FindsTheMeantWordFirst) {
  const auto idx = open();
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{{"maisonn", "maison"},
                                         {"mqison", "maison"},
                                         {"msison", "maison"},
                                         {"jrdin", "jardin"},
                                         {"fenetre", "fenêtre"},
                                         {"chateaux", "châteaux"},
                                         {"garcons", "garçons"},
                                         {"coeurs", "cœurs"},
                                         {"ecolle", "école"},
                                         {"peut-etre", "peut-être"},
                                         {"aujourdhui", "aujourd'hui"},
                                         {"pomes", "pommes"},
                                         {"shien", "chien"},
                                         {"bonjoru", "bonjour"}}) {
    const auto hits = idx->search(cp(c.typed), 20, 5);
    ASSERT_FALSE(hits.empty()) << c.typed;
    EXPECT_EQ(c.meant, u8(hits.front().word)) << c.typed;
  }
}

TEST_F(TinyIndex, HitsAreBestFirstWithinTheLimitAndNeverTheWordItself) {
  const auto idx = open();
  const auto hits = idx->search("les", 20, 10);
  ASSERT_GE(hits.size(), 2u);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NE("les", hits[i].word);
    EXPECT_LE(hits[i].cost, 20);
    if (i > 0) {
      EXPECT_LE(SuggestIndex::rank(hits[i - 1]), SuggestIndex::rank(hits[i]));
    }
  }
  EXPECT_EQ("le", hits.front().word);
  EXPECT_EQ(1u, idx->search("les", 20, 1).size());
  EXPECT_TRUE(idx->search("zzzzzzzz", 10, 5).empty());
}

TEST_F(TinyIndex, BadWordsGiveNothingAndNeverCrash) {
  const auto idx = open();
  EXPECT_TRUE(idx->search("", 20, 5).empty());
  EXPECT_TRUE(idx->search(std::string(65, 'a'), 20, 5).empty());
  EXPECT_TRUE(idx->search("maison", 20, 0).empty());
  // Bytes Windows-1252 leaves undefined, and control bytes, are letters no word has.
  const auto odd = idx->search(std::string("mai\x81son"), 20, 5);
  ASSERT_FALSE(odd.empty());
  EXPECT_EQ("maison", odd.front().word);
  EXPECT_NO_FATAL_FAILURE(idx->search(std::string("\x01\x02\x7f\x8d\x90", 5), 20, 5));
}

// ---- the cache file ------------------------------------------------------------------------------------------------

TEST_F(TinyIndex, IsBuiltOnceThenMappedFromTheCache) {
  const auto built = open();
  ASSERT_EQ(SuggestIndex::Origin::Built, built->origin());
  ASSERT_FALSE(built->cachePath().empty());
  EXPECT_EQ(0u, built->cachePath().rfind(scratch.file("cache/"), 0));
  const auto cached = open();
  EXPECT_EQ(SuggestIndex::Origin::Cached, cached->origin());
  EXPECT_EQ(words(*built), words(*cached));
  EXPECT_EQ(u8(built->search("jrdin", 20, 3).at(0).word), u8(cached->search("jrdin", 20, 3).at(0).word));
}

TEST_F(TinyIndex, ADamagedOrStaleCacheIsRebuiltNeverTrusted) {
  const std::string path = open()->cachePath();
  ASSERT_FALSE(path.empty());
  const std::string good = bytesOf(path);
  auto write = [&](const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  struct Damage {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  flipped[flipped.size() - 3] = static_cast<char>(flipped[flipped.size() - 3] ^ 0x40);
  std::string badHeader = good;
  badHeader[0] = 'X';
  std::string longer = good + "extra";
  for (const Damage& d : std::vector<Damage>{{"a byte changed", flipped},
                                             {"truncated", good.substr(0, good.size() / 2)},
                                             {"header only", good.substr(0, 40)},
                                             {"empty", ""},
                                             {"another magic", badHeader},
                                             {"bytes appended", longer}}) {
    write(d.bytes);
    const auto idx = open();
    EXPECT_EQ(SuggestIndex::Origin::Built, idx->origin()) << d.what;
    EXPECT_TRUE(idx->contains(cp("fenêtres"))) << d.what;
    EXPECT_EQ(SuggestIndex::Origin::Cached, open()->origin()) << d.what << ": the rebuilt file is sound";
  }

  // The dictionary changes: a new word, the index follows.
  addEntry("toiture/S");
  const auto idx = open();
  EXPECT_EQ(SuggestIndex::Origin::Built, idx->origin());
  EXPECT_TRUE(idx->contains("toitures"));
  EXPECT_EQ("toiture", idx->search("toiturr", 20, 1).at(0).word);
}

TEST_F(TinyIndex, AnUnwritableCacheFolderLeavesAWorkingIndex) {
  // A folder under a plain file can be neither made nor written, whoever runs the test.
  std::ofstream(scratch.file("plain")) << "x";
  options.cacheDirs = {scratch.file("plain/cache"), scratch.file("plain/other")};
  const auto idx = open();
  EXPECT_EQ(SuggestIndex::Origin::BuiltNotCached, idx->origin());
  EXPECT_TRUE(idx->cachePath().empty());
  EXPECT_EQ("maison", idx->search("maisonn", 20, 1).at(0).word);
  // A later folder that works is used.
  options.cacheDirs = {scratch.file("plain/cache"), scratch.file("ok")};
  EXPECT_EQ(SuggestIndex::Origin::Built, open()->origin());
  EXPECT_EQ(SuggestIndex::Origin::Cached, open()->origin());
}

// The user's cache folder for the test's life.
class UserCache {
 public:
  explicit UserCache(const std::string& dir) {
    if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
    setenv("XDG_CACHE_HOME", dir.c_str(), 1);
  }
  ~UserCache() {
    if (old_) {
      setenv("XDG_CACHE_HOME", old_->c_str(), 1);
    } else {
      unsetenv("XDG_CACHE_HOME");
    }
  }
  UserCache(const UserCache&) = delete;
  UserCache& operator=(const UserCache&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST_F(TinyIndex, IsCachedForTheUserNeverBesideTheDictionaryUnlessShippedThere) {
  const UserCache user(scratch.file("xdg"));
  options.cacheDirs.clear();
  const std::string shipped = scratch.file("tiny.mc14sug");
  EXPECT_EQ(shipped, SuggestIndex::shippedPath(dic));

  // Built on first use: kept in the user's cache, the dictionary's folder left as it was.
  const auto built = open();
  EXPECT_EQ(SuggestIndex::Origin::Built, built->origin());
  EXPECT_EQ(0u, built->cachePath().rfind(scratch.file("xdg/morielcommuns14/tiny-"), 0)) << built->cachePath();
  EXPECT_FALSE(fs::exists(shipped));

  // Shipped with its dictionary: taken from beside it, read only, even when the files were copied
  // with other times (an installer's copy).
  ssce::Dictionary dictionary(aff, dic);
  ASSERT_TRUE(dictionary.shipSuggestIndex());
  const std::string shippedBytes = bytesOf(shipped);
  ASSERT_FALSE(shippedBytes.empty());
  fs::remove_all(scratch.file("xdg"));
  for (const auto& f : {aff, dic, shipped}) fs::last_write_time(f, fs::last_write_time(f) + std::chrono::hours(1));
  const auto taken = open();
  EXPECT_EQ(SuggestIndex::Origin::Cached, taken->origin());
  EXPECT_EQ(shipped, taken->cachePath());
  EXPECT_EQ(words(*built), words(*taken));
  EXPECT_FALSE(fs::exists(scratch.file("xdg")));
  EXPECT_TRUE(dictionary.shipSuggestIndex()) << "shipping again keeps the sound file";

  // A shipped index of another dictionary is passed over, and not overwritten: the user's cache serves.
  addEntry("toiture/S");
  const auto stale = open();
  EXPECT_EQ(SuggestIndex::Origin::Built, stale->origin());
  EXPECT_TRUE(stale->contains("toitures"));
  EXPECT_EQ(0u, stale->cachePath().rfind(scratch.file("xdg/"), 0)) << stale->cachePath();
  EXPECT_EQ(shippedBytes, bytesOf(shipped));
}

TEST_F(TinyIndex, SmallDictionariesAreNotCachedAndMissingOnesGiveAnEmptyIndex) {
  options.minFormsToCache = 100000;
  const auto small = open();
  EXPECT_EQ(SuggestIndex::Origin::Built, small->origin());
  EXPECT_TRUE(small->cachePath().empty());
  EXPECT_FALSE(fs::exists(scratch.file("cache")));
  EXPECT_GT(small->wordCount(), 50u);

  const auto none = SuggestIndex::open(scratch.file("nothing.aff"), scratch.file("nothing.dic"), accepts, options);
  EXPECT_EQ(0u, none->wordCount());
  EXPECT_TRUE(none->search("maison", 20, 5).empty());
  EXPECT_FALSE(none->contains("maison"));
}

// ---- the real French dictionary ---------------------------------------------------------------------------------

// Near neighbours on a dictionary of ten words, ranked with the built-in word counts.
TEST(RankingIndex, TheWrittenWordComesFirst) {
  const CopiedDictionary d("ranking");
  const auto idx = d.open();
  ASSERT_EQ(10u, idx->wordCount());
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{{"rute", "route"},        // not rûte, an accent away
                                         {"lmités", "limités"},    // not lités, a key typed as well
                                         {"trfic", "trafic"},      // not tric
                                         {"modifiat", "modifiant"},  // not modifiât
                                         {"cel", "cela"}}) {       // not quel: c for qu at the start
    const auto hits = idx->search(cp(c.typed), TypoModel::reach(std::strlen(c.typed)), 3);
    ASSERT_FALSE(hits.empty()) << c.typed;
    EXPECT_EQ(c.meant, u8(hits.front().word)) << c.typed;
  }
}

// Forms the counts lack: sauvegardez is not in them, but sauvegarder, sauvegardé and the -ez of other
// verbs are.
TEST(RankingIndex, AFormTheCountsLackTakesWhatItsWordAndItsEndingMakeLikely) {
  const CopiedDictionary d("family");
  ASSERT_EQ(0, ssce::frequencyClass("sauvegardez"));
  const auto idx = d.open();
  std::map<std::string, int> freq;
  idx->forEachWord([&](const std::string& w, int f) { freq[u8(w)] = f; });
  ASSERT_EQ(20u, freq.size());
  EXPECT_GT(freq["sauvegardez"], 0);
  EXPECT_LT(freq["sauvegardez"], ssce::frequencyClass(cp("sauvegardé")));  // a form seen beats one guessed
  EXPECT_EQ(ssce::frequencyClass("sauvegarder"), freq["sauvegarder"]);    // counted forms keep their count
  EXPECT_EQ(0, freq[u8(cp("sauvegardât"))]);  // an ending no counted verb has
  EXPECT_EQ(0, freq["lignez"]);                 // ligne counts for the noun, not for the verb ligner
  EXPECT_EQ(0, freq[u8(cp("ligné"))]);
  const auto hits = idx->search("suavegardez", TypoModel::reach(11), 3);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ("sauvegardez", u8(hits.front().word));  // not sauvegarder, a plain edit away
}

// Elided words and compounds on a dictionary of a few words that take l', d', n', j', qu', c', s'.
class ElisionDictionary : public ::testing::Test {
 protected:
  ElisionDictionary() : dict(kData + "/elision.aff", kData + "/elision.dic") {}
  std::vector<std::string> near(const std::string& typed) {
    std::vector<std::string> out;
    for (const auto& n : dict.nearWords(cp(typed), 5)) out.push_back(u8(n.word));
    return out;
  }
  ssce::Dictionary dict;
};

TEST_F(ElisionDictionary, TheMeantFormComesFirst) {
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{
           {"n'u", "n'y"},                // a one-letter word after the apostrophe
           {"ny", "n'y"},                 // ... and with the apostrophe left out
           {"c'st", "c'est"},             // a remainder shorter than the word meant
           {"q'il", "qu'il"},             // q' is a word to Hunspell, but not an elided one
           {"Q'il", "Qu'il"},             // in the typed case
           {"d'ue", "d'une"},             // d'une is written, d'use is not (though use is)
           {"grand-pèer", "grand-père"},  // one part put right beats a compound further away
           {"paer-feu", "pare-feu"}}) {   // and a compound as near beats its parts put right
    const auto got = near(c.typed);
    EXPECT_EQ(c.meant, got.empty() ? std::string() : got.front()) << c.typed;
  }
}

TEST_F(ElisionDictionary, FormsTheDictionaryRefusesOrElidedWordsAloneAreNeverOffered) {
  struct Case {
    const char* typed;
    const char* never;
  };
  for (const Case& c : std::vector<Case>{{"nou", "n'ou"},     // ou takes no elision
                                         {"n'u", "n'"},       // the elided word alone
                                         {"l'z", "l'y"},      // y does not take l' here
                                         {"quz", "qu'y"}}) {  // nor qu'
    const auto got = near(c.typed);
    EXPECT_EQ(got.end(), std::find(got.begin(), got.end(), c.never)) << c.typed;
  }
  EXPECT_EQ("nous", near("nou").front());
  EXPECT_EQ("l'a", near("l'z").front());
}

class FrenchIndex : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(kFrench + ".dic")) return;
    dict = new ssce::Dictionary(kFrench + ".aff", kFrench + ".dic");
  }
  static void TearDownTestSuite() {
    delete dict;
    dict = nullptr;
  }
  void SetUp() override {
    if (dict == nullptr) GTEST_SKIP() << "hunspell-fr is not installed";
  }
  static std::string first(const std::string& typed) {
    const auto near = dict->nearWords(cp(typed), 5);
    return near.empty() ? std::string() : u8(near.front().word);
  }
  static ssce::Dictionary* dict;
};
ssce::Dictionary* FrenchIndex::dict = nullptr;

TEST_F(FrenchIndex, HoldsOnlyWordsHunspellAccepts) {
  ASSERT_NE(nullptr, dict->suggestIndex());
  const auto& idx = *dict->suggestIndex();
  EXPECT_GT(idx.wordCount(), 300000u);
  Hunspell h((kFrench + ".aff").c_str(), (kFrench + ".dic").c_str());
  std::size_t i = 0;
  std::size_t checked = 0;
  idx.forEachWord([&](const std::string& w, int) {
    if (i++ % 997 != 0) return;
    ++checked;
    EXPECT_TRUE(h.spell(u8(w))) << u8(w);
  });
  EXPECT_GT(checked, 300u);
}

TEST_F(FrenchIndex, BuildingTradesTyposFindTheirWordFirst) {
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{{"batiment", "bâtiment"},
                                         {"facutre", "facture"},
                                         {"plombrie", "plomberie"},
                                         {"charpantier", "charpentier"},
                                         {"maconnerie", "maçonnerie"},
                                         {"travaile", "travaille"},
                                         {"echaffaudage", "échafaudage"},
                                         {"Batiment", "Bâtiment"},
                                         {"CARRELAGR", "CARRELAGE"},
                                         {"lecole", "l'école"},
                                         {"lheure", "l'heure"},
                                         {"qh'il", "qu'il"},
                                         {"lorsqy'une", "lorsqu'une"},
                                         {"l'entrepirse", "l'entreprise"},
                                         {"arc-en-cile", "arc-en-ciel"},
                                         {"c'st", "c'est"},
                                         {"q'il", "qu'il"},
                                         {"ny", "n'y"},
                                         {"jusqua", "jusqu'à"},
                                         {"Nou", "Nous"},
                                         {"d'ue", "d'une"},
                                         // A part's best candidate alone makes a compound nobody writes
                                         // (assure-vous, aide-nous): the written one comes first.
                                         {"assurz-vous", "assurez-vous"},
                                         {"aidze-nous", "aidez-nous"},
                                         {"sous-parite", "sous-partie"}}) {
    EXPECT_EQ(c.meant, first(c.typed)) << c.typed;
  }
}

// The misspellings of people who do not know a word's spelling, a few of each kind, word alone.
TEST_F(FrenchIndex, MisspellingsOfTheSpellingFindTheirWordFirst) {
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{// endings that sound alike
                                         {"peuves", "peuvent"},
                                         {"rapidemes", "rapidement"},
                                         {"Veuillais", "Veuillez"},
                                         {"fichiais", "fichier"},
                                         {"mettres", "mettre"},
                                         // a consonant doubled or undoubled
                                         {"apeler", "appeler"},
                                         {"conexion", "connexion"},
                                         {"dévelopement", "développement"},
                                         // silent letters
                                         {"tems", "temps"},
                                         {"beaucou", "beaucoup"},
                                         {"parmis", "parmi"},
                                         {"facilitet", "facilite"},
                                         // sounds spelt otherwise
                                         {"fotographie", "photographie"},
                                         {"kalité", "qualité"},
                                         {"ortografe", "orthographe"},
                                         // wrong accents
                                         {"éxemple", "exemple"},
                                         {"problême", "problème"},
                                         {"dèja", "déjà"},
                                         // two slips
                                         {"doucmednt", "document"},
                                         // the first letter
                                         {"vommande", "commande"},
                                         {"rfichiers", "fichiers"},
                                         {"ntilisateur", "utilisateur"}}) {
    EXPECT_EQ(c.meant, first(c.typed)) << c.typed;
  }
}

// A short word with a letter left out has commoner words within a letter too many or a plain slip of it
// (pas for pys, min for mtin, col for cop): the word it lacks a letter of still comes first.
TEST_F(FrenchIndex, AShortWordMissingALetterFindsItsWordFirst) {
  struct Case {
    const char* typed;
    const char* meant;
  };
  for (const Case& c : std::vector<Case>{{"pys", "pays"},
                                         {"mtin", "matin"},
                                         {"cop", "coup"},
                                         {"prt", "port"},
                                         {"mde", "mode"},
                                         {"bse", "base"},
                                         {"sns", "sans"},
                                         {"frme", "forme"}}) {
    EXPECT_EQ(c.meant, first(c.typed)) << c.typed;
  }
}

// ---- before the index is ready ---------------------------------------------------------------------------------

// A dictionary whose index is being built in the background: its build held at its start until the test
// lets it go, so that the answers below are those given before the index is ready.
class IndexBeingBuilt {
 public:
  IndexBeingBuilt(const std::string& aff, const std::string& dic) : dict(aff, dic) {
    dict.openSuggestIndexInBackground([this] {
      building = true;
      gate.wait();
    });
  }
  ~IndexBeingBuilt() { release(); }
  void release() {
    if (!released) release_.set_value();
    released = true;
  }
  std::vector<std::string> near(const std::string& typed) {
    std::vector<std::string> out;
    for (const auto& n : dict.nearWords(cp(typed), 5)) out.push_back(u8(n.word));
    return out;
  }

  std::promise<void> release_;
  std::shared_future<void> gate = release_.get_future().share();
  bool released = false;
  std::atomic<bool> building{false};
  ssce::Dictionary dict;  // last: its end stops the build before the gate goes
};

struct Typo {
  const char* typed;
  const char* meant;
};

bool inFirstThree(const std::vector<std::string>& got, const std::string& meant) {
  const auto at = std::find(got.begin(), got.end(), meant);
  return at != got.end() && at - got.begin() < 3;
}

TEST(IndexInBackground, AnswersBeforeTheIndexIsReadyHoldTheWordMeantAndTheIndexTakesOver) {
  IndexBeingBuilt b(kData + "/tiny.aff", kData + "/tiny.dic");
  const std::vector<Typo> typos = {{"maisn", "maison"}, {"ecole", "école"}, {"chein", "chien"}, {"fenetre", "fenêtre"},
                                   {"Chateau", "Château"}, {"jardni", "jardin"}, {"lecole", "l'école"}};
  for (const Typo& t : typos) EXPECT_TRUE(inFirstThree(b.near(t.typed), t.meant)) << t.typed;
  EXPECT_TRUE(b.building);  // the build had begun, held: these answers came without the index
  b.release();
  b.dict.waitForSuggestIndex();
  ASSERT_NE(nullptr, b.dict.suggestIndex());
  EXPECT_GT(b.dict.suggestIndex()->wordCount(), 50u);
  for (const Typo& t : typos) {
    const auto got = b.near(t.typed);
    EXPECT_EQ(t.meant, got.empty() ? std::string() : got.front()) << t.typed;
  }
}

// On the French dictionary, with no index in the cache: the misspellings of each kind, asked before the
// build is let go, find their word among the first three from Hunspell's search.
TEST(IndexInBackground, FrenchAnswersBeforeTheIndexIsReadyHoldTheWordMeant) {
  if (!fs::exists(kFrench + ".dic")) GTEST_SKIP() << "hunspell-fr is not installed";
  Scratch cache;
  UserCache user(cache.file("cache"));
  {
    IndexBeingBuilt b(kFrench + ".aff", kFrench + ".dic");
    for (const Typo& t : std::vector<Typo>{{"batiment", "bâtiment"},     // accent left out
                                           {"facutre", "facture"},       // letters swapped
                                           {"apeler", "appeler"},        // doubled consonant typed once
                                           {"tems", "temps"},            // silent letter dropped
                                           {"fotographie", "photographie"},  // a sound spelt otherwise
                                           {"éxemple", "exemple"},       // a wrong accent
                                           {"lecole", "l'école"}}) {     // the apostrophe left out
      const auto got = b.near(t.typed);
      EXPECT_TRUE(inFirstThree(got, t.meant)) << t.typed << ": " << (got.empty() ? "" : got.front());
    }
    EXPECT_TRUE(b.building);
    b.release();
  }
  // The dictionary closed as soon as its build was let go stops the build: nothing half-built is cached.
  EXPECT_FALSE(fs::exists(cache.file("cache/morielcommuns14")) && !fs::is_empty(cache.file("cache/morielcommuns14")));
}

}  // namespace

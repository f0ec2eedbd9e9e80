// `mc14 spell`: checks a UTF-8 text through MorielDico and the spelling engine, as the suite's
// applications do, and prints every word the engine reports with its place and suggestions.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <morielcommuns14/MorielDico.h>
#include <morielcommuns14/error.h>
#include <morielcommuns14/text.h>

#include "cli.h"
#include "codec/utf.h"
#include "verbs.h"

namespace {

using namespace MorielCommuns14;

constexpr const char* kUsage = "spell [-l] [--json] [--dict NAME|PATH] [--lexicon PATH]... FILE|-";
constexpr const char* kDefaultDictionary = "fr";
constexpr int16_t kSuggestions = 5;
// Blocks end at a paragraph once they pass this many characters, or at any line past four times it:
// the engine sees whole paragraphs, so it can tell doubled words, yet no block grows without bound.
constexpr size_t kBlockTarget = 16 * 1024;
// A check that lasts longer than this shows a progress bar, when standard error is a terminal; the bar
// is redrawn every quarter of a second, so it never sits still for a second.
constexpr auto kProgressDelay = std::chrono::seconds(1);
constexpr auto kProgressTick = std::chrono::milliseconds(250);

// A dictionary given by name ("fr", "fr_FR") is looked for as Hunspell looks for it: the current folder,
// then each folder of DICPATH, then the system's dictionary folders. A name with a slash is a path.
std::string dictionaryPath(const std::string& d) {
  namespace fs = std::filesystem;
  auto present = [](const std::string& stem) { return fs::is_regular_file(stem + ".aff") && fs::is_regular_file(stem + ".dic"); };
  if (d.find('/') != std::string::npos || present(d)) {
    if (!present(d)) throw AutomationError(err::FileNotFound, "File not found: the dictionary " + d + " (" + d + ".aff, " + d + ".dic)");
    return d;
  }
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("DICPATH")) {
    std::string all = env;
    for (size_t at = 0; at <= all.size();) {
      const size_t colon = std::min(all.find(':', at), all.size());
      if (colon > at) dirs.push_back(all.substr(at, colon - at));
      at = colon + 1;
    }
  }
  for (const char* dir : {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts", "/usr/local/share/hunspell"})
    dirs.emplace_back(dir);
  for (const auto& dir : dirs)
    if (present(dir + "/" + d)) return dir + "/" + d;
  throw AutomationError(err::FileNotFound, "File not found: no dictionary named \"" + d + "\" in DICPATH or /usr/share/hunspell");
}

// Characters that Windows-1252 lacks but that stand for one of its own: superscript and subscript
// digits and letters (XIXᵉ, 1ᵉʳ, CO₂), Unicode hyphens, the modifier apostrophe. The engine sees the
// plain character instead of the code page's '?', which would cut the word in two. One character for
// one, so that positions do not move.
char16_t plainForm(char16_t c) {
  static constexpr std::pair<char16_t, char16_t> kForms[] = {
      {u'\u02B0', u'h'}, {u'\u02B2', u'j'}, {u'\u02B3', u'r'}, {u'\u02B7', u'w'}, {u'\u02B8', u'y'},
      {u'\u02BC', u'\u2019'}, {u'\u02E1', u'l'}, {u'\u02E2', u's'}, {u'\u02E3', u'x'}, {u'\u1D43', u'a'},
      {u'\u1D47', u'b'}, {u'\u1D48', u'd'}, {u'\u1D49', u'e'}, {u'\u1D4D', u'g'}, {u'\u1D4F', u'k'},
      {u'\u1D50', u'm'}, {u'\u1D52', u'o'}, {u'\u1D56', u'p'}, {u'\u1D57', u't'}, {u'\u1D58', u'u'},
      {u'\u1D5B', u'v'}, {u'\u1D9C', u'c'}, {u'\u1DA0', u'f'}, {u'\u1DBB', u'z'}, {u'\u2010', u'-'},
      {u'\u2011', u'-'}, {u'\u2070', u'0'}, {u'\u2071', u'i'}, {u'\u207F', u'n'},
  };
  if (c >= u'\u2074' && c <= u'\u2079') return static_cast<char16_t>(u'4' + (c - u'\u2074'));
  if (c >= u'\u2080' && c <= u'\u2089') return static_cast<char16_t>(u'0' + (c - u'\u2080'));
  for (const auto& [from, to] : kForms)
    if (c == from) return to;
  return c;
}

String plainForms(String text) {
  for (char16_t& c : text) c = plainForm(c);
  return text;
}

using utf::isHighSurrogate;
using utf::isLowSurrogate;

// One block of whole lines, joined by "\n" whatever the file's line breaks were.
struct Block {
  String text;
  int32_t firstLine = 1;           // 1-based number of its first line
  std::vector<size_t> lineStarts;  // offset of each line in `text`
};

std::vector<Block> splitIntoBlocks(const String& text) {
  std::vector<Block> blocks;
  Block cur;
  int32_t line = 1;
  size_t i = 0;
  auto flush = [&] {
    if (!cur.lineStarts.empty()) blocks.push_back(std::move(cur));
    cur = Block{};
    cur.firstLine = line;
  };
  while (i < text.size()) {
    size_t end = text.find_first_of(u"\r\n", i);
    if (end == String::npos) end = text.size();
    std::u16string_view content(text.data() + i, end - i);
    if (cur.lineStarts.empty()) cur.firstLine = line;
    if (!cur.lineStarts.empty()) cur.text += u'\n';
    cur.lineStarts.push_back(cur.text.size());
    cur.text += content;
    size_t next = end;
    if (next < text.size()) next += (text[next] == u'\r' && next + 1 < text.size() && text[next + 1] == u'\n') ? 2 : 1;
    ++line;
    const bool blank = content.find_first_not_of(u" \t") == std::u16string_view::npos;
    if ((blank && cur.text.size() >= kBlockTarget) || cur.text.size() >= 4 * kBlockTarget) flush();
    i = next;
  }
  flush();
  return blocks;
}

// The engine counts positions in Windows-1252 characters, where a character outside the basic plane
// (two UTF-16 units) is one '?'. Walks forward from a known pair of positions.
struct PositionMap {
  const String& text;
  size_t narrow = 0, wide = 0;
  size_t wideOf(size_t target) {
    if (target < narrow) narrow = wide = 0;
    while (narrow < target && wide < text.size()) {
      wide += (isHighSurrogate(text[wide]) && wide + 1 < text.size() && isLowSurrogate(text[wide + 1])) ? 2 : 1;
      ++narrow;
    }
    return wide;
  }
};

// Columns count characters, as people do.
int32_t columnOf(std::u16string_view line, size_t offset) {
  int32_t col = 1;
  for (size_t k = 0; k < offset && k < line.size(); ++k)
    if (!isLowSurrogate(line[k])) ++col;
  return col;
}

std::string kindOf(const MorielDico& d, int16_t flags) {
  const std::pair<int32_t, const char*> kinds[] = {
      {d.SSCE_MISSPELLED_WORD_RSLT, "misspelled"},   {d.SSCE_CHANGE_WORD_RSLT, "change"},
      {d.SSCE_SUGGEST_WORD_RSLT, "suggestion"},      {d.SSCE_DOUBLED_WORD_RSLT, "doubled word"},
      {d.SSCE_UNCAPPED_WORD_RSLT, "uncapped"},       {d.SSCE_MIXED_CASE_WORD_RSLT, "mixed case"},
      {d.SSCE_MIXED_DIGITS_WORD_RSLT, "mixed digits"},
  };
  std::string out;
  for (const auto& [flag, name] : kinds) {
    if ((flags & flag) == 0) continue;
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out.empty() ? "reported" : out;
}

// The name of an engine error code, from the wrapper's own members.
std::string codeName(MorielDico& d, int32_t code) {
  for (const FuncDesc& f : MorielDico::members()) {
    if (f.kind != InvokeKind::Get || !f.name.ends_with("_ERR")) continue;
    if (toLong(f.handler(d, {})) == code) return std::string(f.name) + " (" + std::to_string(code) + ")";
  }
  return "engine code " + std::to_string(code);
}

// A bar on standard error for a person watching a terminal: drawn from its own thread so that it moves
// (percentage, elapsed time and a turning mark) even while one word takes long. Findings printed to a
// terminal go through print(), which clears the bar first.
class Progress {
 public:
  Progress(size_t total, bool show) : total_(total) {
    if (show && total > 0) thread_ = std::thread([this] { draw(); });
  }
  ~Progress() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void update(size_t done) { done_.store(std::min(done, total_), std::memory_order_relaxed); }

  template <class F>
  void print(F&& f) {
    if (!thread_.joinable()) return f();
    std::lock_guard lock(mutex_);
    clear();
    f();
    std::cout.flush();
  }

 private:
  void clear() {
    if (drawn_) std::fprintf(stderr, "\r%*s\r", 60, "");
    drawn_ = false;
  }
  void draw() {
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, kProgressDelay, [this] { return stop_; })) return;
    static constexpr char kTurn[] = {'|', '/', '-', '\\'};
    for (unsigned tick = 0; !stop_; ++tick) {
      const double part = static_cast<double>(done_.load(std::memory_order_relaxed)) / static_cast<double>(total_);
      const int width = 40, filled = static_cast<int>(part * width);
      const auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
      std::fprintf(stderr, "\r[%s%s] %3d%% %lld:%02lld %c", std::string(static_cast<size_t>(filled), '#').c_str(),
                   std::string(static_cast<size_t>(width - filled), ' ').c_str(), static_cast<int>(100.0 * part),
                   static_cast<long long>(secs / 60), static_cast<long long>(secs % 60), kTurn[tick % 4]);
      std::fflush(stderr);
      drawn_ = true;
      wake_.wait_for(lock, kProgressTick, [this] { return stop_; });
    }
    clear();
  }

  size_t total_;
  std::atomic<size_t> done_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool drawn_ = false;
  std::thread thread_;
};

struct Options {
  std::string file;
  std::string dictionary = kDefaultDictionary;
  std::vector<std::string> lexicons;
  bool listOnly = false;  // -l: the misspelt words only, one a line, without suggestions
  bool json = false;      // one JSON object a finding, one a line
};

Options parse(const std::vector<std::string>& args) {
  Options o;
  bool haveFile = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dict" || a == "-d" || a == "--lexicon") {
      if (i + 1 == args.size()) mc14::usageError(kUsage, a + " needs a value");
      (a == "--lexicon" ? o.lexicons.emplace_back() : o.dictionary) = args[++i];
    } else if (a == "-l" || a == "--list") {
      o.listOnly = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a.size() > 1 && a[0] == '-') {
      mc14::usageError(kUsage, "unknown option \"" + a + "\"");
    } else if (haveFile) {
      mc14::usageError(kUsage, "unexpected argument \"" + a + "\"");
    } else {
      o.file = a;
      haveFile = true;
    }
  }
  if (!haveFile) mc14::usageError(kUsage, "FILE is missing (\"-\" reads the standard input)");
  return o;
}

// A refusal of the engine, as error 5 naming the engine's code (missing files were caught before).
[[noreturn]] void engineError(MorielDico& d, int32_t code, const std::string& what) {
  throw AutomationError(err::InvalidProcedureCall, what + ": " + codeName(d, code));
}

int run(const std::vector<std::string>& args) {
  const Options opt = parse(args);
  const std::string shownName = opt.file == "-" ? "<stdin>" : opt.file;
  const std::string bytes = mc14::readUtf8Input(opt.file);
  if (const size_t bad = mc14::firstBadUtf8(bytes); bad != std::string::npos)
    throw AutomationError(err::TypeMismatch, "Type mismatch: " + shownName + " is not UTF-8 text (byte " +
                                                 std::to_string(bad) + ")");
  const String text = fromUtf8(bytes);

  MorielDico dico;
  const int16_t sid = dico.SSCEVB_OpenSession();
  if (sid < 0) engineError(dico, sid, "the engine opened no session");
  struct Closer {
    MorielDico& d;
    int16_t sid;
    ~Closer() { d.SSCEVB_CloseSession(sid); }
  } closer{dico, sid};

  std::vector<std::string> lexicons{dictionaryPath(opt.dictionary)};
  for (const auto& path : opt.lexicons) {
    if (!std::filesystem::exists(path)) throw AutomationError(err::FileNotFound, "File not found: the lexicon " + path);
    lexicons.push_back(path);
  }
  for (const auto& path : lexicons) {
    const int16_t lex = dico.SSCEVB_OpenLex(sid, fromUtf8(path), 0);
    if (lex < 0) engineError(dico, lex, "cannot open the lexicon " + path);
  }

  const int32_t notInDictionary = dico.SSCE_MISSPELLED_WORD_RSLT | dico.SSCE_UNCAPPED_WORD_RSLT |
                                  dico.SSCE_MIXED_CASE_WORD_RSLT | dico.SSCE_MIXED_DIGITS_WORD_RSLT;
  const std::vector<Block> blocks = splitIntoBlocks(text);
  Progress progress(text.size(), ::isatty(STDERR_FILENO) != 0);
  size_t done = 0, reported = 0;
  for (const Block& b : blocks) {
    const String plain = plainForms(b.text);
    const auto narrowLength = static_cast<int32_t>(toNarrow(plain).size());
    const int16_t blk = dico.SSCEVB_OpenBlock(sid, plain, narrowLength, narrowLength + 1, 1);
    if (blk < 0) engineError(dico, blk, "the engine refused a block");
    PositionMap map{b.text};
    for (;;) {
      String word, replacement;
      const int16_t flags = dico.SSCEVB_CheckBlock(sid, blk, 0, word, replacement);
      if (flags < 0) engineError(dico, flags, "checking failed");
      if ((flags & dico.SSCE_END_OF_BLOCK_RSLT) != 0) break;
      const bool misspelt = (flags & notInDictionary) != 0;
      if (opt.listOnly && !misspelt) {
        if (dico.SSCEVB_NextBlockWord(sid, blk) != 0) break;
        continue;
      }

      int32_t len = 0, size = 0, pos = 0, count = 0;
      dico.SSCEVB_GetBlockInfo(sid, blk, len, size, pos, count);
      const size_t wide = map.wideOf(static_cast<size_t>(std::max(pos, 0)));
      // The word as the text writes it (the engine's copy has '?' where the code page lacks a character).
      const size_t wideEnd = map.wideOf(static_cast<size_t>(std::max(pos, 0)) + toNarrow(word).size());
      const String written = b.text.substr(wide, wideEnd - wide);
      const size_t li = static_cast<size_t>(std::upper_bound(b.lineStarts.begin(), b.lineStarts.end(), wide) -
                                            b.lineStarts.begin()) - 1;
      const size_t lineEnd = li + 1 < b.lineStarts.size() ? b.lineStarts[li + 1] - 1 : b.text.size();
      std::u16string_view line(b.text.data() + b.lineStarts[li], lineEnd - b.lineStarts[li]);
      const int32_t column = columnOf(line, wide - b.lineStarts[li]);
      const int32_t lineNumber = b.firstLine + static_cast<int32_t>(li);

      std::vector<String> suggestions;
      if (!opt.listOnly && !replacement.empty()) suggestions.push_back(replacement);
      if (!opt.listOnly && misspelt) {
        Array sugg(VarType::String, {Bound{0, kSuggestions}});
        Array scores(VarType::Integer, {Bound{0, kSuggestions}});
        const int16_t n = dico.SSCEVB_Suggest(sid, word, dico.SSCE_AUTO_SEARCH_DEPTH, sugg, scores, kSuggestions);
        for (int16_t k = 0; k < std::min(n, kSuggestions); ++k) {
          const std::u16string_view sg = sugg.at(k).str();
          if (std::find(suggestions.begin(), suggestions.end(), sg) == suggestions.end()) suggestions.emplace_back(sg);
        }
        if (suggestions.size() > static_cast<size_t>(kSuggestions)) suggestions.resize(kSuggestions);
      }

      progress.print([&] {
        if (opt.json) {
          nlohmann::ordered_json j{{"file", shownName}, {"line", lineNumber}, {"column", column},
                                   {"word", toUtf8(written)}};
          if (!opt.listOnly) {
            j["kind"] = kindOf(dico, flags);
            j["suggestions"] = nlohmann::ordered_json::array();
            for (const auto& sg : suggestions) j["suggestions"].push_back(toUtf8(sg));
          }
          std::cout << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        } else if (opt.listOnly) {
          std::cout << toUtf8(written) << '\n';
        } else {
          std::cout << shownName << ':' << lineNumber << ':' << column << ": " << kindOf(dico, flags) << ": "
                    << toUtf8(written);
          if (misspelt || !suggestions.empty()) {
            std::cout << " -> ";
            if (suggestions.empty()) std::cout << toUtf8(dico.StrNoSugg);
            for (size_t k = 0; k < suggestions.size(); ++k) std::cout << (k ? ", " : "") << toUtf8(suggestions[k]);
          }
          std::cout << '\n';
        }
      });
      ++reported;
      progress.update(done + wide);
      if (dico.SSCEVB_NextBlockWord(sid, blk) != 0) break;
    }
    dico.SSCEVB_CloseBlock(sid, blk);
    done += b.text.size() + 1;
    progress.update(done);
  }
  return reported > 0 ? mc14::kExitNo : mc14::kExitOk;
}

const mc14::Verb spell({"spell", kUsage, "check the spelling of a UTF-8 text",
                        "Checks FILE, a UTF-8 text (\"-\" reads the standard input), through MorielDico and the\n"
                        "spelling engine, with a Hunspell dictionary (NAME.aff and NAME.dic) given by name (\"fr\",\n"
                        "\"fr_FR\": looked for in the current folder, DICPATH and /usr/share/hunspell) or by path,\n"
                        "by default \"fr\", and the engine's text lexicons given with --lexicon.\n"
                        "Prints one line per reported word, \"FILE:LINE:COLUMN: kind: word -> suggestions\", with up\n"
                        "to five suggestions for a word the dictionary lacks.\n"
                        "  -l, --list   print only the words the dictionary lacks, one a line, without suggestions\n"
                        "               (as `hunspell -l` does)\n"
                        "  --json       print one JSON object a finding, one a line: file, line, column, word, and\n"
                        "               without -l kind and suggestions\n"
                        "Exit status 0 when nothing is reported, 1 when something is, 2 on an error. A check that\n"
                        "lasts over a second shows a progress bar when standard error is a terminal.",
                        run});

}  // namespace

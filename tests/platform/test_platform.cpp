// The platform layer through its interface only, so that the same tests check the POSIX and the Windows
// side.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace fs = std::filesystem;
namespace platform = MorielCommuns14::platform;

namespace {

// A fresh folder per test, removed afterwards.
class Scratch : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test's name, so two runs at once do not share a
  // folder. A leftover of the same name is removed first, so the test starts empty.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("mc14-platform-" + std::to_string(platform::processId()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps a line feed as one byte on Windows. The stream is a temporary, so the file
  // is flushed and closed before the function returns.
  static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

void probeFunction() {}

}  // namespace

// ---- shared libraries ---------------------------------------------------------------------------------

TEST(Library, AMissingLibraryIsToldFromOneThatCannotLoad) {
  platform::LibraryError missing;
  const std::string name = platform::sharedLibraryFileName("mc14-no-such-library");
  EXPECT_EQ(nullptr, platform::openLibrary(name, missing));
  EXPECT_TRUE(missing.notFound) << missing.text;
  EXPECT_NE(std::string::npos, missing.text.find("mc14-no-such-library")) << missing.text;

  // A file of the right name that is no library at all.
  const fs::path bogus = fs::temp_directory_path() / platform::sharedLibraryFileName("mc14-not-a-library-" + std::to_string(platform::processId()));
  std::ofstream(bogus) << "plain text, not a library\n";
  platform::LibraryError broken;
  EXPECT_EQ(nullptr, platform::openLibrary(bogus.string(), broken));
  EXPECT_FALSE(broken.notFound) << broken.text;
  EXPECT_FALSE(broken.text.empty());
  fs::remove(bogus);
}

#ifdef MC14_ENGINE_FILE
TEST(Library, FindsTheEntriesOfALoadedLibraryAndNothingElse) {
  platform::LibraryError error;
  platform::Library lib = platform::openLibrary(MC14_ENGINE_FILE, error);
  ASSERT_NE(nullptr, lib) << error.text;
  EXPECT_NE(nullptr, platform::findSymbol(lib, "SSCE_OpenSession"));
  EXPECT_EQ(nullptr, platform::findSymbol(lib, "SSCE_NoSuchEntry"));
  // The library's own path, as the loader knows it, names the file loaded.
  const std::string own = platform::modulePath(platform::findSymbol(lib, "SSCE_OpenSession"));
  EXPECT_EQ(platform::canonicalPath(MC14_ENGINE_FILE), platform::canonicalPath(own));
  platform::closeLibrary(lib);
}
#endif

TEST(Library, TheModuleOfAnAddressIsTheProgramThatHoldsIt) {
  const std::string self = platform::modulePath(reinterpret_cast<const void*>(&probeFunction));
  ASSERT_FALSE(self.empty());
  EXPECT_NE(std::string::npos, fs::path(self).filename().string().find("test_platform")) << self;
  EXPECT_TRUE(platform::fileFacts(self).regular) << self;
  int onTheStack = 0;
  // A stack address belongs to no loaded module, and the answer for it is an empty path rather
  // than the program's.
  EXPECT_EQ("", platform::modulePath(&onTheStack));
}

// ---- narrow text --------------------------------------------------------------------------------------

TEST(NarrowText, EveryByteComesBackAsItWent) {
  // Every byte value but zero, 255 in all. Bytes to which the code page assigns no character have
  // to survive the round trip as well.
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u16string wide = platform::fromAnsi(all);
  ASSERT_EQ(all.size(), wide.size());
  EXPECT_EQ(all, platform::toAnsi(wide));
  // Positions of Windows-1252 that differ from Latin-1 between 0x80 and 0x9F: 0x80 is the euro
  // sign, 0x9C the oe ligature and 0x92 the right quotation mark.
  EXPECT_EQ(u"\u20AC\u00E9\u0153\u2019", platform::fromAnsi("\x80\xE9\x9C\x92"));
}

// Counting is by character, not by UTF-16 unit: U+1D11E takes two units but gives one question
// mark, so "a", the pair and "b" come out as three bytes.
TEST(NarrowText, ACharacterTheCodePageLacksIsOneQuestionMark) {
  const struct {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"\u00C9t\u00E9 \u20AC", "\xC9t\xE9 \x80"},
      {u"\u0100", "?"},                // no best fit: not "A"
      {u"\u2260", "?"},                // not "="
      {u"a\U0001D11Eb", "a?b"},        // a surrogate pair is one character
      {std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},  // an unpaired surrogate
      {u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, platform::toAnsi(c.in));
}

TEST(Recoder, ConvertsBetweenDictionaryEncodingsAndRefusesWhatDoesNotConvert) {
  std::string out;
  platform::Recoder toLatin9("UTF-8", "ISO8859-15");
  ASSERT_TRUE(toLatin9.ok());
  // The three UTF-8 bytes E2 82 AC shrink to the one byte A4, and C5 93 to BD, the places ISO
  // 8859-15 gives the euro sign and the oe ligature.
  EXPECT_TRUE(toLatin9.convert("\xE2\x82\xAC \xC5\x93uvre", out));
  EXPECT_EQ("\xA4 \xBDuvre", out);
  EXPECT_FALSE(toLatin9.convert("\xD0\xB6", out));  // ж: not in Latin-9
  EXPECT_FALSE(toLatin9.convert("a\xC3", out));     // truncated UTF-8
  EXPECT_TRUE(toLatin9.convert("", out));
  EXPECT_EQ("", out);

  platform::Recoder fromKoi("KOI8-R", "UTF-8");
  ASSERT_TRUE(fromKoi.ok());
  EXPECT_TRUE(fromKoi.convert("\xD6", out));
  EXPECT_EQ("\xD0\xB6", out);

  platform::Recoder fromCp1251("CP1251", "UTF-8");
  ASSERT_TRUE(fromCp1251.ok());
  EXPECT_TRUE(fromCp1251.convert("\xE6", out));
  EXPECT_EQ("\xD0\xB6", out);

  platform::Recoder unknown("NO-SUCH-CHARSET", "UTF-8");
  EXPECT_FALSE(unknown.ok());
  EXPECT_FALSE(unknown.convert("abc", out));
}

// ---- files --------------------------------------------------------------------------------------------

TEST_F(Scratch, FileFactsTellFilesFoldersAndNothingApart) {
  write(path("f"), "12345");
  const platform::FileFacts f = platform::fileFacts(path("f"));
  EXPECT_TRUE(f.exists && f.regular && !f.directory);
  EXPECT_EQ(5u, f.size);
  const platform::FileFacts d = platform::fileFacts(dir_.string());
  EXPECT_TRUE(d.exists && d.directory && !d.regular);
  EXPECT_FALSE(platform::fileFacts(path("none")).exists);
  EXPECT_FALSE(platform::nameTaken(path("none")));
  EXPECT_TRUE(platform::nameTaken(path("f")));
  EXPECT_TRUE(platform::canRead(path("f")));
  EXPECT_FALSE(platform::canRead(path("none")));

  // Two names of one file share their identity; another file has its own.
  fs::create_hard_link(path("f"), path("g"));
  write(path("h"), "12345");
  const platform::FileFacts g = platform::fileFacts(path("g")), h = platform::fileFacts(path("h"));
  // A file id is unique only within its device, so both numbers are compared. The file h has the
  // same five bytes as f, so equal content must not pass for identity.
  EXPECT_TRUE(f.device == g.device && f.fileId == g.fileId);
  EXPECT_FALSE(f.device == h.device && f.fileId == h.fileId);
}

TEST_F(Scratch, ModificationTimesCountFrom1970) {
  write(path("f"), "x");
  const std::int64_t written = platform::fileFacts(path("f")).mtimeNs;
  EXPECT_LE(std::abs(written / 1'000'000'000 - static_cast<std::int64_t>(std::time(nullptr))), 120);
  // Whole seconds: some C runtimes set a file's time to the second only.
  const auto t = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(path("f")));
  // The time is first set to a whole second, so the later step of two seconds is read as exactly
  // 2,000,000,000 nanoseconds.
  fs::last_write_time(path("f"), t);
  const std::int64_t before = platform::fileFacts(path("f")).mtimeNs;
  fs::last_write_time(path("f"), t + std::chrono::seconds(2));
  EXPECT_EQ(2'000'000'000, platform::fileFacts(path("f")).mtimeNs - before);
}

TEST_F(Scratch, CanonicalPathsResolveDotsAndLeaveTheUnresolvableAlone) {
  fs::create_directories(dir_ / "a" / "b");
  write(path("a/b/f"), "x");
  const std::string plain = platform::canonicalPath(path("a/b/f"));
  EXPECT_EQ(plain, platform::canonicalPath((dir_ / "a" / "." / "b" / ".." / "b" / "f").string()));
  EXPECT_TRUE(fs::path(plain).is_absolute());
  EXPECT_EQ(path("missing/f"), platform::canonicalPath(path("missing/f")));
}

TEST_F(Scratch, FoldersAreMadeAndListed) {
  const std::string deep = (dir_ / "x" / "y" / "z").string();
  EXPECT_TRUE(platform::makeDirectories(deep));
  EXPECT_TRUE(platform::makeDirectories(deep));  // already there
  EXPECT_TRUE(platform::fileFacts(deep).directory);
  write(path("file"), "x");
  EXPECT_FALSE(platform::makeDirectories(path("file")));  // a file stands there
  EXPECT_FALSE(platform::makeDirectories((dir_ / "file" / "sub").string()));

  auto names = platform::directoryNames(dir_.string());
  // Sorted because a directory listing has no fixed order. The exact comparison also shows that
  // "." and ".." are left out and that y and z, further down, are not listed.
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"file", "x"}), names);
  EXPECT_TRUE(platform::directoryNames(path("none")).empty());
  EXPECT_TRUE(platform::removeFile(path("file")));
  EXPECT_FALSE(platform::removeFile(path("file")));
}

TEST_F(Scratch, CreateNeverOverwrites) {
  EXPECT_EQ(platform::CreateResult::Created, platform::createFile(path("lex"), "header\n"));
  EXPECT_EQ("header\n", read(path("lex")));
  EXPECT_EQ(platform::CreateResult::Exists, platform::createFile(path("lex"), "other\n"));
  EXPECT_EQ("header\n", read(path("lex")));
  EXPECT_EQ(platform::CreateResult::OpenFailed, platform::createFile(path("none/lex"), "x"));
}

TEST_F(Scratch, ReplaceWritesTheWholeNewFileAndLeavesNoTemporary) {
  write(path("store"), "old");
  write(path("store.tmp"), "a leftover of a killed writer");
  const std::string big(1 << 20, 'b');
  // The pieces are joined in order, the empty one adding nothing: 4 bytes, 1,048,576 and 4 again.
  // The text of the leftover temporary must not show up in the result.
  ASSERT_TRUE(platform::replaceFile(path("store"), path("store.tmp"), {"new ", big, "", " end"}));
  EXPECT_EQ("new " + big + " end", read(path("store")));
  EXPECT_FALSE(fs::exists(path("store.tmp")));
  // A path with no file yet gets one.
  ASSERT_TRUE(platform::replaceFile(path("fresh"), path("fresh.tmp"), {"x"}));
  EXPECT_EQ("x", read(path("fresh")));
}

TEST_F(Scratch, AReplacementThatFailsKeepsTheOldFile) {
  write(path("store"), "old");
  // The temporary cannot be created.
  EXPECT_FALSE(platform::replaceFile(path("store"), path("none/store.tmp"), {"new"}));
  EXPECT_EQ("old", read(path("store")));
  // The move cannot happen: a folder stands at the path.
  fs::create_directories(dir_ / "folder");
  write(path("folder/kept"), "k");
  // Here the temporary can be written and only the last step fails, so the function has to remove
  // it again itself.
  EXPECT_FALSE(platform::replaceFile(path("folder"), path("folder.tmp"), {"new"}));
  EXPECT_EQ("k", read(path("folder/kept")));
  EXPECT_FALSE(fs::exists(path("folder.tmp")));
}

TEST_F(Scratch, AMappedFileShowsItsBytes) {
  std::string bytes(70000, '\0');
  // Since 7 is odd, the pattern runs through all 256 byte values, zero included, before it
  // repeats. The length of 70000 is no multiple of a usual page size, so the size must come from
  // the file, not from the pages mapped.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  write(path("m"), bytes);
  write(path("empty"), "");
  platform::MappedFile m;
  ASSERT_TRUE(m.open(path("m")));
  EXPECT_EQ(bytes, std::string(m.data(), m.size()));
  platform::MappedFile n;
  EXPECT_FALSE(n.open(path("empty")));
  EXPECT_FALSE(n.open(path("none")));
  EXPECT_EQ(0u, n.size());
  // Opening again drops the former view.
  ASSERT_TRUE(m.open(path("m")));
  EXPECT_EQ(bytes.size(), m.size());
}

TEST_F(Scratch, ALockWaitsForTheHolder) {
  write(path("lex"), "words\n");
  std::atomic<bool> waiting{false}, released{false}, sawRelease{false};
  // Declared outside the block so that it can be joined after the lock is released; a join inside
  // would wait for a thread that itself waits for the lock.
  std::thread second;
  {
    const platform::FileLock first(path("lex"));
    // Checked before the thread starts: a failed assertion returns from the test, and destroying a
    // thread not yet joined would end the program.
    ASSERT_TRUE(first.held());
    second = std::thread([&] {
      // Set just before the lock is asked for; the holder's pause of 100 ms then gives this thread
      // time to arrive there.
      waiting = true;
      const platform::FileLock again(path("lex"));
      sawRelease = again.held() && released.load();
    });
    while (!waiting) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The holder may read and replace the file meanwhile.
    EXPECT_EQ("words\n", read(path("lex")));
    EXPECT_TRUE(platform::replaceFile(path("lex"), path("lex.tmp1"), {"more words\n"}));
    // Set while the lock is still held, which ends at the closing brace. The other order would let
    // the second thread in before the flag is set.
    released = true;
  }
  second.join();
  EXPECT_TRUE(sawRelease);
  EXPECT_FALSE(platform::FileLock(path("none")).held());
}

// ---- time and locale ----------------------------------------------------------------------------------

namespace {

// The year is counted from March so that the leap day falls last. For 1970-01-01, y becomes 1969,
// era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
std::int64_t daysFromCivil(int y, int m, int d) {  // days from 1970-01-01, proleptic Gregorian
  y -= m <= 2;
  // Division in C++ rounds towards zero; taking off 399 first makes negative years round down, so
  // that year -1 belongs to era -1.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - static_cast<int>(era * 400);
  // Days since 1 March: the factor 153 / 5 spreads the months of 31 and 30 days. 1 March gives 0,
  // and 29 February gives 337 + 28 = 365.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

TEST(Threads, WhatAThreadRegistersRunsAtItsEndLastFirstAndOnlyThere) {
  struct Log {
    std::vector<int> order;
    std::thread::id ranOn;
  } log;
  struct Call {
    Log* log;
    int n;
  };
  Call first{&log, 1}, second{&log, 2};
  const auto record = [](void* p) {
    auto* c = static_cast<Call*>(p);
    c->log->order.push_back(c->n);
    c->log->ranOn = std::this_thread::get_id();
  };
  std::thread::id worker;
  // Both Call objects live in the test's frame, outside the thread, and so still exist when the
  // callbacks run at its end. The join makes the log complete before it is read.
  std::thread([&] {
    worker = std::this_thread::get_id();
    platform::atThreadExit(record, &first);
    platform::atThreadExit(record, &second);
    EXPECT_TRUE(log.order.empty()) << "ran before the thread ended";
  }).join();
  EXPECT_EQ((std::vector<int>{2, 1}), log.order);
  EXPECT_EQ(worker, log.ranOn);
}

TEST(LocalTime, TheLocalFieldsLessTheOffsetAreTheInstant) {
  // Whatever the machine's zone: winter and summer, the epoch, past 2038, a leap day.
  for (const std::int64_t t : {0LL, 1705320000LL, 1721044800LL, 1711846799LL, 1711846800LL, 2208988800LL, 951782400LL}) {
    platform::LocalTime l;
    ASSERT_TRUE(platform::localTime(t, l)) << t;
    EXPECT_LE(std::abs(l.offsetSeconds), 14 * 3600) << t;
    // For 1705320000, which is 12:00 UTC on 15 January 2024, a zone one hour ahead gives 13:00 and
    // an offset of 3600: the fields count 1705323600 seconds, and less the offset that is the
    // instant again.
    const std::int64_t local = daysFromCivil(l.year, l.month, l.day) * 86400 + l.hour * 3600 + l.minute * 60 + l.second;
    EXPECT_EQ(t, local - l.offsetSeconds) << t;
  }
  platform::LocalTime l;
  // This instant lies some 292 billion years ahead, a year that a 32-bit int cannot hold, so the
  // conversion has to fail rather than return wrong fields.
  EXPECT_FALSE(platform::localTime(std::numeric_limits<std::int64_t>::max(), l));
}

TEST(Locale, TheDecimalSeparatorIsNeverTheGroupSeparator) {
  const platform::NumberSeparators s = platform::userNumberSeparators();
  EXPECT_NE(0, s.decimal);
  // Were the two equal, a text such as 1,234 could be read two ways.
  EXPECT_NE(s.decimal, s.group);
}

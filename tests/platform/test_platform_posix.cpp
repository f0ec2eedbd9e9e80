// The POSIX side where only POSIX can show it: other processes, TZ rules, the C library's locales,
// permission bits, a file-size limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

namespace fs = std::filesystem;
namespace platform = MorielCommuns14::platform;

namespace {

std::string scratchFile(const std::string& name) {
  return (fs::temp_directory_path() / ("mc14-platform-posix-" + std::to_string(::getpid()) + "-" + name)).string();
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets TZ for the scope and puts the former value back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneScope() {
    if (hadOld_)
      ::setenv("TZ", old_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

}  // namespace

TEST(FileLockPosix, ASecondProcessWaitsUntilTheFirstLetsGo) {
  const std::string path = scratchFile("lock");
  std::ofstream(path) << "x";
  int held[2];
  ASSERT_EQ(0, ::pipe(held));
  // Forked before the lock is taken: a child would otherwise share the holder's descriptor, and the lock
  // with it.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(held[1]);
    char c = 0;
    if (::read(held[0], &c, 1) != 1) ::_exit(2);
    // The parent replaces the file just before letting go: holding the lock, the child must see that.
    const platform::FileLock mine(path);
    ::_exit(mine.held() && readAll(path) == "released" ? 0 : 1);
  }
  ::close(held[0]);
  {
    const platform::FileLock lock(path);
    ASSERT_TRUE(lock.held());
    const char c = 'l';
    ASSERT_EQ(1, ::write(held[1], &c, 1));
    ::usleep(200'000);
    ASSERT_TRUE(platform::replaceFile(path, path + ".tmp", {"released"}));
  }
  ::close(held[1]);
  int status = 0;
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process held the lock too early";
  std::remove(path.c_str());
}

TEST(LocalTimePosix, FollowsTheZoneAndItsDaylightSavingRules) {
  const struct {
    const char* zone;
    std::int64_t instant;
    int hour, minute;
    std::int64_t offset;
  } cases[] = {
      // Paris: the hour before and the hour after the switch of 31 March 2024, 01:00 UTC, and summer.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846799, 1, 59, 3600},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1711846800, 3, 0, 7200},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1721044800, 14, 0, 7200},
      // New York, winter and summer; India, half an hour.
      {"EST5EDT,M3.2.0,M11.1.0", 1705320000, 7, 0, -18000},
      {"EST5EDT,M3.2.0,M11.1.0", 1721044800, 8, 0, -14400},
      {"IST-5:30", 1705320000, 17, 30, 19800},
  };
  for (const auto& c : cases) {
    const ZoneScope zone(c.zone);
    platform::LocalTime l;
    ASSERT_TRUE(platform::localTime(c.instant, l)) << c.zone;
    EXPECT_EQ(c.hour, l.hour) << c.zone << " " << c.instant;
    EXPECT_EQ(c.minute, l.minute) << c.zone << " " << c.instant;
    EXPECT_EQ(c.offset, l.offsetSeconds) << c.zone << " " << c.instant;
  }
}

TEST(LocalePosix, SeparatorsFollowTheCurrentLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(nullptr, std::setlocale(LC_NUMERIC, "C"));
  platform::NumberSeparators s = platform::userNumberSeparators();
  EXPECT_EQ(u'.', s.decimal);
  EXPECT_EQ(0, s.group);
  const char* french = nullptr;
  for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"})
    if ((french = std::setlocale(LC_NUMERIC, name)) != nullptr) break;
  if (french != nullptr) {
    s = platform::userNumberSeparators();
    EXPECT_EQ(u',', s.decimal) << french;
    EXPECT_NE(0, s.group) << french;
  }
  std::setlocale(LC_NUMERIC, before.c_str());
  if (french == nullptr) GTEST_SKIP() << "no French or German locale installed: only the C locale was checked";
}

// The C locale's dates: "%m/%d/%y" and a 24-hour "%H:%M:%S", English month names, no currency symbol.
TEST(LocalePosix, DatesFollowTheCurrentLocale) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(nullptr, std::setlocale(LC_ALL, "C"));
  const platform::DateConventions c = platform::userDateConventions();
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(0, c.order);
  EXPECT_EQ(u'/', c.dateSeparator);
  EXPECT_FALSE(c.clock12);
  EXPECT_FALSE(c.french);
  EXPECT_EQ(0, c.currency[0]);
}

TEST(FilesPosix, ModificationTimesKeepTheirNanoseconds) {
  const std::string path = scratchFile("mtime");
  std::ofstream(path) << "x";
  const auto t = fs::last_write_time(path);
  const std::int64_t before = platform::fileFacts(path).mtimeNs;
  fs::last_write_time(path, t + std::chrono::nanoseconds(1'500'000'700));
  EXPECT_EQ(1'500'000'700, platform::fileFacts(path).mtimeNs - before);
  std::remove(path.c_str());
}

TEST(FilesPosix, AReplacementKeepsThePermissionsOfTheOldFile) {
  const std::string path = scratchFile("mode");
  std::ofstream(path) << "old";
  ASSERT_EQ(0, ::chmod(path.c_str(), 0640));
  ASSERT_TRUE(platform::replaceFile(path, path + ".tmp", {"new"}));
  struct stat st {};
  ASSERT_EQ(0, ::stat(path.c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  std::remove(path.c_str());
}

TEST(FilesPosix, ADanglingLinkTakesTheNameButLeadsNowhere) {
  const std::string link = scratchFile("dangling");
  ASSERT_EQ(0, ::symlink(scratchFile("nowhere").c_str(), link.c_str()));
  EXPECT_TRUE(platform::nameTaken(link));
  EXPECT_FALSE(platform::fileFacts(link).exists);
  EXPECT_EQ(platform::CreateResult::Exists, platform::createFile(link, "x"));
  EXPECT_FALSE(fs::exists(scratchFile("nowhere")));  // not created through the link
  // Nor is a temporary written through a link planted under its name.
  const std::string target = scratchFile("target");
  const std::string victim = scratchFile("victim");
  std::ofstream(victim) << "victim";
  const std::string tmp = target + ".tmp";
  ASSERT_EQ(0, ::symlink(victim.c_str(), tmp.c_str()));
  ASSERT_TRUE(platform::replaceFile(target, tmp, {"data"}));
  EXPECT_EQ("victim", readAll(victim));
  EXPECT_EQ("data", readAll(target));
  for (const auto& p : {link, target, victim, tmp}) std::remove(p.c_str());
}

TEST(FilesPosix, AFileThatCannotBeWrittenWholeLeavesTheOldOneAndNoTemporary) {
  // A full disk, as a file-size limit in a child process.
  const std::string path = scratchFile("full");
  std::ofstream(path) << "old";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256, 256};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool refused = !platform::replaceFile(path, path + ".tmp", {std::string(4096, 'n')});
    const bool created = platform::createFile(path + ".new", std::string(4096, 'n')) == platform::CreateResult::WriteFailed;
    ::_exit((refused ? 0 : 1) | (created ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status) & 1) << "the replacement reported success";
  EXPECT_EQ(0, WEXITSTATUS(status) & 2) << "the creation reported no write failure";
  EXPECT_EQ("old", readAll(path));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_FALSE(fs::exists(path + ".new"));
  std::remove(path.c_str());
}

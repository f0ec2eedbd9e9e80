// The registry store's atomic replacement under a full disk: a child process with a file-size limit
// (fork and setrlimit, so POSIX only).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <morielcommuns14/entry.h>
#include <morielcommuns14/error.h>

#include "support/read_text.h"

using namespace MorielCommuns14;

namespace {

TEST(EntryPoints, AStoreThatCannotBeWrittenKeepsItsTextAndNoTemporaryFile) {
  // A full disk, as a file-size limit in a child process: the new store cannot be written whole.
  namespace fs = std::filesystem;
  const std::string store = ::testing::TempDir() + "mc14_store_full_" + std::to_string(::getpid()) + ".txt";
  { std::ofstream(store) << "a line of another tool\n"; }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{256, 256};
    setrlimit(RLIMIT_FSIZE, &limit);
    DllSetRegistryStore(store.c_str());
    const bool refused = DllRegisterServer() == hr::RegistrationClass;
    const bool clean = !fs::exists(store + ".tmp");
    _exit((refused ? 0 : 1) | (clean ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status) & 1) << "registration reported success";
  EXPECT_EQ(0, WEXITSTATUS(status) & 2) << "the temporary file was left behind";
  EXPECT_EQ("a line of another tool\n", mc14test::readText(store));
  std::remove(store.c_str());
  std::remove((store + ".tmp").c_str());
}

}  // namespace

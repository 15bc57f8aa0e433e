#include "platform/posix/progress_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/private_runtime_dir.h"
#include "support/temp_dir.h"

namespace crossword {
namespace {

using testing::PrivateRuntimeDir;
using testing::ReadWholeFile;
using testing::TempDir;
using testing::WriteWholeFile;
namespace fs = std::filesystem;

// Each test has a runtime folder of its own for the second lock.
class ProgressLockTest : public ::testing::Test {
 protected:
  PrivateRuntimeDir runtime;
};

TEST(ProgressLockLineTest, ReadsOnlyAWholeHolderLine) {
  struct Case {
    std::string text;
    pid_t pid;
    std::uint64_t window;
  };
  const Case cases[] = {
      {"1234 0\n", 1234, 0},
      {"77 41943047\n", 77, 41943047},
      {"18446744 18446744073709551615\n", 18446744, 18446744073709551615u},
      // A holder that has not written its line yet, or one cut short, is no one.
      {"", 0, 0},
      {"1234", 0, 0},
      {"1234 5", 0, 0},
      {"0 5\n", 0, 0},
      {"-3 5\n", 0, 0},
      {"12 5\n13 6\n", 0, 0},
      {"x 5\n", 0, 0},
  };
  for (const Case& c : cases) {
    const LockHolder holder = ParseLockHolder(c.text);
    EXPECT_EQ(holder.pid, c.pid) << '"' << c.text << '"';
    EXPECT_EQ(holder.window, c.window) << '"' << c.text << '"';
  }
}

TEST_F(ProgressLockTest, ASecondTakeFindsTheHolderAndItsWindow) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  EXPECT_EQ(LockPathOf(save), save + ".lock");
  ProgressLock first, second;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(first.Take(save, holder, error), ProgressLock::Result::kTaken) << error;
  EXPECT_EQ(ReadWholeFile(save + ".lock"), std::to_string(getpid()) + " 0\n");
  EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kHeld);
  EXPECT_EQ(holder.pid, getpid());
  EXPECT_EQ(holder.window, 0u);
  ASSERT_TRUE(first.NoteWindow(0x2a00007));
  holder = {};
  EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kHeld);
  EXPECT_EQ(holder.pid, getpid());
  EXPECT_EQ(holder.window, 0x2a00007u);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kTaken);
}

// A game killed while it holds the lock leaves a file with its line, which blocks nothing and
// is taken over by the next start.
TEST_F(ProgressLockTest, AGameThatDiedBlocksNothing) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  const pid_t game = fork();
  if (game == 0) {
    ProgressLock lock;
    LockHolder holder;
    std::string error;
    if (lock.Take(save, holder, error) != ProgressLock::Result::kTaken || !lock.NoteWindow(7)) _exit(1);
    raise(SIGKILL);
  }
  ASSERT_GT(game, 0);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ParseLockHolder(ReadWholeFile(save + ".lock")).window, 7u);
  EXPECT_FALSE(GameRunsOn(save));
  ProgressLock lock;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(lock.Take(save, holder, error), ProgressLock::Result::kTaken) << error;
  EXPECT_EQ(ReadWholeFile(save + ".lock"), std::to_string(getpid()) + " 0\n");
}

// A program the game starts (a dialog's helper) does not keep the lock once the game is gone.
TEST_F(ProgressLockTest, AProgramStartedByTheHolderDoesNotHoldTheLock) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  ProgressLock first;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(first.Take(save, holder, error), ProgressLock::Result::kTaken) << error;
  // The pipe closes in the helper at its exec: from then on it is the program started.
  int started[2];
  ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
  const pid_t helper = fork();
  if (helper == 0) {
    execl("/bin/sleep", "sleep", "10", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(helper, 0);
  close(started[1]);
  char byte = 0;
  EXPECT_EQ(read(started[0], &byte, 1), 0);
  close(started[0]);
  first.Release();
  ProgressLock second;
  EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kTaken);
  kill(helper, SIGKILL);
  waitpid(helper, nullptr, 0);
}

TEST_F(ProgressLockTest, LookingTellsARunningGameAndLeavesNoFile) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  EXPECT_FALSE(GameRunsOn(save));
  EXPECT_FALSE(std::filesystem::exists(save + ".lock"));
  ProgressLock game;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(game.Take(save, holder, error), ProgressLock::Result::kTaken);
  EXPECT_TRUE(GameRunsOn(save));
  game.Release();
  // Another look in progress (a shared lock) is no running game.
  const int looking = open((save + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(looking, 0);
  ASSERT_EQ(flock(looking, LOCK_SH | LOCK_NB), 0);
  EXPECT_FALSE(GameRunsOn(save));
  close(looking);
}

TEST_F(ProgressLockTest, AFolderThatCannotBeWrittenGivesNoLockAndSaysWhy) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes any folder";
  TempDir dir;
  const std::string folder = dir / "read-only";
  std::filesystem::create_directory(folder);
  chmod(folder.c_str(), 0500);
  ProgressLock lock;
  LockHolder holder;
  std::string error;
  EXPECT_EQ(lock.Take(folder + "/ruzud7.sav", holder, error), ProgressLock::Result::kTaken);
  EXPECT_NE(lock.BesideError().find("ruzud7.sav.lock: Permission denied"), std::string::npos) << lock.BesideError();
  ProgressLock second;
  EXPECT_EQ(second.Take(folder + "/ruzud7.sav", holder, error), ProgressLock::Result::kHeld);
}

// Where the lock file beside the progress file cannot be used, the second lock keeps a second
// start out: exactly one of two starts plays, and what stands at the lock's name is untouched.
TEST_F(ProgressLockTest, ALockFileThatCannotBeUsedStillKeepsASecondStartOut) {
  struct Case {
    const char* name;
    void (*make)(const TempDir& dir, const std::string& lock);
  };
  const Case cases[] = {
      {"folder", [](const TempDir&, const std::string& lock) { fs::create_directory(lock); }},
      {"named pipe", [](const TempDir&, const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
      {"link to a file", [](const TempDir& dir, const std::string& lock) { fs::create_symlink(dir / "victim", lock); }},
      {"link to nothing", [](const TempDir& dir, const std::string& lock) { fs::create_symlink(dir / "none", lock); }},
      {"another user's file",
       [](const TempDir&, const std::string& lock) {
         WriteWholeFile(lock, "");
         if (geteuid() == 0) {
           ASSERT_EQ(chown(lock.c_str(), 65534, 65534), 0);
         }
       }},
      {"unreadable",
       [](const TempDir&, const std::string& lock) {
         WriteWholeFile(lock, "");
         ASSERT_EQ(chmod(lock.c_str(), 0), 0);
       }},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) == "another user's file" && geteuid() != 0) continue;  // only root gives files away
    if (std::string(c.name) == "unreadable" && geteuid() == 0) continue;           // root reads every file
    TempDir dir;
    WriteWholeFile(dir / "victim", "precious");
    const std::string save = dir / "ruzud7.sav";
    c.make(dir, LockPathOf(save));
    ProgressLock first, second;
    LockHolder holder;
    std::string error;
    ASSERT_EQ(first.Take(save, holder, error), ProgressLock::Result::kTaken) << c.name << ": " << error;
    EXPECT_FALSE(first.BesideError().empty()) << c.name;
    ASSERT_TRUE(first.NoteWindow(0x2a00007)) << c.name;
    EXPECT_TRUE(GameRunsOn(save)) << c.name;
    EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kHeld) << c.name;
    EXPECT_EQ(holder.pid, getpid()) << c.name;
    EXPECT_EQ(holder.window, 0x2a00007u) << c.name;
    EXPECT_EQ(ReadWholeFile(dir / "victim"), "precious") << c.name;
    first.Release();
    EXPECT_FALSE(GameRunsOn(save)) << c.name;
    EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kTaken) << c.name;
  }
}

// A lock file removed under a running game lets no second game in.
TEST_F(ProgressLockTest, ALockFileRemovedUnderTheGameLetsNoSecondGameIn) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  ProgressLock first, second;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(first.Take(save, holder, error), ProgressLock::Result::kTaken) << error;
  EXPECT_TRUE(first.BesideError().empty());
  fs::remove(LockPathOf(save));
  EXPECT_TRUE(GameRunsOn(save));
  EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kHeld);
  EXPECT_FALSE(second.Held());
}

// With neither lock to be had, the start is told why, for both.
TEST_F(ProgressLockTest, NeitherLockGivesNoLockAndSaysWhyForBoth) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  fs::create_directory(LockPathOf(save));
  // A runtime folder that is a file.
  WriteWholeFile(runtime / "crossword", "");
  ProgressLock lock;
  LockHolder holder;
  std::string error;
  EXPECT_EQ(lock.Take(save, holder, error), ProgressLock::Result::kFailed);
  EXPECT_NE(error.find("ruzud7.sav.lock: Is a directory"), std::string::npos) << error;
  EXPECT_NE(error.find("no folder for a second lock"), std::string::npos) << error;
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(GameRunsOn(save));
}

// Two names of one folder (a link to it) are one progress file: one lock.
TEST_F(ProgressLockTest, TheSecondLockIsTheFilesWhateverItsFoldersName) {
  TempDir dir;
  fs::create_directory(dir / "real");
  fs::create_symlink(dir / "real", dir / "other");
  fs::create_directory(runtime / "crossword");
  EXPECT_EQ(RuntimeLockPathOf(dir / "real/ruzud7.sav"), RuntimeLockPathOf(dir / "other/ruzud7.sav"));
  EXPECT_NE(RuntimeLockPathOf(dir / "real/ruzud7.sav"), RuntimeLockPathOf(dir / "real/other.sav"));
  EXPECT_EQ(RuntimeLockPathOf(dir / "real/ruzud7.sav").rfind(runtime / "crossword/", 0), 0U);
}

}  // namespace
}  // namespace crossword

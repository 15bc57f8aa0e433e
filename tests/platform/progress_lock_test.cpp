/*
 * Checks how a running game claims its progress file, so that two games do not play on one save. A
 * ProgressLock takes a lock file beside the save and writes one line into it, the process number
 * and a window number; a refused Take parses that line to report who holds the lock. The tests
 * show that the lock itself decides whether a game runs and that the text only tells which one, so
 * a leftover file does no harm. Each test works in its own temporary folder.
 */
#include "platform/posix/progress_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace crossword {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;

TEST(ProgressLockTest, ReadsOnlyAWholeHolderLine) {
  struct Case {
    std::string text;
    pid_t pid;
    std::uint64_t window;
  };
  // The number after the process number may use all 64 bits, as the third row shows. A refused
  // text must give zero for both numbers, so "1234 5" without its line end may not leave 1234
  // behind.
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

// Both locks live in one process, so the lock has to belong to each object's own open file. A lock
// owned by the whole process would let the second Take succeed.
TEST(ProgressLockTest, ASecondTakeFindsTheHolderAndItsWindow) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  EXPECT_EQ(LockPathOf(save), save + ".lock");
  ProgressLock first, second;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(first.Take(save, holder, error), ProgressLock::Result::kTaken) << error;
  // The window is 0 until NoteWindow puts a number in the line.
  EXPECT_EQ(ReadWholeFile(save + ".lock"), std::to_string(getpid()) + " 0\n");
  EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kHeld);
  EXPECT_EQ(holder.pid, getpid());
  EXPECT_EQ(holder.window, 0u);
  ASSERT_TRUE(first.NoteWindow(0x2a00007));
  // Cleared so that the numbers checked below can come only from the next Take.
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
TEST(ProgressLockTest, AGameThatDiedBlocksNothing) {
  TempDir dir;
  const std::string save = dir / "ruzud7.sav";
  const pid_t game = fork();
  if (game == 0) {
    ProgressLock lock;
    LockHolder holder;
    std::string error;
    // The child is a copy of the test runner, so it reports failure through _exit, which skips
    // destructors and exit handlers. WIFSIGNALED below is then false and stops the test.
    if (lock.Take(save, holder, error) != ProgressLock::Result::kTaken || !lock.NoteWindow(7)) _exit(1);
    raise(SIGKILL);
  }
  ASSERT_GT(game, 0);
  int status = 0;
  // Waiting makes sure that the child is gone and its files are closed before the lock is looked
  // at.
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
TEST(ProgressLockTest, AProgramStartedByTheHolderDoesNotHoldTheLock) {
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
  // The parent's own copy of the writing end must go, or the read below would never see the end of
  // the pipe.
  close(started[1]);
  char byte = 0;
  EXPECT_EQ(read(started[0], &byte, 1), 0);
  close(started[0]);
  // The helper still sleeps here, so a lock file that stayed open across its exec would still be
  // open in it.
  first.Release();
  ProgressLock second;
  EXPECT_EQ(second.Take(save, holder, error), ProgressLock::Result::kTaken);
  kill(helper, SIGKILL);
  waitpid(helper, nullptr, 0);
}

TEST(ProgressLockTest, LookingTellsARunningGameAndLeavesNoFile) {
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
  // Shared locks get along with each other but not with an exclusive one.
  ASSERT_EQ(flock(looking, LOCK_SH | LOCK_NB), 0);
  EXPECT_FALSE(GameRunsOn(save));
  close(looking);
}

TEST(ProgressLockTest, AFolderThatCannotBeWrittenGivesNoLockAndSaysWhy) {
  // Permission bits do not stop root, so the refusal could not be provoked.
  if (geteuid() == 0) GTEST_SKIP() << "root writes any folder";
  TempDir dir;
  const std::string folder = dir / "read-only";
  std::filesystem::create_directory(folder);
  // 0500 lets the owner list and enter the folder but create nothing in it, so the lock file
  // cannot be made.
  chmod(folder.c_str(), 0500);
  ProgressLock lock;
  LockHolder holder;
  std::string error;
  EXPECT_EQ(lock.Take(folder + "/ruzud7.sav", holder, error), ProgressLock::Result::kFailed);
  EXPECT_NE(error.find("ruzud7.sav.lock: Permission denied"), std::string::npos) << error;
  EXPECT_FALSE(lock.Held());
}

}  // namespace
}  // namespace crossword

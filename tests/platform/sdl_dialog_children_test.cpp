#include "platform/sdl/dialog_children.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace crossword::sdl {
namespace {

TEST(SdlDialogChildrenTest, ReadsTheKernelsListOfChildren) {
  struct Case {
    std::string text;
    std::vector<pid_t> pids;
  };
  const Case cases[] = {
      {"", {}}, {"1234 ", {1234}}, {"7 12 4000000 ", {7, 12, 4000000}}, {"  9  10", {9, 10}}, {"15 x 16", {15}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseChildren(c.text), c.pids) << '"' << c.text << '"';
}

// A stand-in for the process that shows a dialog: it blocks SIGTERM, as a fork of the game
// does, and waits to be ended.
pid_t StartWaitingChild() {
  const pid_t child = fork();
  if (child == 0) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    for (int i = 0; i < 50; ++i) usleep(100000);  // ends on its own after 5 s
    _exit(0);
  }
  return child;
}

// Whether `child` has not ended (a killed child not yet waited for has ended).
bool Running(pid_t child) {
  int status = 0;
  return waitpid(child, &status, WNOHANG) == 0;
}

// How `child` ended: the signal that killed it, or 0 when it ended on its own.
int EndingSignal(pid_t child) {
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool NotEnding() { return false; }
bool Ending() { return true; }

TEST(SdlDialogChildrenTest, EndsOnlyTheProcessStartedForTheOpenDialog) {
  const pid_t older = StartWaitingChild();
  ASSERT_GT(older, 0);
  ASSERT_TRUE(DialogOpening(NotEnding));
  const pid_t dialog = StartWaitingChild();
  ASSERT_GT(dialog, 0);
  std::thread signalThread(EndOpenDialog);
  EXPECT_EQ(EndingSignal(dialog), SIGKILL);
  DialogClosed();
  signalThread.join();
  // The child from before the dialog lives on until it is ended here.
  EXPECT_TRUE(Running(older));
  kill(older, SIGKILL);
  EXPECT_EQ(EndingSignal(older), SIGKILL);
}

// The dialog's process may start long after the signal: it is looked for until the dialog is
// closed.
TEST(SdlDialogChildrenTest, EndsADialogProcessThatStartsLate) {
  ASSERT_TRUE(DialogOpening(NotEnding));
  std::thread signalThread(EndOpenDialog);
  std::this_thread::sleep_for(std::chrono::milliseconds{300});
  const pid_t dialog = StartWaitingChild();
  ASSERT_GT(dialog, 0);
  EXPECT_EQ(EndingSignal(dialog), SIGKILL);
  DialogClosed();
  signalThread.join();
}

TEST(SdlDialogChildrenTest, WithNoDialogOpenNothingIsEnded) {
  // A run that is ending opens no dialog.
  EXPECT_FALSE(DialogOpening(Ending));
  const pid_t late = StartWaitingChild();
  ASSERT_GT(late, 0);
  EndOpenDialog();
  EXPECT_TRUE(Running(late));
  kill(late, SIGKILL);
  EXPECT_EQ(EndingSignal(late), SIGKILL);
  ASSERT_TRUE(DialogOpening(NotEnding));
  DialogClosed();
  const pid_t child = StartWaitingChild();
  ASSERT_GT(child, 0);
  EndOpenDialog();
  EXPECT_TRUE(Running(child));
  kill(child, SIGKILL);
  EXPECT_EQ(EndingSignal(child), SIGKILL);
}

// Whether `pid` has ended: gone, or a zombie its new parent has not waited for yet.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return text.empty() || close == std::string::npos || text.substr(close + 2, 1) == "Z";
}

// A stand-in for the game with a dialog up: a process that forks a child which only waits, as
// SDL's message box does, and tells its pid on `pipeEnd`.
pid_t StartGameWithDialog(int pipeEnd, bool childrenDie) {
  const pid_t game = fork();
  if (game == 0) {
    if (childrenDie) ChildrenDieWithProcess();
    const pid_t dialog = StartWaitingChild();
    (void)!write(pipeEnd, &dialog, sizeof dialog);
    for (;;) pause();
  }
  return game;
}

// kill -9 of the game ends the process it forked for its dialog, with the death signal set by
// the fork handler; without the handler the dialog's process outlives the game.
TEST(SdlDialogChildrenTest, AForkedChildDiesWithAGameKilledHard) {
  for (const bool childrenDie : {true, false}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t game = StartGameWithDialog(ends[1], childrenDie);
    ASSERT_GT(game, 0);
    pid_t dialog = 0;
    ASSERT_EQ(read(ends[0], &dialog, sizeof dialog), static_cast<ssize_t>(sizeof dialog));
    close(ends[0]);
    close(ends[1]);
    kill(game, SIGKILL);
    EXPECT_EQ(EndingSignal(game), SIGKILL);
    // Well inside the 5 s the dialog's stand-in lives on its own, so that an orphan is seen
    // still running rather than ended by its own clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{2};
    while (!Ended(dialog) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    EXPECT_EQ(Ended(dialog), childrenDie) << (childrenDie ? "with" : "without") << " the fork handler";
    if (!Ended(dialog)) kill(dialog, SIGKILL);
  }
}

// A stand-in for the game with a dialog whose process a library started without a fork of
// the game, as SDL 3 starts zenity (posix_spawn runs no fork handler): `guarded` says whether
// the dialog was marked open, which starts the guard.
pid_t StartGameWithSpawnedDialog(int pipeEnd, bool guarded) {
  const pid_t game = fork();
  if (game == 0) {
    ChildrenDieWithProcess();
    if (guarded && !DialogOpening(NotEnding)) _exit(1);
    pid_t dialog = 0;
    char sleep[] = "sleep";
    char seconds[] = "5";
    char* arguments[] = {sleep, seconds, nullptr};
    if (posix_spawnp(&dialog, "sleep", nullptr, nullptr, arguments, environ) != 0) _exit(1);
    (void)!write(pipeEnd, &dialog, sizeof dialog);
    for (;;) pause();
  }
  return game;
}

// kill -9 of the game ends its open dialog's process however it was started: the guard kills
// it; without a dialog marked open (no guard) the spawned process outlives the game.
TEST(SdlDialogChildrenTest, ASpawnedDialogProcessDiesWithAGameKilledHard) {
  for (const bool guarded : {true, false}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t game = StartGameWithSpawnedDialog(ends[1], guarded);
    ASSERT_GT(game, 0);
    pid_t dialog = 0;
    ASSERT_EQ(read(ends[0], &dialog, sizeof dialog), static_cast<ssize_t>(sizeof dialog));
    close(ends[0]);
    close(ends[1]);
    // The guard looks every few milliseconds; a game killed in the same moment as its dialog
    // started is not what this shows.
    std::this_thread::sleep_for(std::chrono::milliseconds{100});
    kill(game, SIGKILL);
    EXPECT_EQ(EndingSignal(game), SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{3};
    while (!Ended(dialog) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    EXPECT_EQ(Ended(dialog), guarded) << (guarded ? "with" : "without") << " the guard";
    if (!Ended(dialog)) kill(dialog, SIGKILL);
  }
}

// The guard ends with the dialog and leaves its processes alone.
TEST(SdlDialogChildrenTest, AClosedDialogsGuardKillsNothing) {
  ASSERT_TRUE(DialogOpening(NotEnding));
  const pid_t child = StartWaitingChild();
  ASSERT_GT(child, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds{50});
  DialogClosed();
  std::this_thread::sleep_for(std::chrono::milliseconds{50});
  EXPECT_TRUE(Running(child));
  kill(child, SIGKILL);
  EXPECT_EQ(EndingSignal(child), SIGKILL);
}

// A fork waits while forks are held, here let go by another thread than took the hold, and its
// child can hold them in turn: it has no other thread that could give a lock back. In a
// stand-in for the game, whose exit status tells: 0 as it should be, 2 the fork did not wait,
// 3 the child found the lock taken.
TEST(SdlDialogChildrenTest, AForkWaitsUntilForksAreLetGo) {
  const pid_t game = fork();
  if (game == 0) {
    ChildrenDieWithProcess();
    std::atomic<bool> letGo{false};
    HoldForks();
    std::thread work([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds{200});
      letGo = true;
      LetForksGo();
    });
    const pid_t child = fork();
    if (child == 0) {
      alarm(2);  // a lock left taken ends the child by SIGALRM
      HoldForks();
      LetForksGo();
      _exit(0);
    }
    const bool waited = letGo;
    work.join();
    int status = 0;
    waitpid(child, &status, 0);
    _exit(!waited ? 2 : WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 3);
  }
  ASSERT_GT(game, 0);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A child whose parent is already gone (it now has another) ends at once.
TEST(SdlDialogChildrenTest, AChildOfAGameAlreadyGoneEndsAtOnce) {
  const pid_t child = fork();
  if (child == 0) {
    DieWithParent(getppid() + 1);
    _exit(0);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 127);
  const pid_t kept = fork();
  if (kept == 0) {
    DieWithParent(getppid());
    _exit(0);
  }
  ASSERT_EQ(waitpid(kept, &status, 0), kept);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace crossword::sdl

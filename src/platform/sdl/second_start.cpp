#include "platform/sdl/second_start.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/sdl/dialog_children.h"
#include "platform/sdl/exit_signals.h"
#include "platform/sdl/raise_window.h"

namespace crossword::sdl {
namespace {

// How long a second start waits for the first one's window: a game that is starting opens it
// in well under a second.
constexpr std::chrono::seconds kWindowWait{10};
constexpr std::chrono::milliseconds kLookInterval{20};
constexpr std::chrono::milliseconds kGameLookInterval{200};

bool Alive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

StartTurn TakeTurn(const std::string& progressPath, ProgressLock& lock, const TellHandedOver& tell, std::string& why) {
  const auto deadline = std::chrono::steady_clock::now() + kWindowWait;
  for (;;) {
    LockHolder holder;
    std::string error;
    switch (lock.Take(progressPath, holder, error)) {
      case ProgressLock::Result::kTaken:
        if (!lock.BesideError().empty()) {
          std::fprintf(stderr,
                       "crossword: cannot lock the progress file (%s); a lock in the runtime folder keeps a "
                       "second start out\n",
                       lock.BesideError().c_str());
        }
        return StartTurn::kPlay;
      case ProgressLock::Result::kFailed:
        std::fprintf(stderr, "crossword: cannot lock the progress file (%s); a second start is not kept out\n",
                     error.c_str());
        why = error;
        return StartTurn::kPlayUnguarded;
      case ProgressLock::Result::kHeld: break;
    }
    // A holder that is gone, or has not written its line yet, is looked at again: a program
    // that only looks holds the lock for a moment.
    const bool windowKnown = Alive(holder.pid) && holder.window != 0;
    if (windowKnown || std::chrono::steady_clock::now() >= deadline) {
      if (windowKnown && holder.window != kWindowWithoutId && RaiseWindowOf(holder.window)) {
        std::fprintf(stderr, "crossword: the game is already open on %s; its window is brought to the front\n",
                     progressPath.c_str());
        if (tell) tell(true);
      } else {
        std::fprintf(stderr, "crossword: the game is already open on %s\n", progressPath.c_str());
        if (tell) tell(false);
      }
      return StartTurn::kHandedOver;
    }
    // A start asked to end while it waits plays nothing.
    if (TerminateSignalArrived()) return StartTurn::kHandedOver;
    std::this_thread::sleep_for(kLookInterval);
  }
}

void WhileGameRuns(const std::string& progressPath, const std::function<void()>& show) {
  std::atomic<bool> shown{false};
  std::thread watch([&] {
    while (!shown.load()) {
      // Ends the dialog if it is open; one not open yet is looked for again.
      if (!GameRunsOn(progressPath)) EndOpenDialog();
      std::this_thread::sleep_for(kGameLookInterval);
    }
  });
  show();
  shown.store(true);
  watch.join();
}

}  // namespace crossword::sdl

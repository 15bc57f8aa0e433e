#include "platform/sdl/exit_signals.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

namespace crossword::sdl {
namespace {

std::atomic<unsigned> closeSignals{0};
std::atomic<bool> terminateSignal{false};
// The host's wake-up, called under its lock, so that once it is taken away no call to it is
// still running.
std::mutex wakeGuard;
void (*wakeHost)() = nullptr;
std::atomic<void (*)()> terminateAction{nullptr};
std::once_flag started;

unsigned closeSignalsTaken = 0;

bool Ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Waits for the blocked signals for the rest of the process. Counting on an ordinary thread
// leaves the game's thread undisturbed: no read or write of the save file is interrupted.
void WatchSignals(sigset_t signals) {
  for (;;) {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) continue;
    if (signal == SIGINT) {
      closeSignals.fetch_add(1, std::memory_order_relaxed);
    } else {
      // Marked before the action, which relies on the mark to keep dialogs from opening.
      terminateSignal.store(true);
      if (void (*action)() = terminateAction.load(); action != nullptr) action();
    }
    const std::lock_guard lock(wakeGuard);
    if (wakeHost != nullptr) wakeHost();
  }
}

}  // namespace

void StartExitSignalWatch(void (*wake)()) {
  {
    const std::lock_guard lock(wakeGuard);
    wakeHost = wake;
  }
  std::call_once(started, [] {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Started through nohup, the program outlives its terminal.
    if (!Ignored(SIGHUP)) sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WatchSignals, signals).detach();
  });
}

void StopWakingHost() {
  const std::lock_guard lock(wakeGuard);
  wakeHost = nullptr;
}

void SetTerminateAction(void (*action)()) { terminateAction.store(action); }

int TakeCloseSignals() {
  const unsigned arrived = closeSignals.load(std::memory_order_relaxed);
  const unsigned fresh = arrived - closeSignalsTaken;
  closeSignalsTaken = arrived;
  return static_cast<int>(fresh);
}

bool TerminateSignalArrived() { return terminateSignal.load(); }

}  // namespace crossword::sdl

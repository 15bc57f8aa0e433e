#include "platform/sdl/exit_signals.h"

#include <atomic>
#include <csignal>

namespace crossword::sdl {
namespace {

// Lock-free atomics are safe to touch from a signal handler.
std::atomic<unsigned> closeSignals{0};
std::atomic<bool> terminateSignal{false};
static_assert(std::atomic<unsigned>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

unsigned closeSignalsTaken = 0;

extern "C" void OnCloseSignal(int) { closeSignals.fetch_add(1, std::memory_order_relaxed); }
extern "C" void OnTerminateSignal(int) { terminateSignal.store(true, std::memory_order_relaxed); }

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Restarting keeps interrupted reads and writes of the save file whole.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

bool Ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void InstallExitSignalHandlers() {
  Install(SIGINT, OnCloseSignal);
  Install(SIGTERM, OnTerminateSignal);
  // Started through nohup, the program outlives its terminal.
  if (!Ignored(SIGHUP)) Install(SIGHUP, OnTerminateSignal);
}

int TakeCloseSignals() {
  const unsigned arrived = closeSignals.load(std::memory_order_relaxed);
  const unsigned fresh = arrived - closeSignalsTaken;
  closeSignalsTaken = arrived;
  return static_cast<int>(fresh);
}

bool TerminateSignalArrived() { return terminateSignal.load(std::memory_order_relaxed); }

}  // namespace crossword::sdl

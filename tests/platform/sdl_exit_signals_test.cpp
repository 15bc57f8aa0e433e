#include "platform/sdl/exit_signals.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace crossword::sdl {
namespace {

using std::chrono::milliseconds;

std::atomic<bool> inWake{false};
std::atomic<int> wakesDone{0};

// A wake-up that takes its time, as a push into a busy event queue may.
void SlowWake() {
  inWake = true;
  std::this_thread::sleep_for(milliseconds{200});
  ++wakesDone;
}

// Takes the SIGINTs counted since the last call, waiting for `count` of them.
void AwaitCloseSignals(int count) {
  const auto start = std::chrono::steady_clock::now();
  int taken = 0;
  while (taken < count && std::chrono::steady_clock::now() - start < std::chrono::seconds{30}) {
    taken += TakeCloseSignals();
    std::this_thread::sleep_for(milliseconds{1});
  }
  ASSERT_EQ(taken, count);
}

TEST(SdlExitSignalsTest, NoWakeRunsOnceTheHostStoppedIt) {
  TakeCloseSignals();
  StartExitSignalWatch(SlowWake);
  ASSERT_EQ(kill(getpid(), SIGINT), 0);
  while (!inWake) std::this_thread::sleep_for(milliseconds{1});
  // The host closes while the signal thread is inside the wake-up: it waits for its end.
  StopWakingHost();
  EXPECT_EQ(wakesDone, 1);
  AwaitCloseSignals(1);
  // A signal after that is counted, and nothing is called.
  ASSERT_EQ(kill(getpid(), SIGINT), 0);
  AwaitCloseSignals(1);
  std::this_thread::sleep_for(milliseconds{100});
  EXPECT_EQ(wakesDone, 1);
}

}  // namespace
}  // namespace crossword::sdl

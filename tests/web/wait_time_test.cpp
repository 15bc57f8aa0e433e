#include "platform/web/wait_time.h"

#include <gtest/gtest.h>

#include <chrono>

#include "machine/host.h"

namespace crossword::web {
namespace {

using std::chrono::milliseconds;

TEST(TimerMilliseconds, WaitForeverSetsNoTimer) { EXPECT_EQ(TimerMilliseconds(kWaitForever), kNoTimer); }

TEST(TimerMilliseconds, FiniteWaitsAreTimersOfTheirLength) {
  const struct {
    milliseconds timeout;
    int expected;
  } cases[] = {
      {milliseconds{0}, 0},
      {milliseconds{1}, 1},
      {milliseconds{2000}, 2000},
      // Longer than a browser's longest timer: the longest, never a negative (at once) one.
      {milliseconds{std::int64_t{1} << 40}, 2147483647},
      {milliseconds::max() - milliseconds{1}, 2147483647},
      {milliseconds{-5}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimerMilliseconds(c.timeout), c.expected) << c.timeout.count();
  }
}

}  // namespace
}  // namespace crossword::web

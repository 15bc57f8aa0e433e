#include "platform/web/wait_time.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "machine/host.h"

namespace crossword::web {

int TimerMilliseconds(std::chrono::milliseconds timeout) {
  if (timeout == kWaitForever) return kNoTimer;
  // A browser fires a longer timer at once, as it does a negative one.
  constexpr std::chrono::milliseconds::rep kLongestTimer = std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, kLongestTimer));
}

}  // namespace crossword::web

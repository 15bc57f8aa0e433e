// The time as the machine tells it. The core reads no clock of its own: what it measures (how
// long ago the board last changed) it measures on the one its host hands it.
#pragma once

#include <chrono>

namespace crossword {

class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~Clock() = default;
  // Now, on a clock that never goes back.
  virtual TimePoint Now() = 0;
};

}  // namespace crossword

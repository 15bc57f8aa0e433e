// A host for tests: remembers how it was called and hands over keys given in advance.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

#include "machine/host.h"
#include "machine/key_queue.h"

namespace crossword::testing {

class FakeHost : public Host {
 public:
  FakeHost() = default;

  // Keys the host delivers, one per AwaitInput call, as a real host delivers them when they are pressed.
  void Press(KeyEvent event) { pending_.push_back(event); }

  void AwaitInput(std::chrono::milliseconds timeout) override {
    timeouts.push_back(timeout);
    if (!pending_.empty()) {
      Queue().Push(pending_.front());
      pending_.pop_front();
    }
  }
  void KeyboardFlagsWritten(std::uint8_t flags) override { written.push_back(flags); }
  // Time passes only when a test moves `now` on.
  TimePoint Now() override { return now; }

  TimePoint now{};

  std::vector<std::chrono::milliseconds> timeouts;
  std::vector<std::uint8_t> written;

 private:
  std::deque<KeyEvent> pending_;
};

}  // namespace crossword::testing

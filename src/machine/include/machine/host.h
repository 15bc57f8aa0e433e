// What the game needs from the machine it runs on, beyond plain memory: a place to show the
// picture, a source of keys and the time. Each frontend (window, page, headless) implements it.
#pragma once

#include <chrono>
#include <cstdint>

#include "machine/clock.h"
#include "machine/key_queue.h"

namespace crossword {

// A wait with no end of its own: it ends when something arrives.
inline constexpr std::chrono::milliseconds kWaitForever = std::chrono::milliseconds::max();

class Host : public Clock {
 public:
  ~Host() override = default;

  // Called every time the game looks for a key. The host shows the picture if it changed since
  // it was last shown, then delivers what it has into the key queue, waiting at most
  // `timeout` (or, with kWaitForever, as long as it takes) for something to arrive. A host
  // turns its close and end requests (signals, the close button) into queue events, so that
  // they end any wait.
  virtual void AwaitInput(std::chrono::milliseconds timeout) = 0;

  // The game changed the lock-key byte; a host that can set the real lock states follows it.
  virtual void KeyboardFlagsWritten(std::uint8_t /*flags*/) {}

  // The keys the host has delivered and the game has not taken yet.
  KeyQueue& Queue() { return queue_; }
  const KeyQueue& Queue() const { return queue_; }

 private:
  KeyQueue queue_;
};

}  // namespace crossword

// What the game needs from the machine it runs on, beyond plain memory: a place to show the
// picture and a source of keys. Each frontend (window, headless) implements it.
#pragma once

#include <chrono>
#include <cstdint>

namespace crossword {

class Host {
 public:
  virtual ~Host() = default;

  // Called every time the game looks for a key. The host shows the picture if it changed since
  // it was last shown, then delivers what it has into the key queue, waiting at most
  // `timeout` for something to arrive.
  virtual void AwaitInput(std::chrono::milliseconds timeout) = 0;

  // The game changed the lock-key byte; a host that can set the real lock states follows it.
  virtual void KeyboardFlagsWritten(std::uint8_t /*flags*/) {}
};

}  // namespace crossword

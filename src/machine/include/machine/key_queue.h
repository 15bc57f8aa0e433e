// The key buffer between the host, which fills it from its own thread or event loop, and the
// game's thread, which takes one event at a time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace crossword {

struct KeyEvent {
  enum class Kind : std::uint8_t {
    kCharacter,       // code: the character code
    kExtended,        // code: the scan code of a key without a character code
    kKeypad,          // code: '0'-'9' or '.', a numeric keypad key; follows NumLock when taken
    kToggleNumLock,   // the NumLock key was pressed
    kToggleCapsLock,  // the CapsLock key was pressed
    kClose,           // the host asks the program to end (a window's close button)
    kTerminate,       // the host ends the program at once
  };
  Kind kind = Kind::kCharacter;
  std::uint8_t code = 0;
  friend bool operator==(KeyEvent, KeyEvent) = default;
};

constexpr KeyEvent CharacterEvent(std::uint8_t code) { return {KeyEvent::Kind::kCharacter, code}; }
constexpr KeyEvent ExtendedEvent(std::uint8_t scanCode) { return {KeyEvent::Kind::kExtended, scanCode}; }
constexpr KeyEvent KeypadEvent(char key) { return {KeyEvent::Kind::kKeypad, static_cast<std::uint8_t>(key)}; }

class KeyQueue {
 public:
  void Push(KeyEvent event);
  std::optional<KeyEvent> TryTake();
  // Waits up to `timeout` for an event to be queued; true when one is waiting.
  bool WaitFor(std::chrono::milliseconds timeout);
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<KeyEvent> events_;
};

}  // namespace crossword

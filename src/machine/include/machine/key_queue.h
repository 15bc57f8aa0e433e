// The key buffer between the host, which fills it, and the game, which takes one event at a
// time. Both are on the game's thread: a host fills it while the game waits for a key, or from
// its event callbacks between two of the game's steps, so it needs no lock. The host owns it.
#pragma once

#include <cstdint>
#include <deque>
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
  std::size_t Size() const { return events_.size(); }

 private:
  std::deque<KeyEvent> events_;
};

}  // namespace crossword

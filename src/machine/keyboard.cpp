/*
 * Turns the host's queued events into key strings. PollKey and WaitKey both let the host fill the
 * queue through AwaitInput, then have TakeKey drain it up to the first key or host request. Lock
 * keys met on the way change flags_, so they decide how keypad events behind them in the queue are
 * read. A close request stays set until TakeCloseRequest reads it, and a terminate request is not
 * cleared.
 */
#include "machine/keyboard.h"

#include <array>
#include <utility>

namespace crossword {
namespace {

// With NumLock off the keypad gives the keys printed under its digits.
constexpr std::array<std::pair<char, std::uint8_t>, 11> kKeypadWithoutNumLock{{
    {'7', scan::kHome},
    {'8', scan::kUp},
    {'9', scan::kPageUp},
    {'4', scan::kLeft},
    {'5', scan::kKeypadCentre},
    {'6', scan::kRight},
    {'1', scan::kEnd},
    {'2', scan::kDown},
    {'3', scan::kPageDown},
    {'0', scan::kInsert},
    {'.', scan::kDelete},
}};

}  // namespace

std::string ExtendedKey(std::uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

std::string Keyboard::KeypadKey(std::uint8_t key) const {
  // Keypad '7' gives "7" with NumLock on, and character 0 with scan code 71 with it off.
  if ((flags_ & kNumLockBit) != 0) return std::string(1, static_cast<char>(key));
  for (const auto& [digit, code] : kKeypadWithoutNumLock) {
    if (digit == static_cast<char>(key)) return ExtendedKey(code);
  }
  // A code outside the table gives no key, and TakeKey goes on to the next event.
  return {};
}

std::string Keyboard::TakeKey(bool& hostRequest) {
  hostRequest = false;
  while (const auto event = queue_.TryTake()) {
    switch (event->kind) {
      case KeyEvent::Kind::kCharacter: return std::string(1, static_cast<char>(event->code));
      case KeyEvent::Kind::kExtended: return ExtendedKey(event->code);
      case KeyEvent::Kind::kKeypad: {
        std::string key = KeypadKey(event->code);
        if (!key.empty()) return key;
        break;
      }
      case KeyEvent::Kind::kToggleNumLock: flags_ ^= kNumLockBit; break;
      case KeyEvent::Kind::kToggleCapsLock: flags_ ^= kCapsLockBit; break;
      case KeyEvent::Kind::kClose:
        close_ = true;
        hostRequest = true;
        return {};
      case KeyEvent::Kind::kTerminate:
        terminate_ = true;
        hostRequest = true;
        return {};
    }
  }
  return {};
}

std::string Keyboard::PollKey(std::chrono::milliseconds timeout) {
  // A request from the host that the game has not taken yet comes first.
  if (close_ || terminate_) return {};
  polling_ = true;
  // With events already queued the host is still called, so it can show the picture, but with a
  // zero timeout it must not wait.
  host_.AwaitInput(queue_.Size() == 0 ? timeout : std::chrono::milliseconds{0});
  polling_ = false;
  bool hostRequest = false;
  return TakeKey(hostRequest);
}

std::string Keyboard::WaitKey(const std::function<void()>& dropped) {
  for (;;) {
    if (terminate_) return {};
    host_.AwaitInput(queue_.Size() == 0 ? kWaitForever : std::chrono::milliseconds{0});
    bool hostRequest = false;
    std::string key = TakeKey(hostRequest);
    if (hostRequest) return {};
    // One byte is a character code; an extended key has two, the first of them 0.
    if (key.size() == 1) return key;
    // Extended keys are dropped while waiting.
    if (!key.empty() && dropped) dropped();
  }
}

void Keyboard::WriteKeyboardFlags(std::uint8_t flags) {
  flags_ = flags;
  host_.KeyboardFlagsWritten(flags);
}

bool Keyboard::TakeCloseRequest() { return std::exchange(close_, false); }

}  // namespace crossword

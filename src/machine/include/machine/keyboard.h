// Key input as the game reads it: key strings of one character code, or 0 and a PC scan code
// for a key without a character code, and the lock-key byte.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "machine/host.h"
#include "machine/key_queue.h"

namespace crossword {

// Bits of the keyboard flag byte, laid out like the PC BIOS keyboard status byte.
inline constexpr std::uint8_t kNumLockBit = 0x20;
inline constexpr std::uint8_t kCapsLockBit = 0x40;

// PC scan codes of the keys without a character code.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kKeypadCentre = 76;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

// The key string of an extended key: character 0, then the scan code.
std::string ExtendedKey(std::uint8_t scanCode);

class Keyboard {
 public:
  // Takes its keys from the host's queue.
  explicit Keyboard(Host& host, std::uint8_t flags = 0) : queue_(host.Queue()), host_(host), flags_(flags) {}

  // The oldest waiting key. With none waiting, the host waits until something arrives or
  // `timeout` has passed, so that an idle game sleeps; the empty string when what arrived gave
  // no key, or nothing did.
  std::string PollKey(std::chrono::milliseconds timeout = kWaitForever);
  // Waits for a key with a character code; keys without one are dropped, and `dropped` is
  // told of each. Returns the empty string only when the host asked the program to close or
  // end.
  std::string WaitKey(const std::function<void()>& dropped = {});

  // Whether the host's wait is PollKey's, the board's look for the next key of play, rather
  // than WaitKey's wait for an answer: a host that turns a pointer on a cell into cursor
  // moves sends them only then.
  bool Polling() const { return polling_; }

  std::uint8_t ReadKeyboardFlags() const { return flags_; }
  void WriteKeyboardFlags(std::uint8_t flags);

  // A close request from the host, taken from the queue by PollKey or WaitKey; reading it
  // clears it.
  bool TakeCloseRequest();
  // The host ends the program at once (a termination signal); stays set.
  bool TerminateRequested() const { return terminate_; }

 private:
  // Takes queued events until one gives a key string; lock keys and host requests are dealt
  // with on the way. Empty when the queue ran dry or a host request was taken.
  std::string TakeKey(bool& hostRequest);
  std::string KeypadKey(std::uint8_t key) const;

  KeyQueue& queue_;
  Host& host_;
  std::uint8_t flags_;
  bool close_ = false;
  bool terminate_ = false;
  bool polling_ = false;
};

}  // namespace crossword

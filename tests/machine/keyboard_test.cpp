/*
 * Checks how events turn into the strings that Keyboard hands out, and which events change its
 * state instead. A test feeds events through the queue or host.Press, reads with PollKey or
 * WaitKey, then looks at the string, the lock flags or what the fake host recorded. Events take
 * effect in the order they were queued, so a lock toggle governs the keypad keys behind it. An
 * empty string means that the read ended without a key.
 */
#include "machine/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_host.h"

namespace crossword {
namespace {

using Kind = KeyEvent::Kind;
using testing::FakeHost;

class KeyboardTest : public ::testing::Test {
 protected:
  FakeHost host;
  // Refers to the queue inside host, so host must stay declared first: members are built in
  // declaration order.
  KeyQueue& queue = host.Queue();
};

TEST_F(KeyboardTest, IdleReadsLetTheHostWaitUntilSomethingArrives) {
  // An idle game wakes for nothing: no timer ends the host's wait, only an event does.
  Keyboard keyboard(host);
  EXPECT_EQ(keyboard.PollKey(), "");
  host.Press(CharacterEvent('k'));
  EXPECT_EQ(keyboard.WaitKey(), "k");
  // One recorded wait per read: the poll that came back empty and the wait that got k.
  EXPECT_EQ(host.timeouts, (std::vector<std::chrono::milliseconds>{kWaitForever, kWaitForever}));
}

TEST_F(KeyboardTest, PollWithAKeyWaitingDoesNotWait) {
  Keyboard keyboard(host);
  queue.Push(CharacterEvent('a'));
  EXPECT_EQ(keyboard.PollKey(), "a");
  // With an event already queued, the first call to the host must have a zero timeout, or the key
  // would sit there until another event came.
  EXPECT_EQ(host.timeouts.at(0), std::chrono::milliseconds(0));
}

TEST_F(KeyboardTest, KeysComeOutAsKeyStrings) {
  struct Case {
    KeyEvent event;
    std::string key;
  };
  // An extended key is two bytes, a zero and then the scan code, so 72 gives 0x00 0x48. The
  // explicit length 2 is needed because std::string would otherwise stop at the leading zero.
  const Case cases[] = {
      {CharacterEvent('a'), "a"},
      {CharacterEvent('A'), "A"},
      {CharacterEvent(27), "\x1b"},
      {CharacterEvent(' '), " "},
      {ExtendedEvent(72), std::string("\0\x48", 2)},
      {ExtendedEvent(80), std::string("\0\x50", 2)},
      {ExtendedEvent(77), std::string("\0\x4d", 2)},
      {ExtendedEvent(75), std::string("\0\x4b", 2)},
      {ExtendedEvent(59), std::string("\0\x3b", 2)},
  };
  Keyboard keyboard(host);
  for (const Case& c : cases) {
    queue.Push(c.event);
    EXPECT_EQ(keyboard.PollKey(), c.key);
  }
}

TEST_F(KeyboardTest, ThreeKeysComeBackInOrderOnePerPoll) {
  Keyboard keyboard(host);
  queue.Push(CharacterEvent('x'));
  queue.Push(ExtendedEvent(72));
  queue.Push(CharacterEvent('y'));
  EXPECT_EQ(keyboard.PollKey(), "x");
  EXPECT_EQ(keyboard.PollKey(), ExtendedKey(72));
  EXPECT_EQ(keyboard.PollKey(), "y");
  EXPECT_EQ(keyboard.PollKey(), "");
}

TEST_F(KeyboardTest, KeypadFollowsNumLock) {
  struct Case {
    char digit;
    std::uint8_t scanCode;
  };
  // Both keyboards read the same queue, so the first poll must take its event out before the next
  // one is pushed.
  for (const Case c : {Case{'8', 72}, Case{'2', 80}, Case{'6', 77}, Case{'4', 75}}) {
    Keyboard off(host, 0);
    queue.Push(KeypadEvent(c.digit));
    EXPECT_EQ(off.PollKey(), ExtendedKey(c.scanCode)) << c.digit;
    Keyboard on(host, kNumLockBit);
    queue.Push(KeypadEvent(c.digit));
    EXPECT_EQ(on.PollKey(), std::string(1, c.digit));
  }
}

TEST_F(KeyboardTest, WritingTheFlagsChangesTheKeypadAtOnce) {
  Keyboard keyboard(host, kNumLockBit | kCapsLockBit);
  const std::uint8_t flags = keyboard.ReadKeyboardFlags();
  EXPECT_NE(flags & kNumLockBit, 0);
  keyboard.WriteKeyboardFlags(flags ^ kNumLockBit);
  EXPECT_EQ(keyboard.ReadKeyboardFlags(), kCapsLockBit);
  // A single entry shows that neither construction nor reading the flags writes to the host.
  EXPECT_EQ(host.written, std::vector<std::uint8_t>{kCapsLockBit});
  queue.Push(KeypadEvent('8'));
  EXPECT_EQ(keyboard.PollKey(), ExtendedKey(scan::kUp));
  keyboard.WriteKeyboardFlags(keyboard.ReadKeyboardFlags() ^ kNumLockBit);
  queue.Push(KeypadEvent('8'));
  EXPECT_EQ(keyboard.PollKey(), "8");
}

TEST_F(KeyboardTest, LockKeysToggleTheirBitsAndGiveNoKey) {
  Keyboard keyboard(host);
  queue.Push({Kind::kToggleNumLock, 0});
  queue.Push({Kind::kToggleCapsLock, 0});
  // This one poll works through both toggles, as the flags read next already hold the two bits.
  EXPECT_EQ(keyboard.PollKey(), "");
  EXPECT_EQ(keyboard.ReadKeyboardFlags(), kNumLockBit | kCapsLockBit);
  // The toggle clears Num Lock before the 2 behind it is translated, so one poll gives Down and
  // not "2".
  queue.Push({Kind::kToggleNumLock, 0});
  queue.Push(KeypadEvent('2'));
  EXPECT_EQ(keyboard.PollKey(), ExtendedKey(scan::kDown));
}

TEST_F(KeyboardTest, WaitKeyDropsExtendedKeysAndTellsOfEach) {
  Keyboard keyboard(host);
  host.Press(ExtendedEvent(scan::kRight));
  host.Press({Kind::kToggleNumLock, 0});
  host.Press(ExtendedEvent(scan::kF1));
  host.Press(CharacterEvent('y'));
  host.Press(CharacterEvent('z'));
  int dropped = 0;
  EXPECT_EQ(keyboard.WaitKey([&dropped] { ++dropped; }), "y");
  EXPECT_EQ(dropped, 2) << "the two extended keys, not the lock key";
  // WaitKey stops at the first character key and leaves the z for the next read.
  EXPECT_EQ(keyboard.PollKey(), "z");
}

TEST_F(KeyboardTest, WaitKeyReturnsEsc) {
  Keyboard keyboard(host);
  host.Press(CharacterEvent(27));
  EXPECT_EQ(keyboard.WaitKey(), "\x1b");
}

TEST_F(KeyboardTest, WaitKeyDropsTheKeypadWhileNumLockIsOff) {
  Keyboard keyboard(host);
  // With Num Lock off this 8 is the extended Up key, which WaitKey drops; the toggle makes the
  // second 8 a character.
  host.Press(KeypadEvent('8'));
  host.Press({Kind::kToggleNumLock, 0});
  host.Press(KeypadEvent('8'));
  EXPECT_EQ(keyboard.WaitKey(), "8");
}

TEST_F(KeyboardTest, CloseRequestEndsAWaitAndIsTakenOnce) {
  Keyboard keyboard(host);
  host.Press({Kind::kClose, 0});
  EXPECT_EQ(keyboard.WaitKey(), "");
  EXPECT_TRUE(keyboard.TakeCloseRequest());
  // Taking the request clears it. Terminating is a separate flag, which a close request leaves
  // unset.
  EXPECT_FALSE(keyboard.TakeCloseRequest());
  EXPECT_FALSE(keyboard.TerminateRequested());
}

TEST_F(KeyboardTest, TerminateStaysSet) {
  Keyboard keyboard(host);
  queue.Push({Kind::kTerminate, 0});
  EXPECT_EQ(keyboard.PollKey(), "");
  EXPECT_TRUE(keyboard.TerminateRequested());
  // The earlier poll already consumed the event, so the flag that stays set is what ends this
  // wait.
  EXPECT_EQ(keyboard.WaitKey(), "");
}

}  // namespace
}  // namespace crossword

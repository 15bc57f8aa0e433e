// The page's key table: what each keydown, as the browser reports it, gives the game, and
// whether the browser keeps its own action for it.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"
#include "narration/narration.h"

namespace crossword::web {
namespace {

using Kind = KeyEvent::Kind;

enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kMeta = 8, kRepeat = 16 };

DomKey Press(std::string_view key, std::string_view code, unsigned modifiers = kNone) {
  return {key,
          code,
          (modifiers & kCtrl) != 0,
          (modifiers & kAlt) != 0,
          (modifiers & kMeta) != 0,
          (modifiers & kShift) != 0,
          (modifiers & kRepeat) != 0};
}

struct KeyCase {
  const char* what;
  DomKey press;
  std::vector<KeyEvent> keys;
  bool taken;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

// The case's description as a test name: letters and digits kept, everything else "_".
std::string CaseName(const testing::TestParamInfo<KeyCase>& info) {
  std::string name;
  for (const char ch : std::string_view(info.param.what)) {
    name += std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
  }
  return name;
}

class KeyTableTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, GivesTheGameItsKeyAndKeepsTheBrowsersOwn) {
  const KeyCase& c = GetParam();
  const WebInput input = TranslateKeyDown(c.press);
  EXPECT_EQ(input.keys, c.keys) << c.what;
  EXPECT_EQ(input.taken, c.taken) << c.what;
  EXPECT_FALSE(input.toggleFullScreen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    testing::Values(
        // Letters and the game's characters by the layout, wherever the key is.
        KeyCase{"a", Press("a", "KeyA"), {CharacterEvent('a')}, true},
        KeyCase{"shifted A", Press("A", "KeyA", kShift), {CharacterEvent('A')}, true},
        KeyCase{"German z on the Y key", Press("z", "KeyY"), {CharacterEvent('z')}, true},
        KeyCase{"German + on its own key", Press("+", "BracketRight"), {CharacterEvent('+')}, true},
        KeyCase{"AltGr+8 as Ctrl+Alt gives [", Press("[", "Digit8", kCtrl | kAlt), {CharacterEvent('[')}, true},
        KeyCase{"space", Press(" ", "Space"), {CharacterEvent(' ')}, true},
        KeyCase{"backslash", Press("\\", "Backslash"), {CharacterEvent('\\')}, true},
        KeyCase{"u umlaut is code page 437's 0x81", Press("\xC3\xBC", "BracketLeft"), {CharacterEvent(0x81)}, true},
        KeyCase{"keypad plus types +", Press("+", "NumpadAdd"), {CharacterEvent('+')}, true},
        KeyCase{"autorepeat of a letter is another press", Press("e", "KeyE", kRepeat), {CharacterEvent('e')}, true},
        // Named keys by their meaning.
        KeyCase{"Esc", Press("Escape", "Escape"), {CharacterEvent(27)}, true},
        KeyCase{"Enter", Press("Enter", "Enter"), {CharacterEvent(13)}, true},
        KeyCase{"keypad Enter", Press("Enter", "NumpadEnter"), {CharacterEvent(13)}, true},
        KeyCase{"Backspace", Press("Backspace", "Backspace"), {CharacterEvent(8)}, true},
        KeyCase{"Tab", Press("Tab", "Tab"), {CharacterEvent(9)}, true},
        KeyCase{"Shift+Tab", Press("Tab", "Tab", kShift), {ExtendedEvent(15)}, true},
        KeyCase{"Caps Lock remapped onto another key", Press("Escape", "CapsLock"), {CharacterEvent(27)}, true},
        // Keys without a character by their place.
        KeyCase{"arrow up", Press("ArrowUp", "ArrowUp"), {ExtendedEvent(scan::kUp)}, true},
        KeyCase{"arrow down", Press("ArrowDown", "ArrowDown"), {ExtendedEvent(scan::kDown)}, true},
        KeyCase{"arrow left", Press("ArrowLeft", "ArrowLeft"), {ExtendedEvent(scan::kLeft)}, true},
        KeyCase{"arrow right", Press("ArrowRight", "ArrowRight"), {ExtendedEvent(scan::kRight)}, true},
        KeyCase{"Home", Press("Home", "Home"), {ExtendedEvent(scan::kHome)}, true},
        KeyCase{"End", Press("End", "End"), {ExtendedEvent(scan::kEnd)}, true},
        KeyCase{"PgUp", Press("PageUp", "PageUp"), {ExtendedEvent(scan::kPageUp)}, true},
        KeyCase{"PgDn", Press("PageDown", "PageDown"), {ExtendedEvent(scan::kPageDown)}, true},
        KeyCase{"Delete", Press("Delete", "Delete"), {ExtendedEvent(scan::kDelete)}, true},
        KeyCase{"Insert", Press("Insert", "Insert"), {ExtendedEvent(scan::kInsert)}, true},
        // The keypad by place, whatever the browser's NumLock made of it.
        KeyCase{"keypad 8 with the browser's NumLock on", Press("8", "Numpad8"), {KeypadEvent('8')}, true},
        KeyCase{"keypad 8 with the browser's NumLock off", Press("ArrowUp", "Numpad8"), {KeypadEvent('8')}, true},
        KeyCase{"keypad point", Press("Delete", "NumpadDecimal"), {KeypadEvent('.')}, true},
        // Lock keys switch the game's byte; the browser keeps them.
        KeyCase{"NumLock", Press("NumLock", "NumLock"), {{Kind::kToggleNumLock, 0}}, false},
        KeyCase{"CapsLock", Press("CapsLock", "CapsLock"), {{Kind::kToggleCapsLock, 0}}, false},
        KeyCase{"held NumLock switches once", Press("NumLock", "NumLock", kRepeat), {}, false},
        // Function keys go to the game and stay the browser's (F5 reloads, F12 opens its tools).
        KeyCase{"F1", Press("F1", "F1"), {ExtendedEvent(scan::kF1)}, false},
        KeyCase{"F5", Press("F5", "F5"), {ExtendedEvent(scan::kF1 + 4)}, false},
        KeyCase{"F12", Press("F12", "F12"), {ExtendedEvent(scan::kF12)}, false},
        KeyCase{"F11 is the browser's full screen", Press("F11", "F11"), {}, false},
        // Shortcuts are the browser's.
        KeyCase{"Ctrl+R", Press("r", "KeyR", kCtrl), {}, false},
        KeyCase{"Ctrl+Shift+Tab", Press("Tab", "Tab", kCtrl | kShift), {}, false},
        KeyCase{"Alt+D", Press("d", "KeyD", kAlt), {}, false},
        KeyCase{"Alt+Left", Press("ArrowLeft", "ArrowLeft", kAlt), {}, false},
        KeyCase{"Meta+C", Press("c", "KeyC", kMeta), {}, false},
        KeyCase{"Ctrl+Alt+Meta", Press("x", "KeyX", kCtrl | kAlt | kMeta), {}, false},
        // Keys with no meaning for the game.
        KeyCase{"a modifier alone", Press("Shift", "ShiftLeft", kShift), {}, false},
        KeyCase{"a dead key", Press("Dead", "Equal"), {}, false},
        KeyCase{"a character code page 437 lacks", Press("\xE2\x82\xAC", "KeyE", kCtrl | kAlt), {}, false},
        KeyCase{"an unknown named key", Press("AudioVolumeUp", "AudioVolumeUp"), {}, false}),
    CaseName);

TEST(FullScreenKeyTest, AltEnterSwitchesOncePerPressAndIsNoGameKey) {
  const WebInput press = TranslateKeyDown(Press("Enter", "Enter", kAlt));
  EXPECT_TRUE(press.toggleFullScreen);
  EXPECT_TRUE(press.taken);
  EXPECT_TRUE(press.keys.empty());
  const WebInput held = TranslateKeyDown(Press("Enter", "Enter", kAlt | kRepeat));
  EXPECT_FALSE(held.toggleFullScreen);
  EXPECT_TRUE(held.keys.empty());
  EXPECT_FALSE(TranslateKeyDown(Press("Enter", "Enter", kCtrl | kAlt)).toggleFullScreen);
}

TEST(FinalScreenTest, AnyKeyButModifiersLocksAndFullScreenKeysEndsIt) {
  const struct {
    DomKey press;
    bool dismisses;
  } cases[] = {
      {Press("x", "KeyX"), true},
      {Press("Escape", "Escape"), true},
      {Press("r", "KeyR", kCtrl), true},
      {Press("ArrowUp", "ArrowUp"), true},
      {Press("Shift", "ShiftLeft", kShift), false},
      {Press("Control", "ControlLeft", kCtrl), false},
      {Press("AltGraph", "AltRight"), false},
      {Press("Meta", "MetaLeft", kMeta), false},
      {Press("CapsLock", "CapsLock"), false},
      {Press("NumLock", "NumLock"), false},
      {Press("Enter", "Enter", kAlt), false},
      {Press("F11", "F11"), false},
      {Press("x", "KeyX", kRepeat), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DismissesFinalScreen(c.press), c.dismisses) << c.press.key << " " << c.press.code;
  }
}

TEST(SingleCodePointTest, TakesOneWholeCharacterOnly) {
  EXPECT_EQ(SingleCodePoint("a"), U'a');
  EXPECT_EQ(SingleCodePoint("\xC3\xBC"), U'\u00FC');
  EXPECT_EQ(SingleCodePoint("\xE2\x82\xAC"), U'\u20AC');
  EXPECT_EQ(SingleCodePoint("\xF0\x9F\x98\x80"), U'\U0001F600');
  EXPECT_EQ(SingleCodePoint(""), std::nullopt);
  EXPECT_EQ(SingleCodePoint("ab"), std::nullopt);
  EXPECT_EQ(SingleCodePoint("Escape"), std::nullopt);
  EXPECT_EQ(SingleCodePoint("\xC3"), std::nullopt);          // cut short
  EXPECT_EQ(SingleCodePoint("\xC3\x41"), std::nullopt);      // not a continuation byte
  EXPECT_EQ(SingleCodePoint("\xC0\x81"), std::nullopt);      // over-long
  EXPECT_EQ(SingleCodePoint("\xED\xA0\x80"), std::nullopt);  // a surrogate
  EXPECT_EQ(SingleCodePoint("\x80"), std::nullopt);          // a stray continuation byte
}

// Tab is the browser's where the game ignores it, and the game's where it is an answer (the
// title page, the solution view and the farewell screen end on any key).
TEST(WebKeysTest, TabMovesTheFocusOnlyWhereTheGameIgnoresIt) {
  EXPECT_TRUE(TabMovesFocus(Screen::kBoard));
  EXPECT_TRUE(TabMovesFocus(Screen::kContinueOrRenew));
  EXPECT_TRUE(TabMovesFocus(Screen::kSave));
  EXPECT_FALSE(TabMovesFocus(Screen::kTitle));
  EXPECT_FALSE(TabMovesFocus(Screen::kSolution));
  EXPECT_FALSE(TabMovesFocus(Screen::kFarewell));
  EXPECT_FALSE(TabMovesFocus(std::nullopt));
}

// A tap stands for a key only where any key is asked, and then for one that the wait takes (a
// character code) and that is never typed: on the board and at the prompts a key would move,
// type or answer.
TEST(WebKeysTest, ATapIsAKeyWithACharacterOnlyWhereAnyKeyIsAsked) {
  for (const Screen screen : {Screen::kTitle, Screen::kSolution}) {
    const std::optional<DomKey> key = AnyKeyOfTap(screen);
    ASSERT_TRUE(key.has_value()) << ScreenName(screen);
    const WebInput input = TranslateKeyDown(*key);
    ASSERT_EQ(input.keys.size(), 1U) << ScreenName(screen);
    EXPECT_EQ(input.keys[0].kind, Kind::kCharacter) << ScreenName(screen);
    EXPECT_EQ(input.keys[0].code, ' ') << ScreenName(screen);
  }
  for (const Screen screen : {Screen::kBoard, Screen::kContinueOrRenew, Screen::kSave, Screen::kFarewell}) {
    EXPECT_FALSE(AnyKeyOfTap(screen).has_value()) << ScreenName(screen);
  }
  EXPECT_FALSE(AnyKeyOfTap(std::nullopt).has_value());
}

}  // namespace
}  // namespace crossword::web

// The window's key table: what each press on a real keyboard, as SDL reports it, gives the game.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keyboard.h"

namespace crossword::sdl {
namespace {

using Kind = KeyEvent::Kind;

// Builds the press of one key as SDL reports it. The place of the key (scancode) and what the
// layout puts there (symbol) are separate arguments because the cases set them apart:
// SDL_SCANCODE_Y with SDLK_z is the German z key. A repeat of 1 marks a press the keyboard repeats
// while the key is held. Text does not come with it; a case adds a Text event where SDL would send
// one.
SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode symbol, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = symbol;
  event.key.keysym.mod = mod;
  return event;
}

// Starts from a press without modifiers and turns it into a release. SDL records the direction
// twice, in the event type and in the key's state, so both are changed to keep the event
// consistent.
SDL_Event KeyUp(SDL_Scancode scancode, SDL_Keycode symbol) {
  SDL_Event event = KeyDown(scancode, symbol);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

// Builds the text SDL sends after the layout has been applied, in UTF-8, so one character may take
// several bytes: e acute is C3 A9.
SDL_Event Text(const std::string& utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // std::string::copy writes no terminator. The limit leaves the last byte of the array alone, and
  // the text ends where the bytes behind it are still zero from the initialisation above. Text
  // longer than the array would be cut, possibly inside a character; the cases here stay at three
  // bytes or fewer.
  utf8.copy(event.text.text, sizeof event.text.text - 1);
  return event;
}

// What a whole run of events gave. The toggles are counted, not kept as a flag, so that a held F11
// that switched twice would show as 2.
struct Translated {
  std::vector<KeyEvent> keys;
  int fullScreenToggles = 0;
};

// Feeds the events through one translator, as the host does, and collects what comes out.
Translated TranslateAll(const std::vector<SDL_Event>& events) {
  // One translator lives through the whole sequence because the meaning of a text event depends on
  // the press before it: "8" after the keypad 8 gives nothing, while "8" after the top row's 8
  // gives a character. Each call starts a new one, so nothing carries over from one case to the
  // next.
  KeyTranslator translator;
  Translated out;
  for (const SDL_Event& event : events) {
    const TranslatedInput input = translator.Translate(event);
    // One event may give no key, one key or several (the text "ab" gives two). Appending keeps
    // them in the order the game would receive them.
    out.keys.insert(out.keys.end(), input.keys.begin(), input.keys.end());
    if (input.toggleFullScreen) ++out.fullScreenToggles;
  }
  return out;
}

// Writes keys for failure messages, each as its kind and code in plain numbers, so that control
// codes such as 27 stay readable; the character a appears as 97. An empty list gives an empty
// string.
std::string Describe(const std::vector<KeyEvent>& keys) {
  std::string out;
  for (const KeyEvent& key : keys) {
    out += "(" + std::to_string(static_cast<int>(key.kind)) + "," + std::to_string(key.code) + ")";
  }
  return out;
}

// One row of the tables below. The toggle count comes last and defaults to 0, so a row that leaves
// it out still demands that the window does not switch.
struct PressCase {
  const char* name;
  std::vector<SDL_Event> events;  // as SDL sends them for the press, release included
  std::vector<KeyEvent> keys;
  int fullScreenToggles = 0;
};

// Runs each row on its own. The key lists must match in number, order, kind and code, so a
// character delivered twice fails as surely as a missing one. EXPECT rather than ASSERT lets the
// remaining rows run after a failure, and the name tells which row it was.
void ExpectCases(const std::vector<PressCase>& cases) {
  for (const PressCase& c : cases) {
    const Translated got = TranslateAll(c.events);
    EXPECT_EQ(got.keys, c.keys) << c.name << ": got " << Describe(got.keys) << ", expected " << Describe(c.keys);
    EXPECT_EQ(got.fullScreenToggles, c.fullScreenToggles) << c.name;
  }
}

// The press of a character key gives nothing by itself; the text that follows gives the character.
// If both did, "a" would arrive twice. The keypad's plus follows this rule too, unlike the keypad
// digits.
TEST(SdlKeysTest, CharactersComeFromTheLayoutsTextOnce) {
  // Codes above 127 are those of code page 437. For e acute, the bytes C3 A9 decode to U+00E9,
  // which is 233 in Unicode but 130 in that code page. A character the code page lacks, such as
  // the euro sign, gives no key at all rather than a substitute.
  ExpectCases({
      {"a", {KeyDown(SDL_SCANCODE_A, SDLK_a), Text("a"), KeyUp(SDL_SCANCODE_A, SDLK_a)}, {CharacterEvent('a')}},
      {"Shift+a", {KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), Text("A")}, {CharacterEvent('A')}},
      {"CapsLock a", {KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_CAPS), Text("A")}, {CharacterEvent('A')}},
      {"z on a German layout", {KeyDown(SDL_SCANCODE_Y, SDLK_z), Text("z")}, {CharacterEvent('z')}},
      {"space", {KeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE), Text(" ")}, {CharacterEvent(' ')}},
      {"8 of the top row", {KeyDown(SDL_SCANCODE_8, SDLK_8), Text("8")}, {CharacterEvent('8')}},
      {"+ as Shift+= (US)", {KeyDown(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LSHIFT), Text("+")}, {CharacterEvent('+')}},
      {"+ on its own key (German)", {KeyDown(SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS), Text("+")}, {CharacterEvent('+')}},
      {"keypad +", {KeyDown(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), Text("+")}, {CharacterEvent('+')}},
      {"-", {KeyDown(SDL_SCANCODE_MINUS, SDLK_MINUS), Text("-")}, {CharacterEvent('-')}},
      {"[", {KeyDown(SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET), Text("[")}, {CharacterEvent('[')}},
      {"]", {KeyDown(SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET), Text("]")}, {CharacterEvent(']')}},
      {"\\", {KeyDown(SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH), Text("\\")}, {CharacterEvent('\\')}},
      {"/", {KeyDown(SDL_SCANCODE_SLASH, SDLK_SLASH), Text("/")}, {CharacterEvent('/')}},
      // AltGr is a layout's shift for more characters, not Alt.
      {"AltGr+8 gives [ (German)", {KeyDown(SDL_SCANCODE_8, SDLK_8, KMOD_MODE), Text("[")}, {CharacterEvent('[')}},
      // On X11 a German AltGr comes as the right Alt.
      {"AltGr as right Alt +8 gives [ (German)",
       {KeyDown(SDL_SCANCODE_8, SDLK_8, KMOD_RALT), Text("[")},
       {CharacterEvent('[')}},
      {"AltGr as right Alt +q gives @ (German)",
       {KeyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), Text("@")},
       {CharacterEvent('@')}},
      {"AltGr+- gives \\ (German)",
       {KeyDown(SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_MODE), Text("\\")},
       {CharacterEvent('\\')}},
      {"e acute", {KeyDown(SDL_SCANCODE_2, SDLK_2), Text("\xC3\xA9")}, {CharacterEvent(130)}},
      {"pound sign", {KeyDown(SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT), Text("\xC2\xA3")}, {CharacterEvent(156)}},
      {"sharp s", {KeyDown(SDL_SCANCODE_MINUS, SDLK_MINUS), Text("\xC3\x9F")}, {CharacterEvent(225)}},
      {"dead key then e",
       {KeyDown(SDL_SCANCODE_GRAVE, SDLK_CARET), KeyDown(SDL_SCANCODE_E, SDLK_e), Text("\xC3\xAA")},
       {CharacterEvent(136)}},
      {"euro sign has no code", {KeyDown(SDL_SCANCODE_E, SDLK_e, KMOD_MODE), Text("\xE2\x82\xAC")}, {}},
      {"Cyrillic letter has no code", {KeyDown(SDL_SCANCODE_F, SDLK_f), Text("\xD0\xB0")}, {}},
      {"smiley is a control code's picture", {Text("\xE2\x98\xBA")}, {}},
      {"two characters from an input method",
       {KeyDown(SDL_SCANCODE_A, SDLK_a), Text("ab")},
       {CharacterEvent('a'), CharacterEvent('b')}},
      {"held key repeats",
       {KeyDown(SDL_SCANCODE_A, SDLK_a), Text("a"), KeyDown(SDL_SCANCODE_A, SDLK_a, 0, 1), Text("a")},
       {CharacterEvent('a'), CharacterEvent('a')}},
      {"text without a key event", {Text("q")}, {CharacterEvent('q')}},
  });
}

// These keys have to work without any text event, so the press itself gives the code. Ctrl with a
// letter gives the letter's place in the alphabet: C is 3 and Z is 26. On the French layout the
// symbol decides, so the key at Q's place gives 1 and not 17. Where text follows Ctrl+A it must be
// dropped, or the game would get an a after the 1.
TEST(SdlKeysTest, ControlKeysComeFromKeyEvents) {
  ExpectCases({
      {"Esc", {KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {CharacterEvent(27)}},
      {"Enter", {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {CharacterEvent(13)}},
      {"keypad Enter", {KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {CharacterEvent(13)}},
      {"Backspace", {KeyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {CharacterEvent(8)}},
      {"Tab", {KeyDown(SDL_SCANCODE_TAB, SDLK_TAB)}, {CharacterEvent(9)}},
      {"Shift+Tab", {KeyDown(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)}, {ExtendedEvent(15)}},
      {"Ctrl+A", {KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL)}, {CharacterEvent(1)}},
      {"Ctrl+Shift+C", {KeyDown(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL | KMOD_LSHIFT)}, {CharacterEvent(3)}},
      {"Ctrl+Z", {KeyDown(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL)}, {CharacterEvent(26)}},
      // The letter a layout puts on the key, not the key's place.
      {"Ctrl+A on a French layout", {KeyDown(SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL)}, {CharacterEvent(1)}},
      {"Ctrl+A with text as well", {KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), Text("a")}, {CharacterEvent(1)}},
      // A key the layout makes Esc is Esc, and does not switch CapsLock.
      {"CapsLock key mapped to Esc", {KeyDown(SDL_SCANCODE_CAPSLOCK, SDLK_ESCAPE)}, {CharacterEvent(27)}},
  });
}

// The numbers are the PC's extended key codes. F1 to F10 run without a gap from 59, so F5 is 59 +
// 4 = 63, but F12 lies apart at 134. Alt with a letter or digit gives such a code, and the text
// that may follow is dropped. Alt+= has no such code, so there the text must be let through as an
// ordinary character.
TEST(SdlKeysTest, KeysWithoutACharacterGiveTheirScanCode) {
  ExpectCases({
      {"Up", {KeyDown(SDL_SCANCODE_UP, SDLK_UP)}, {ExtendedEvent(72)}},
      {"Down", {KeyDown(SDL_SCANCODE_DOWN, SDLK_DOWN)}, {ExtendedEvent(80)}},
      {"Left", {KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT)}, {ExtendedEvent(75)}},
      {"Right", {KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT)}, {ExtendedEvent(77)}},
      {"Home", {KeyDown(SDL_SCANCODE_HOME, SDLK_HOME)}, {ExtendedEvent(71)}},
      {"End", {KeyDown(SDL_SCANCODE_END, SDLK_END)}, {ExtendedEvent(79)}},
      {"Page Up", {KeyDown(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP)}, {ExtendedEvent(73)}},
      {"Page Down", {KeyDown(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN)}, {ExtendedEvent(81)}},
      {"Insert", {KeyDown(SDL_SCANCODE_INSERT, SDLK_INSERT)}, {ExtendedEvent(82)}},
      {"Delete", {KeyDown(SDL_SCANCODE_DELETE, SDLK_DELETE)}, {ExtendedEvent(83)}},
      {"F1", {KeyDown(SDL_SCANCODE_F1, SDLK_F1)}, {ExtendedEvent(59)}},
      {"F5", {KeyDown(SDL_SCANCODE_F5, SDLK_F5)}, {ExtendedEvent(63)}},
      {"F10", {KeyDown(SDL_SCANCODE_F10, SDLK_F10)}, {ExtendedEvent(68)}},
      {"F12", {KeyDown(SDL_SCANCODE_F12, SDLK_F12)}, {ExtendedEvent(134)}},
      {"Ctrl+Up is still Up", {KeyDown(SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL)}, {ExtendedEvent(72)}},
      {"Alt+A", {KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LALT), Text("a")}, {ExtendedEvent(30)}},
      {"Alt+X", {KeyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LALT)}, {ExtendedEvent(45)}},
      {"Alt+1", {KeyDown(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), Text("1")}, {ExtendedEvent(120)}},
      {"Alt with a key without an Alt code",
       {KeyDown(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT), Text("=")},
       {CharacterEvent('=')}},
  });
}

// A keypad digit or point is reported at its press, with or without text, so the result is the
// same whichever way the host's NumLock stands. The text that may follow is dropped, but that must
// not outlast the next character key: when the keypad 8 brings no text, the 8 typed afterwards on
// the top row still has to arrive.
TEST(SdlKeysTest, KeypadKeysArePlacesWhoseTextIsNotDelivered) {
  ExpectCases({
      {"keypad 8, host NumLock on",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), Text("8"), KeyUp(SDL_SCANCODE_KP_8, SDLK_KP_8)},
       {KeypadEvent('8')}},
      {"keypad 8, host NumLock off", {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8)}, {KeypadEvent('8')}},
      {"keypad 2, 4, 6",
       {KeyDown(SDL_SCANCODE_KP_2, SDLK_KP_2), Text("2"), KeyDown(SDL_SCANCODE_KP_4, SDLK_KP_4), Text("4"),
        KeyDown(SDL_SCANCODE_KP_6, SDLK_KP_6), Text("6")},
       {KeypadEvent('2'), KeypadEvent('4'), KeypadEvent('6')}},
      {"keypad 0 and .",
       {KeyDown(SDL_SCANCODE_KP_0, SDLK_KP_0), Text("0"), KeyDown(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), Text(".")},
       {KeypadEvent('0'), KeypadEvent('.')}},
      {"keypad 8, then the 8 of the top row",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), Text("8"), KeyUp(SDL_SCANCODE_KP_8, SDLK_KP_8),
        KeyDown(SDL_SCANCODE_8, SDLK_8), Text("8")},
       {KeypadEvent('8'), CharacterEvent('8')}},
      {"keypad 8 without text, then a typed 8",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), KeyDown(SDL_SCANCODE_8, SDLK_8), Text("8")},
       {KeypadEvent('8'), CharacterEvent('8')}},
      {"Esc, then a letter",
       {KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), KeyDown(SDL_SCANCODE_Y, SDLK_y, KMOD_LSHIFT), Text("Y")},
       {CharacterEvent(27), CharacterEvent('Y')}},
      {"Shift pressed between",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), Text("8"), KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT),
        KeyDown(SDL_SCANCODE_Y, SDLK_y, KMOD_LSHIFT), Text("Y")},
       {KeypadEvent('8'), CharacterEvent('Y')}},
  });
}

// A lock event means "switch over", so a second one from a held key would undo the first; presses
// marked as repeats therefore give nothing. The modifier bits do not matter: the second real press
// in the last row already carries KMOD_NUM and still switches.
TEST(SdlKeysTest, LockKeysSwitchOncePerPress) {
  ExpectCases({
      {"NumLock", {KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR)}, {{Kind::kToggleNumLock, 0}}},
      {"CapsLock", {KeyDown(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK)}, {{Kind::kToggleCapsLock, 0}}},
      {"NumLock held",
       {KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR),
        KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM, 1)},
       {{Kind::kToggleNumLock, 0}}},
      {"NumLock twice",
       {KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), KeyUp(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR),
        KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NUM)},
       {{Kind::kToggleNumLock, 0}, {Kind::kToggleNumLock, 0}}},
  });
}

// The final 1 in each row is the expected number of switches. Holding F11 must count once, or the
// window would flip back and forth. The last two rows check that nothing lingers: F12 still gives
// 134, and an Enter whose own event carries no Alt is an ordinary 13.
TEST(SdlKeysTest, FullScreenKeysNeverReachTheGame) {
  ExpectCases({
      {"Alt+Enter", {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)}, {}, 1},
      {"right Alt+Enter", {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT)}, {}, 1},
      {"Alt+keypad Enter", {KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT)}, {}, 1},
      {"F11", {KeyDown(SDL_SCANCODE_F11, SDLK_F11)}, {}, 1},
      {"F11 held", {KeyDown(SDL_SCANCODE_F11, SDLK_F11), KeyDown(SDL_SCANCODE_F11, SDLK_F11, 0, 1)}, {}, 1},
      {"F11, then F12",
       {KeyDown(SDL_SCANCODE_F11, SDLK_F11), KeyDown(SDL_SCANCODE_F12, SDLK_F12)},
       {ExtendedEvent(134)},
       1},
      {"Alt+Enter, then Enter",
       {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)},
       {CharacterEvent(13)},
       1},
  });
}

// The three events go through one translator, and none may leave a key behind. The release matters
// most, since a key taken from it would double each press.
TEST(SdlKeysTest, EventsThatAreNotPressesGiveNothing) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // Editing text is what an input method shows while a character is still being composed. The
  // finished characters come as SDL_TEXTINPUT, so taking this "a" as well would deliver text the
  // player has not confirmed.
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  SDL_strlcpy(editing.edit.text, "a", sizeof editing.edit.text);
  const Translated got = TranslateAll({KeyUp(SDL_SCANCODE_A, SDLK_a), motion, editing});
  EXPECT_TRUE(got.keys.empty()) << Describe(got.keys);
}

// The decision is made from a single press, without a translator, so each row stands alone.
TEST(SdlKeysTest, OnlyRealKeysDismissTheFinalScreen) {
  struct Case {
    const char* name;
    SDL_Event press;
    bool dismisses;
  };
  // Whether the game has a code for the key does not count: the Cyrillic letter (0x430) gives the
  // game nothing, yet it dismisses the screen. Enter does and Alt+Enter does not, so the modifiers
  // count as well as the key. The last row is a repeat: a key still held when the screen appears
  // must not close it before it can be read.
  const Case cases[] = {
      {"a", KeyDown(SDL_SCANCODE_A, SDLK_a), true},
      {"Esc", KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), true},
      {"Enter", KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN), true},
      {"Up", KeyDown(SDL_SCANCODE_UP, SDLK_UP), true},
      {"Cyrillic letter", KeyDown(SDL_SCANCODE_F, 0x430), true},
      {"left Shift", KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), false},
      {"right Ctrl", KeyDown(SDL_SCANCODE_RCTRL, SDLK_RCTRL), false},
      {"Alt", KeyDown(SDL_SCANCODE_LALT, SDLK_LALT), false},
      {"AltGr", KeyDown(SDL_SCANCODE_RALT, SDLK_MODE), false},
      {"NumLock", KeyDown(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), false},
      {"CapsLock", KeyDown(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), false},
      {"F11", KeyDown(SDL_SCANCODE_F11, SDLK_F11), false},
      {"Alt+Enter", KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false},
      {"a held since before", KeyDown(SDL_SCANCODE_A, SDLK_a, 0, 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(DismissesFinalScreen(c.press.key), c.dismisses) << c.name;
}

}  // namespace
}  // namespace crossword::sdl

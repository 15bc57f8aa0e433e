#include "platform/sdl/sdl_keys.h"

#include <algorithm>

#include "display/keyboard.h"
#include "display/utf8.h"

namespace crossword::sdl {
namespace {

using Kind = KeyEvent::Kind;

constexpr KeyEvent Character(std::uint8_t code) { return {Kind::kCharacter, code}; }
constexpr KeyEvent Extended(std::uint8_t code) { return {Kind::kExtended, code}; }
constexpr KeyEvent Keypad(char key) { return {Kind::kKeypad, static_cast<std::uint8_t>(key)}; }

struct SymbolKey {
  SDL_Keycode symbol;
  KeyEvent event;
};

// Keys taken by what the layout makes of them, so that a key remapped to Esc or to a lock key
// works as one.
constexpr SymbolKey kKeysBySymbol[] = {
    {SDLK_ESCAPE, Character(27)},
    {SDLK_RETURN, Character(13)},
    {SDLK_KP_ENTER, Character(13)},
    {SDLK_BACKSPACE, Character(8)},
    {SDLK_TAB, Character(9)},
    {SDLK_NUMLOCKCLEAR, {Kind::kToggleNumLock, 0}},
    {SDLK_CAPSLOCK, {Kind::kToggleCapsLock, 0}},
};

struct PositionKey {
  SDL_Scancode scancode;
  KeyEvent event;
};

// Keys taken by where they are on the keyboard: the keys without a character code, and the
// numeric keypad, whose meaning follows the game's NumLock bit rather than the host's.
constexpr PositionKey kKeysByPosition[] = {
    {SDL_SCANCODE_F1, Extended(scan::kF1)},
    {SDL_SCANCODE_F2, Extended(scan::kF1 + 1)},
    {SDL_SCANCODE_F3, Extended(scan::kF1 + 2)},
    {SDL_SCANCODE_F4, Extended(scan::kF1 + 3)},
    {SDL_SCANCODE_F5, Extended(scan::kF1 + 4)},
    {SDL_SCANCODE_F6, Extended(scan::kF1 + 5)},
    {SDL_SCANCODE_F7, Extended(scan::kF1 + 6)},
    {SDL_SCANCODE_F8, Extended(scan::kF1 + 7)},
    {SDL_SCANCODE_F9, Extended(scan::kF1 + 8)},
    {SDL_SCANCODE_F10, Extended(scan::kF1 + 9)},
    {SDL_SCANCODE_F12, Extended(scan::kF12)},
    {SDL_SCANCODE_HOME, Extended(scan::kHome)},
    {SDL_SCANCODE_UP, Extended(scan::kUp)},
    {SDL_SCANCODE_PAGEUP, Extended(scan::kPageUp)},
    {SDL_SCANCODE_LEFT, Extended(scan::kLeft)},
    {SDL_SCANCODE_RIGHT, Extended(scan::kRight)},
    {SDL_SCANCODE_END, Extended(scan::kEnd)},
    {SDL_SCANCODE_DOWN, Extended(scan::kDown)},
    {SDL_SCANCODE_PAGEDOWN, Extended(scan::kPageDown)},
    {SDL_SCANCODE_INSERT, Extended(scan::kInsert)},
    {SDL_SCANCODE_DELETE, Extended(scan::kDelete)},
    {SDL_SCANCODE_KP_0, Keypad('0')},
    {SDL_SCANCODE_KP_1, Keypad('1')},
    {SDL_SCANCODE_KP_2, Keypad('2')},
    {SDL_SCANCODE_KP_3, Keypad('3')},
    {SDL_SCANCODE_KP_4, Keypad('4')},
    {SDL_SCANCODE_KP_5, Keypad('5')},
    {SDL_SCANCODE_KP_6, Keypad('6')},
    {SDL_SCANCODE_KP_7, Keypad('7')},
    {SDL_SCANCODE_KP_8, Keypad('8')},
    {SDL_SCANCODE_KP_9, Keypad('9')},
    {SDL_SCANCODE_KP_PERIOD, Keypad('.')},
};

// Left Alt with a letter or digit key gives the PC's Alt scan code of that key position.
constexpr PositionKey kAltKeysByPosition[] = {
    {SDL_SCANCODE_Q, Extended(16)},  {SDL_SCANCODE_W, Extended(17)},  {SDL_SCANCODE_E, Extended(18)},
    {SDL_SCANCODE_R, Extended(19)},  {SDL_SCANCODE_T, Extended(20)},  {SDL_SCANCODE_Y, Extended(21)},
    {SDL_SCANCODE_U, Extended(22)},  {SDL_SCANCODE_I, Extended(23)},  {SDL_SCANCODE_O, Extended(24)},
    {SDL_SCANCODE_P, Extended(25)},  {SDL_SCANCODE_A, Extended(30)},  {SDL_SCANCODE_S, Extended(31)},
    {SDL_SCANCODE_D, Extended(32)},  {SDL_SCANCODE_F, Extended(33)},  {SDL_SCANCODE_G, Extended(34)},
    {SDL_SCANCODE_H, Extended(35)},  {SDL_SCANCODE_J, Extended(36)},  {SDL_SCANCODE_K, Extended(37)},
    {SDL_SCANCODE_L, Extended(38)},  {SDL_SCANCODE_Z, Extended(44)},  {SDL_SCANCODE_X, Extended(45)},
    {SDL_SCANCODE_C, Extended(46)},  {SDL_SCANCODE_V, Extended(47)},  {SDL_SCANCODE_B, Extended(48)},
    {SDL_SCANCODE_N, Extended(49)},  {SDL_SCANCODE_M, Extended(50)},  {SDL_SCANCODE_1, Extended(120)},
    {SDL_SCANCODE_2, Extended(121)}, {SDL_SCANCODE_3, Extended(122)}, {SDL_SCANCODE_4, Extended(123)},
    {SDL_SCANCODE_5, Extended(124)}, {SDL_SCANCODE_6, Extended(125)}, {SDL_SCANCODE_7, Extended(126)},
    {SDL_SCANCODE_8, Extended(127)}, {SDL_SCANCODE_9, Extended(128)}, {SDL_SCANCODE_0, Extended(129)},
};

constexpr std::uint8_t kShiftTabScanCode = 15;

// Keys that never end the wait on the final screen by themselves.
constexpr SDL_Keycode kModifierKeys[] = {
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL,       SDLK_RCTRL,    SDLK_LALT,         SDLK_RALT,       SDLK_LGUI,
    SDLK_RGUI,   SDLK_MODE,   SDLK_APPLICATION, SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK,
};

bool IsFullScreenKey(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

template <std::size_t N>
const KeyEvent* Find(const PositionKey (&table)[N], SDL_Scancode scancode) {
  for (const PositionKey& entry : table) {
    if (entry.scancode == scancode) return &entry.event;
  }
  return nullptr;
}

template <std::size_t N>
const KeyEvent* Find(const SymbolKey (&table)[N], SDL_Keycode symbol) {
  for (const SymbolKey& entry : table) {
    if (entry.symbol == symbol) return &entry.event;
  }
  return nullptr;
}

bool IsLockToggle(const KeyEvent& event) {
  return event.kind == Kind::kToggleNumLock || event.kind == Kind::kToggleCapsLock;
}

}  // namespace

TranslatedInput KeyTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: return KeyDown(event.key);
    case SDL_TEXTINPUT: return Text(event.text.text);
    default: return {};
  }
}

TranslatedInput KeyTranslator::KeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keysym& keysym = key.keysym;
  // Only the left Alt: on X11, layouts with AltGr report it as the right Alt, and AltGr
  // combinations are characters ("[" is AltGr+8 on a German keyboard).
  const bool alt = (keysym.mod & KMOD_LALT) != 0;
  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
  pressTaken_ = true;

  if (IsFullScreenKey(keysym)) {
    TranslatedInput input;
    input.toggleFullScreen = key.repeat == 0;
    return input;
  }
  if (alt && !ctrl) {
    if (const KeyEvent* event = Find(kAltKeysByPosition, keysym.scancode)) return {{*event}};
  }
  if (ctrl && !alt && keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) {
    return {{Character(static_cast<std::uint8_t>(keysym.sym - SDLK_a + 1))}};
  }
  if (shift && keysym.sym == SDLK_TAB) return {{Extended(kShiftTabScanCode)}};
  if (const KeyEvent* event = Find(kKeysBySymbol, keysym.sym)) {
    // A held lock key switches once: the repeats are not presses.
    if (IsLockToggle(*event) && key.repeat != 0) return {};
    return {{*event}};
  }
  if (const KeyEvent* event = Find(kKeysByPosition, keysym.scancode)) return {{*event}};

  // Everything else arrives, if at all, as the text of this press.
  pressTaken_ = false;
  return {};
}

TranslatedInput KeyTranslator::Text(std::string_view utf8) const {
  if (pressTaken_) return {};
  TranslatedInput input;
  for (const char32_t character : DecodeUtf8(utf8)) {
    if (const auto code = CodePage437Of(character)) input.keys.push_back(Character(*code));
  }
  return input;
}

bool DismissesFinalScreen(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0 || IsFullScreenKey(key.keysym)) return false;
  return std::find(std::begin(kModifierKeys), std::end(kModifierKeys), key.keysym.sym) == std::end(kModifierKeys);
}

}  // namespace crossword::sdl

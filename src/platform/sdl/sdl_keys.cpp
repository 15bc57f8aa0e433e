#include "platform/sdl/sdl_keys.h"

#include <algorithm>

#include "machine/keyboard.h"
#include "machine/utf8.h"

namespace crossword::sdl {
namespace {

using Kind = KeyEvent::Kind;

struct SymbolKey {
  SDL_Keycode symbol;
  KeyEvent event;
};

// Keys taken by what the layout makes of them, so that a key remapped to Esc or to a lock key
// works as one.
constexpr SymbolKey kKeysBySymbol[] = {
    {SDLK_ESCAPE, CharacterEvent(27)},
    {SDLK_RETURN, CharacterEvent(13)},
    {SDLK_KP_ENTER, CharacterEvent(13)},
    {SDLK_BACKSPACE, CharacterEvent(8)},
    {SDLK_TAB, CharacterEvent(9)},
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
    {SDL_SCANCODE_F1, ExtendedEvent(scan::kF1)},
    {SDL_SCANCODE_F2, ExtendedEvent(scan::kF1 + 1)},
    {SDL_SCANCODE_F3, ExtendedEvent(scan::kF1 + 2)},
    {SDL_SCANCODE_F4, ExtendedEvent(scan::kF1 + 3)},
    {SDL_SCANCODE_F5, ExtendedEvent(scan::kF1 + 4)},
    {SDL_SCANCODE_F6, ExtendedEvent(scan::kF1 + 5)},
    {SDL_SCANCODE_F7, ExtendedEvent(scan::kF1 + 6)},
    {SDL_SCANCODE_F8, ExtendedEvent(scan::kF1 + 7)},
    {SDL_SCANCODE_F9, ExtendedEvent(scan::kF1 + 8)},
    {SDL_SCANCODE_F10, ExtendedEvent(scan::kF1 + 9)},
    {SDL_SCANCODE_F12, ExtendedEvent(scan::kF12)},
    {SDL_SCANCODE_HOME, ExtendedEvent(scan::kHome)},
    {SDL_SCANCODE_UP, ExtendedEvent(scan::kUp)},
    {SDL_SCANCODE_PAGEUP, ExtendedEvent(scan::kPageUp)},
    {SDL_SCANCODE_LEFT, ExtendedEvent(scan::kLeft)},
    {SDL_SCANCODE_RIGHT, ExtendedEvent(scan::kRight)},
    {SDL_SCANCODE_END, ExtendedEvent(scan::kEnd)},
    {SDL_SCANCODE_DOWN, ExtendedEvent(scan::kDown)},
    {SDL_SCANCODE_PAGEDOWN, ExtendedEvent(scan::kPageDown)},
    {SDL_SCANCODE_INSERT, ExtendedEvent(scan::kInsert)},
    {SDL_SCANCODE_DELETE, ExtendedEvent(scan::kDelete)},
    {SDL_SCANCODE_KP_0, KeypadEvent('0')},
    {SDL_SCANCODE_KP_1, KeypadEvent('1')},
    {SDL_SCANCODE_KP_2, KeypadEvent('2')},
    {SDL_SCANCODE_KP_3, KeypadEvent('3')},
    {SDL_SCANCODE_KP_4, KeypadEvent('4')},
    {SDL_SCANCODE_KP_5, KeypadEvent('5')},
    {SDL_SCANCODE_KP_6, KeypadEvent('6')},
    {SDL_SCANCODE_KP_7, KeypadEvent('7')},
    {SDL_SCANCODE_KP_8, KeypadEvent('8')},
    {SDL_SCANCODE_KP_9, KeypadEvent('9')},
    {SDL_SCANCODE_KP_PERIOD, KeypadEvent('.')},
};

// Left Alt with a letter or digit key gives the PC's Alt scan code of that key position.
constexpr PositionKey kAltKeysByPosition[] = {
    {SDL_SCANCODE_Q, ExtendedEvent(16)},  {SDL_SCANCODE_W, ExtendedEvent(17)},  {SDL_SCANCODE_E, ExtendedEvent(18)},
    {SDL_SCANCODE_R, ExtendedEvent(19)},  {SDL_SCANCODE_T, ExtendedEvent(20)},  {SDL_SCANCODE_Y, ExtendedEvent(21)},
    {SDL_SCANCODE_U, ExtendedEvent(22)},  {SDL_SCANCODE_I, ExtendedEvent(23)},  {SDL_SCANCODE_O, ExtendedEvent(24)},
    {SDL_SCANCODE_P, ExtendedEvent(25)},  {SDL_SCANCODE_A, ExtendedEvent(30)},  {SDL_SCANCODE_S, ExtendedEvent(31)},
    {SDL_SCANCODE_D, ExtendedEvent(32)},  {SDL_SCANCODE_F, ExtendedEvent(33)},  {SDL_SCANCODE_G, ExtendedEvent(34)},
    {SDL_SCANCODE_H, ExtendedEvent(35)},  {SDL_SCANCODE_J, ExtendedEvent(36)},  {SDL_SCANCODE_K, ExtendedEvent(37)},
    {SDL_SCANCODE_L, ExtendedEvent(38)},  {SDL_SCANCODE_Z, ExtendedEvent(44)},  {SDL_SCANCODE_X, ExtendedEvent(45)},
    {SDL_SCANCODE_C, ExtendedEvent(46)},  {SDL_SCANCODE_V, ExtendedEvent(47)},  {SDL_SCANCODE_B, ExtendedEvent(48)},
    {SDL_SCANCODE_N, ExtendedEvent(49)},  {SDL_SCANCODE_M, ExtendedEvent(50)},  {SDL_SCANCODE_1, ExtendedEvent(120)},
    {SDL_SCANCODE_2, ExtendedEvent(121)}, {SDL_SCANCODE_3, ExtendedEvent(122)}, {SDL_SCANCODE_4, ExtendedEvent(123)},
    {SDL_SCANCODE_5, ExtendedEvent(124)}, {SDL_SCANCODE_6, ExtendedEvent(125)}, {SDL_SCANCODE_7, ExtendedEvent(126)},
    {SDL_SCANCODE_8, ExtendedEvent(127)}, {SDL_SCANCODE_9, ExtendedEvent(128)}, {SDL_SCANCODE_0, ExtendedEvent(129)},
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
    return {{CharacterEvent(static_cast<std::uint8_t>(keysym.sym - SDLK_a + 1))}};
  }
  if (shift && keysym.sym == SDLK_TAB) return {{ExtendedEvent(kShiftTabScanCode)}};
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
    if (const auto code = CodePage437Of(character)) input.keys.push_back(CharacterEvent(*code));
  }
  return input;
}

bool DismissesFinalScreen(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0 || IsFullScreenKey(key.keysym)) return false;
  return std::find(std::begin(kModifierKeys), std::end(kModifierKeys), key.keysym.sym) == std::end(kModifierKeys);
}

}  // namespace crossword::sdl

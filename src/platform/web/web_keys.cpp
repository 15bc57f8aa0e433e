#include "platform/web/web_keys.h"

#include <algorithm>
#include <iterator>

#include "machine/keyboard.h"
#include "machine/utf8.h"

namespace crossword::web {
namespace {

using Kind = KeyEvent::Kind;

struct NamedKey {
  std::string_view name;
  KeyEvent event;
  // Whether the browser's own action for the key is kept: the function keys mean nothing to
  // the game, and F5 or F12 are the browser's.
  bool browserKeepsIt = false;
};

// Keys taken by what the layout makes of them (`key`), so that a key remapped to Esc or to a
// lock key works as one.
constexpr NamedKey kKeysByName[] = {
    {"Escape", CharacterEvent(27)},
    {"Enter", CharacterEvent(13)},
    {"Backspace", CharacterEvent(8)},
    {"Tab", CharacterEvent(9)},
    {"NumLock", {Kind::kToggleNumLock, 0}, true},
    {"CapsLock", {Kind::kToggleCapsLock, 0}, true},
};

// Keys taken by where they are on the keyboard (`code`): the keys without a character code,
// and the numeric keypad, whose meaning follows the game's NumLock bit rather than the
// browser's.
constexpr NamedKey kKeysByPosition[] = {
    {"F1", ExtendedEvent(scan::kF1), true},
    {"F2", ExtendedEvent(scan::kF1 + 1), true},
    {"F3", ExtendedEvent(scan::kF1 + 2), true},
    {"F4", ExtendedEvent(scan::kF1 + 3), true},
    {"F5", ExtendedEvent(scan::kF1 + 4), true},
    {"F6", ExtendedEvent(scan::kF1 + 5), true},
    {"F7", ExtendedEvent(scan::kF1 + 6), true},
    {"F8", ExtendedEvent(scan::kF1 + 7), true},
    {"F9", ExtendedEvent(scan::kF1 + 8), true},
    {"F10", ExtendedEvent(scan::kF1 + 9), true},
    {"F12", ExtendedEvent(scan::kF12), true},
    {"Home", ExtendedEvent(scan::kHome)},
    {"ArrowUp", ExtendedEvent(scan::kUp)},
    {"PageUp", ExtendedEvent(scan::kPageUp)},
    {"ArrowLeft", ExtendedEvent(scan::kLeft)},
    {"ArrowRight", ExtendedEvent(scan::kRight)},
    {"End", ExtendedEvent(scan::kEnd)},
    {"ArrowDown", ExtendedEvent(scan::kDown)},
    {"PageDown", ExtendedEvent(scan::kPageDown)},
    {"Insert", ExtendedEvent(scan::kInsert)},
    {"Delete", ExtendedEvent(scan::kDelete)},
    {"Numpad0", KeypadEvent('0')},
    {"Numpad1", KeypadEvent('1')},
    {"Numpad2", KeypadEvent('2')},
    {"Numpad3", KeypadEvent('3')},
    {"Numpad4", KeypadEvent('4')},
    {"Numpad5", KeypadEvent('5')},
    {"Numpad6", KeypadEvent('6')},
    {"Numpad7", KeypadEvent('7')},
    {"Numpad8", KeypadEvent('8')},
    {"Numpad9", KeypadEvent('9')},
    {"NumpadDecimal", KeypadEvent('.')},
};

constexpr std::uint8_t kShiftTabScanCode = 15;

// Keys that never end the wait on the final screen by themselves.
constexpr std::string_view kModifierKeys[] = {
    "Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Fn", "ContextMenu", "CapsLock", "NumLock", "ScrollLock",
};

template <std::size_t N>
const NamedKey* Find(const NamedKey (&table)[N], std::string_view name) {
  for (const NamedKey& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Alt+Enter, as on the desktop; the browser's F11 is its own full-screen key.
bool IsFullScreenKey(const DomKey& key) { return key.key == "Enter" && key.alt && !key.ctrl && !key.meta; }

bool IsLockToggle(const KeyEvent& event) {
  return event.kind == Kind::kToggleNumLock || event.kind == Kind::kToggleCapsLock;
}

WebInput Taken(KeyEvent event, bool browserKeepsIt = false) {
  WebInput input;
  input.keys.push_back(event);
  input.taken = !browserKeepsIt;
  return input;
}

}  // namespace

WebInput TranslateKeyDown(const DomKey& key) {
  if (IsFullScreenKey(key)) {
    WebInput input;
    input.toggleFullScreen = !key.repeat;
    input.taken = true;
    return input;
  }
  // Ctrl and Alt together are how some systems report AltGr, which types characters ("[" is
  // AltGr+8 on a German keyboard); either alone, or Meta, makes a browser shortcut.
  const bool altGraph = key.ctrl && key.alt && !key.meta;
  if ((key.ctrl || key.alt || key.meta) && !altGraph) return {};

  if (key.shift && key.key == "Tab") return Taken(ExtendedEvent(kShiftTabScanCode));
  if (const NamedKey* named = Find(kKeysByName, key.key)) {
    // A held lock key switches once: the repeats are not presses.
    if (IsLockToggle(named->event) && key.repeat) return {};
    return Taken(named->event, named->browserKeepsIt);
  }
  if (const NamedKey* placed = Find(kKeysByPosition, key.code)) return Taken(placed->event, placed->browserKeepsIt);
  if (const auto character = SingleCodePoint(key.key)) {
    if (const auto code = CodePage437Of(*character)) return Taken(CharacterEvent(*code));
  }
  return {};
}

bool TabMovesFocus(std::optional<Screen> screen) {
  return screen == Screen::kBoard || screen == Screen::kContinueOrRenew || screen == Screen::kSave;
}

std::optional<DomKey> AnyKeyOfTap(std::optional<Screen> screen) {
  if (screen != Screen::kTitle && screen != Screen::kSolution) return std::nullopt;
  return DomKey{" ", "Space"};
}

bool DismissesFinalScreen(const DomKey& key) {
  if (key.repeat || IsFullScreenKey(key) || key.code == "F11") return false;
  return std::find(std::begin(kModifierKeys), std::end(kModifierKeys), key.key) == std::end(kModifierKeys);
}

std::optional<char32_t> SingleCodePoint(std::string_view utf8) {
  const std::vector<char32_t> characters = DecodeUtf8(utf8);
  // A malformed byte is skipped by the decoder; then the string is longer than its character.
  if (characters.size() != 1 || Utf8Length(characters[0]) != utf8.size()) return std::nullopt;
  return characters[0];
}

}  // namespace crossword::web

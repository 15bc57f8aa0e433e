// The one place that knows the browser's key names: turns a `keydown` event, as its `key` and
// `code` strings and modifier flags, into the game's key events. Pure functions of the event,
// so that they can be tested without a browser.
//
// Characters come from `key`, which the player's keyboard layout decides; the keys without a
// character (arrows, Home/End, PgUp/PgDn, Ins/Del, function keys) and the numeric keypad come
// from `code`, the key's place on the keyboard, as on the desktop. Shortcuts with Ctrl, Alt or
// Meta belong to the browser.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/key_queue.h"
#include "model/screen_observer.h"

namespace crossword::web {

struct DomKey {
  std::string_view key;   // KeyboardEvent.key: "a", "Z", "+", "Escape", "ArrowUp", ...
  std::string_view code;  // KeyboardEvent.code: "KeyA", "Numpad8", "F5", ...
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool shift = false;
  bool repeat = false;
};

// What one key press asks for.
struct WebInput {
  std::vector<KeyEvent> keys;
  bool toggleFullScreen = false;
  // The press is the game's: the browser's own action for it (scrolling, focus moves) is
  // prevented.
  bool taken = false;
  friend bool operator==(const WebInput&, const WebInput&) = default;
};

WebInput TranslateKeyDown(const DomKey& key);

// Whether Tab (and Shift+Tab) is left to the browser, to move the focus to the buttons beside
// the picture: on the screens where the game ignores it, the board and its two questions.
bool TabMovesFocus(std::optional<Screen> screen);

// The key that a tap on the picture, or a touch arrow, stands for on `screen` where the game
// waits for any key with a character code: Space, which ends the title page and closes the
// solution view without being typed. None where the keys are answers or moves.
std::optional<DomKey> AnyKeyOfTap(std::optional<Screen> screen);

// Whether a key press ends the wait on the final screen: any key but the modifiers, the lock
// keys and the full-screen keys.
bool DismissesFinalScreen(const DomKey& key);

// The one code point a UTF-8 string holds; none when it holds no or more than one, or is
// malformed.
std::optional<char32_t> SingleCodePoint(std::string_view utf8);

}  // namespace crossword::web

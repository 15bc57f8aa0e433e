// The one place that knows SDL's key names: turns SDL key and text events into the game's key
// events. Pure functions of the events, so that they can be driven without a window.
//
// Characters come from text input, so that the player's own keyboard layout decides where "+",
// "[" or "\" are; the keys without a character (arrows, function keys, the keypad), Esc, Enter,
// Backspace, Tab and Ctrl+letter come from key events. A key press that was delivered from its
// key event has the text SDL sends for it dropped, so every press arrives exactly once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/key_queue.h"

namespace crossword::sdl {

// What one SDL event asks for: game keys, or a change the window makes itself.
struct TranslatedInput {
  std::vector<KeyEvent> keys;
  bool toggleFullScreen = false;
  friend bool operator==(const TranslatedInput&, const TranslatedInput&) = default;
};

class KeyTranslator {
 public:
  // Events other than key presses and text input give nothing.
  TranslatedInput Translate(const SDL_Event& event);

 private:
  TranslatedInput KeyDown(const SDL_KeyboardEvent& key);
  TranslatedInput Text(std::string_view utf8) const;

  // The latest key press was delivered from its key event (or taken by the window).
  bool pressTaken_ = false;
};

// Whether a key press ends the wait on the final screen: any key but the modifiers, the lock
// keys and the full-screen keys.
bool DismissesFinalScreen(const SDL_KeyboardEvent& key);

}  // namespace crossword::sdl

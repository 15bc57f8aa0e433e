// The ways a dialog of the window can be put in front of the player: SDL's message box, drawn
// by SDL itself and read by no screen reader, or a desktop dialog program whose dialog is an
// accessible widget. Each says which keys answer its dialog, for the words spoken with it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/sdl/dialog_text.h"

namespace crossword::sdl {

struct DialogResult {
  bool shown = false;                  // false: the dialog could not be put up at all
  std::optional<std::size_t> pressed;  // the button pressed; none when closed without one
};

class DialogPresenter {
 public:
  virtual ~DialogPresenter() = default;
  // Shows the dialog and waits for the player.
  virtual DialogResult Present(const DialogText& text, SDL_MessageBoxFlags kind) = 0;
  // Which keys answer `text` as this presenter shows it, in sentences, only keys it takes.
  virtual std::string KeyWords(const DialogText& text) const = 0;
  // What it is, for a line on the standard error.
  virtual const char* Name() const = 0;
};

}  // namespace crossword::sdl

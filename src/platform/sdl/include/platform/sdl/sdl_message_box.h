// SDL's own message box over the game's window. On X11 it is a window of a fork of the game
// that takes Enter and Escape for the buttons flagged for them and a click for any button;
// no other key does anything there.
#pragma once

#include <SDL.h>

#include <functional>
#include <utility>

#include "platform/sdl/dialog_presenter.h"

namespace crossword::sdl {

class SdlMessageBox : public DialogPresenter {
 public:
  // Shows a message box and waits for its answer, as SDL_ShowMessageBox does.
  using ShowBox = std::function<int(const SDL_MessageBoxData*, int*)>;

  explicit SdlMessageBox(SDL_Window* parent, ShowBox showBox = SDL_ShowMessageBox)
      : parent_(parent), showBox_(std::move(showBox)) {}

  DialogResult Present(const DialogText& text, SDL_MessageBoxFlags kind) override;
  std::string KeyWords(const DialogText& text) const override;
  const char* Name() const override { return "SDL's message box"; }
  SDL_Window* Parent() const { return parent_; }

 private:
  SDL_Window* parent_;
  ShowBox showBox_;
};

}  // namespace crossword::sdl

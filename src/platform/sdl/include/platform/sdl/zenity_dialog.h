// The window's dialogs through zenity, GNOME's dialog program: a GTK dialog, which desktop
// screen readers read through AT-SPI. Every button is one of zenity's extra buttons (its own OK
// and Cancel are left out), so that the label it prints names the button pressed and Escape,
// which prints nothing, is told apart from every button. The focus starts on the first button;
// Tab and the arrow keys move it, Enter and Space press the button that has it; Alt with a
// button's underlined letter presses that button.
#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/dialog_presenter.h"
#include "platform/sdl/dialog_program.h"

namespace crossword::sdl {

// Where in each button's label its access key is: the first letter that no button before it
// has taken, in either case; npos for a button that has none left.
std::vector<std::size_t> AccessKeys(const std::vector<std::string>& buttons);
// zenity's arguments for `text`; `attachTo` is the X window the dialog stands over (0: none).
std::vector<std::string> ZenityArguments(const DialogText& text, SDL_MessageBoxFlags kind, unsigned long attachTo);
// What came of the dialog, from how zenity ended.
DialogResult ZenityAnswer(const DialogText& text, const ProgramOutcome& outcome);

class ZenityDialog : public DialogPresenter {
 public:
  ZenityDialog(std::string program, unsigned long attachTo) : program_(std::move(program)), attachTo_(attachTo) {}

  DialogResult Present(const DialogText& text, SDL_MessageBoxFlags kind) override;
  std::string KeyWords(const DialogText& text) const override;
  const char* Name() const override { return "zenity"; }

 private:
  std::string program_;
  unsigned long attachTo_;
};

}  // namespace crossword::sdl

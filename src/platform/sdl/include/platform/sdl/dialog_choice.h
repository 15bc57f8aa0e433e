// Which program shows the window's dialogs, chosen when the game starts: zenity where it is
// installed, as its dialogs are read by desktop screen readers; SDL's own message box where it
// is not, or where $CROSSWORD_DIALOGS asks for it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/dialog_presenter.h"

namespace crossword::sdl {

enum class DialogProgram : std::uint8_t { kSdlBox, kZenity };

struct DialogChoice {
  DialogProgram program = DialogProgram::kSdlBox;
  std::string path;     // the program's full path
  std::string warning;  // a line for the standard error when the setting cannot be followed
};

// `setting` is $CROSSWORD_DIALOGS: "zenity" or "sdl"; unset or empty, zenity where it is found.
// `find` gives a program's full path from its name, empty when it is not installed.
DialogChoice ChooseDialogs(const char* setting, const std::function<std::string(const std::string&)>& find);

// The presenter for `choice` over `parent`; none for SDL's box, which the dialogs always have.
std::unique_ptr<DialogPresenter> MakeDialogProgram(const DialogChoice& choice, SDL_Window* parent);

}  // namespace crossword::sdl

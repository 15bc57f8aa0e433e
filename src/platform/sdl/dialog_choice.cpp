#include "platform/sdl/dialog_choice.h"

#include <SDL_syswm.h>

#include <string_view>

#include "platform/sdl/zenity_dialog.h"

namespace crossword::sdl {
namespace {

// The X window of `window`, for a dialog to stand over; 0 elsewhere.
unsigned long X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
#if defined(SDL_VIDEO_DRIVER_X11)
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    return info.info.x11.window;
  }
#endif
  return 0;
}

}  // namespace

DialogChoice ChooseDialogs(const char* setting, const std::function<std::string(const std::string&)>& find) {
  const std::string_view asked = setting != nullptr ? setting : "";
  if (asked == "sdl") return {};
  DialogChoice choice;
  if (!asked.empty() && asked != "zenity") {
    choice.warning = "CROSSWORD_DIALOGS=" + std::string(asked) + " is neither zenity nor sdl; it is left aside";
  }
  choice.path = find("zenity");
  if (!choice.path.empty()) {
    choice.program = DialogProgram::kZenity;
  } else if (asked == "zenity") {
    choice.warning = "CROSSWORD_DIALOGS=zenity, but zenity is not installed: SDL's message box shows the dialogs";
  }
  return choice;
}

std::unique_ptr<DialogPresenter> MakeDialogProgram(const DialogChoice& choice, SDL_Window* parent) {
  if (choice.program == DialogProgram::kZenity) return std::make_unique<ZenityDialog>(choice.path, X11WindowOf(parent));
  return nullptr;
}

}  // namespace crossword::sdl

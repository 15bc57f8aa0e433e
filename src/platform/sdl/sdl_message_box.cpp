#include "platform/sdl/sdl_message_box.h"

#include <string>
#include <vector>

namespace crossword::sdl {

DialogResult SdlMessageBox::Present(const DialogText& text, SDL_MessageBoxFlags kind) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (std::size_t i = 0; i < text.buttons.size(); ++i) {
    Uint32 flags = 0;
    if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (text.escapePressesLast && i + 1 == text.buttons.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back({flags, static_cast<int>(i), text.buttons[i].c_str()});
  }
  const SDL_MessageBoxData data{static_cast<Uint32>(kind) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                parent_,
                                text.title.c_str(),
                                text.message.c_str(),
                                static_cast<int>(buttons.size()),
                                buttons.data(),
                                nullptr};
  int pressed = -1;
  // SDL_GetError says why it could not be shown.
  if (showBox_(&data, &pressed) != 0) return {};
  // Closing the box with its own close button presses no button.
  if (pressed < 0 || static_cast<std::size_t>(pressed) >= text.buttons.size()) return {true, std::nullopt};
  return {true, static_cast<std::size_t>(pressed)};
}

std::string SdlMessageBox::KeyWords(const DialogText& text) const {
  const std::size_t count = text.buttons.size();
  if (count == 0) return {};
  const std::string& first = text.buttons.front();
  const std::string& last = text.buttons.back();
  if (count == 1) return "Enter" + std::string(text.escapePressesLast ? " or Escape" : "") + ": " + first + ".";
  std::string words = "Enter: " + first + ".";
  if (text.escapePressesLast) words += " Escape: " + last + ".";
  // The box has no other keys: the buttons between, and the last without Escape, take a click.
  for (std::size_t i = 1; i < count; ++i) {
    if (i + 1 == count && text.escapePressesLast) break;
    words += " " + text.buttons[i] + " has no key here, only a click.";
  }
  return words;
}

}  // namespace crossword::sdl

// What a dialog of the window says, apart from how it is shown: by SDL's message box or by a
// desktop dialog program, and in words through speech.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace crossword::sdl {

// What a dialog shows; the first button is the one Enter presses, the last the one Esc does
// unless `escapePressesLast` is false. `closedAs` is the button that closing the dialog
// without one counts as (-1: the last), as the dialog's caller reads it.
struct DialogText {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  bool escapePressesLast = true;
  int closedAs = -1;
};

// The button a dialog closed without a button counts as.
inline std::size_t ClosedAnswer(const DialogText& text) {
  return text.closedAs >= 0 ? static_cast<std::size_t>(text.closedAs) : text.buttons.size() - 1;
}

}  // namespace crossword::sdl

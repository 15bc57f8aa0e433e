// The farewell text screen for a terminal: what the program leaves behind stays readable after
// the window has closed, in its colours.
#pragma once

#include <string>

#include "display/display.h"

namespace crossword::sdl {

// Rows 1-24 of the text screen as UTF-8 lines with 24-bit colour escapes, colours reset at the
// end of every line so that nothing bleeds into the terminal's own lines. Row 25 is left out:
// the game leaves it blank and its text position on row 24.
std::string FarewellForTerminal(const Display& display);

}  // namespace crossword::sdl

// The farewell text screen for a terminal: what the program leaves behind stays readable after
// the window has closed, in its colours where the terminal has them.
#pragma once

#include <string>

#include "machine/display.h"

namespace crossword::sdl {

enum class TerminalColours {
  kNone,        // plain text: not a terminal, TERM=dumb or NO_COLOR
  kStandard16,  // the 16 standard colours every colour terminal has
  kTrueColour,  // 24-bit colour, when COLORTERM says the terminal has it
};

struct TerminalStyle {
  TerminalColours colours = TerminalColours::kTrueColour;
  int width = 80;  // lines are cut at this many columns
};

// The style for standard output: whether it is a terminal, its width in columns (0 when
// unknown) and the values of TERM, NO_COLOR and COLORTERM (null when unset).
TerminalStyle ChooseTerminalStyle(bool isTerminal, int columns, const char* term, const char* noColor,
                                  const char* colorTerm);

// Rows 1-24 of the text screen as UTF-8 lines, in the style's colours, colours reset at the end
// of every line so that nothing bleeds into the terminal's own lines. Row 25 is left out: the
// game leaves it blank and its text position on row 24.
std::string FarewellForTerminal(const Display& display, TerminalStyle style = {});

// Prints the farewell on standard output in the style its terminal (or pipe) and the
// environment call for.
void PrintFarewellToStandardOutput(const Display& display);

}  // namespace crossword::sdl

// Letters in the cells, the clue numbers of the grid and the signature beside it.
#pragma once

#include <string>

#include "model/game.h"

namespace crossword {

// Draws glyphLetter in glyphColour into the cell at cursorX, cursorY; an empty glyphLetter
// only places the pen.
void DrawCellLetter(Game& game);
// Turns the cell at cursorX, cursorY back to grey and shows the cursor mark again.
void EraseCellLetter(Game& game);
void DrawClueNumbers(Game& game);
void DrawSignature(Game& game);

// The overlay macro that writes the clue numbers of grid row `row`.
std::string BuildClueNumberOverlay(const Game& game, int row);
// The whole signature macro: turned a quarter clockwise, frame, framed C and text.
std::string BuildSignature();

}  // namespace crossword

// The cursor cell: where its mark is drawn, and the four moves over the letter cells.
#pragma once

#include "model/game.h"

namespace crossword {

void PlaceCursor(Game& game);
void ShowCursorMark(Game& game);
void HideCursorMark(Game& game);
// Each sets the neighbouring letter cell in its direction (skipping black cells, wrapping at
// the ends of the row or column), places the cursor there and shows its mark. The caller
// hides the old mark first.
void MoveCursorUp(Game& game);
void MoveCursorDown(Game& game);
void MoveCursorRight(Game& game);
void MoveCursorLeft(Game& game);

// The cell a move from `cell` reaches, by rows and columns stepped (one of them 0).
int NeighbourCell(int cell, int rowStep, int columnStep);

}  // namespace crossword

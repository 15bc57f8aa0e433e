// The static frame of the board screen: the header bar, the grid, the key help and the clue
// frames, drawn once when play starts.
#pragma once

#include "data/header_art.h"
#include "model/game.h"

namespace crossword {

void DrawHeaderBar(Game& game);
// Leaves the board viewport and board coordinates in force for the rest of play.
void DrawBoardGrid(Game& game);
// Leaves the current colour at 2.
void DrawHelpPanel(Game& game);

// The letter cell (1-125) drawn at screen pixel (x, y) of the board screen; 0 for a black cell
// or a point outside the grid.
int CellAtScreenPixel(int x, int y);

// The title lettering, from the current viewport's coordinates: the X from a point in the
// current colour, each letter from a point in `letterStartColour`.
void DrawTitleLettering(Display& display, const data::TitleLettering& art, int letterStartColour);

// Puts the world rectangle over the current viewport, y downwards: header and board
// coordinates both come from it.
void MapWorldCoordinates(Display& display);

}  // namespace crossword

// The run from the title page to the farewell screen, in the game's order.
#pragma once

#include "lifecycle/progress_file.h"
#include "model/game.h"

namespace crossword {

// Runs the whole game from the title page to the farewell screen; returns the exit status.
int RunGame(Game& game, ProgressFile& progress);
// The set-up after the title page: the tables filled, the board screen composed in its order,
// the cursor and the clue panel at their start. Leaves the board coordinates in force.
void SetUpBoard(Game& game);

}  // namespace crossword

// The solution shown beside the grid until a key is pressed.
#pragma once

#include "model/game.h"

namespace crossword {

void ShowSolution(Game& game);

}  // namespace crossword

// The solution shown beside the grid until a key is pressed.
#pragma once

#include "play/game.h"

namespace crossword {

void ShowSolution(Game& game);

}  // namespace crossword

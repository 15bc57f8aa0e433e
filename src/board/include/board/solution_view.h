// The solution shown beside the grid until a key is pressed.
#pragma once

#include "model/game.h"
#include "model/screen_observer.h"

namespace crossword {

void ShowSolution(Game& game, ScreenObserver* observer);

}  // namespace crossword

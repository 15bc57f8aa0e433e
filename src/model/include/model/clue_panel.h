// The two clue lines under the grid: one Across and one Down clue with their numbers, the
// active direction bright and the other dim.
#pragma once

#include "model/game.h"

namespace crossword {

void ShowCluePanelAcross(Game& game);
void ShowCluePanelDown(Game& game);
void NextClue(Game& game);
void PreviousClue(Game& game);
void ToggleClueDirection(Game& game);

}  // namespace crossword

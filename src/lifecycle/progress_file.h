// The progress file ruzud7.sav: read at start-up and offered to the player, written at quit.
#pragma once

#include "play/game.h"

namespace crossword {

void LoadProgress(Game& game);
void AskContinueOrRenew(Game& game);
void SaveProgress(Game& game);

}  // namespace crossword

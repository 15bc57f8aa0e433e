// The start of a run: the framed title page, one key, NumLock off for play.
#pragma once

#include "model/game.h"

namespace crossword {

void ShowTitlePage(Game& game);
void LeaveTitlePage(Game& game);

}  // namespace crossword

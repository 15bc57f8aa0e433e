// The start of a run: the framed title page, one key, NumLock off for play.
#pragma once

#include "model/game.h"
#include "model/screen_observer.h"

namespace crossword {

// Who is told that the page is up may be none.
void ShowTitlePage(Game& game, ScreenObserver* observer);
void LeaveTitlePage(Game& game);

}  // namespace crossword

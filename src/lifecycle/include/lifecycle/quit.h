// The end of a run: the Save prompt, NumLock back as it was, the farewell text screen.
#pragma once

#include "lifecycle/progress_file.h"
#include "model/game.h"

namespace crossword {

// Runs the whole quit sequence; returns the exit status.
int QuitGame(Game& game, ProgressFile& progress);
// True when the host asked to end the run where nothing is left unsaved.
bool EndRequested(Game& game);
// The end steps without the Save prompt: lock keys, farewell screen; returns the exit status.
int EndGame(Game& game, ProgressFile& progress);

}  // namespace crossword

// One game per progress file: a start takes the file's lock for its whole run, or, when a game
// already runs on the file, hands over to it (its window brought to the front) and plays nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/posix/progress_lock.h"

namespace crossword::sdl {

enum class StartTurn {
  kPlay,           // this run plays: it holds the lock
  kPlayUnguarded,  // this run plays, though no lock can be had: a second start is not kept out
  kHandedOver,     // another game runs on the file; its window was raised, or the player was told
};

// How a start that handed over tells the player: `raised` says whether the running game's
// window was brought to the front, or could not be and the player must be told where it is.
using TellHandedOver = std::function<void(bool raised)>;

// Takes the lock of `progressPath` into `lock`. While another run holds it, waits (at most a
// few seconds) for that game's window, raises it, calls `tell` and returns kHandedOver. A lock
// that cannot be had is told on standard error, with the reason in `why`, and the run plays.
StartTurn TakeTurn(const std::string& progressPath, ProgressLock& lock, const TellHandedOver& tell, std::string& why);

// Runs `show`, which shows a dialog about the game running on `progressPath`, and ends that
// dialog once no game runs on the file any more: the dialog points at nothing then.
void WhileGameRuns(const std::string& progressPath, const std::function<void()>& show);

}  // namespace crossword::sdl

// One game per progress file: a start takes the file's lock for its whole run, or, when a game
// already runs on the file, hands over to it (its window brought to the front) and plays nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/posix/progress_lock.h"

namespace crossword::sdl {

enum class StartTurn {
  kPlay,        // this run plays: it holds the lock, or no lock can be had here
  kHandedOver,  // another game runs on the file; its window was raised, or the player was told
};

// Takes the lock of `progressPath` into `lock`. While another run holds it, waits (at most a
// few seconds) for that game's window, raises it and returns kHandedOver; where the window
// cannot be raised, `tellAlreadyOpen` tells the player first. A lock that cannot be had is
// told on standard error, and the run plays.
StartTurn TakeTurn(const std::string& progressPath, ProgressLock& lock, const std::function<void()>& tellAlreadyOpen);

}  // namespace crossword::sdl

// The rules the board state keeps throughout a run, as one check that tests can call between
// any two keys.
#pragma once

#include <string>

#include "model/game.h"

namespace crossword {

// Empty when every rule holds; otherwise the first rule broken.
std::string CheckBoardInvariants(const Game& game);

}  // namespace crossword

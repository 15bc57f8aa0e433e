// The main loop: poll a key, upper-case it, run the first entry of the key table that
// matches; and the two actions that change the entered letters.
#pragma once

#include <string>

#include "model/game.h"

namespace crossword {

void RunMainLoop(Game& game);
// Runs the key table for one key string, already upper-cased.
void DispatchKey(Game& game, const std::string& key);
std::string UpperCaseKey(std::string key);

void EnterLetter(Game& game, char letter);
void EraseLetter(Game& game);

}  // namespace crossword

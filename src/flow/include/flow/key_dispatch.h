// The main loop: poll a key, upper-case it, run the first entry of the key table that
// matches; and the two actions that change the entered letters.
#pragma once

#include <string>

#include "lifecycle/unsaved_letters.h"
#include "model/game.h"
#include "model/screen_observer.h"

namespace crossword {

// While letters are unsaved, each wait for a key ends in time for `unsaved` to bring its copy up
// to date; `observer` (or none) is told of the board and of each key.
void RunMainLoop(Game& game, UnsavedLetters& unsaved, ScreenObserver* observer);
// Runs the key table for one key string, already upper-cased.
void DispatchKey(Game& game, const std::string& key, ScreenObserver* observer);
std::string UpperCaseKey(std::string key);

void EnterLetter(Game& game, char letter);
void EraseLetter(Game& game);

}  // namespace crossword

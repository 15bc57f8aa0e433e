// The letters typed since the last save, and the recovery copy that keeps them beside the
// progress file when a run ends without the player's answer (a logout, a power cut, a closed
// tab). The copy has the progress file's own format; the progress file itself is still written
// only when the player answers Y. Only a host that sets Game::keepsUnsavedLetters keeps one.
#pragma once

#include <chrono>
#include <string>

#include "model/game.h"

namespace crossword {

inline constexpr const char* kRecoverySuffix = ".unsaved";

// The progress file's name with ".unsaved" added.
std::string RecoveryPath(const Game& game);

// Whether the board's letters differ from those play began with or last saved.
bool HasUnsavedLetters(const Game& game);
// Whether there are unsaved letters that the copy does not hold yet, with the cursor where it
// is now.
bool RecoveryCopyDue(const Game& game);

// Brings the copy up to date now: writes it when due, removes a copy this run wrote once nothing
// is unsaved any more. A failure is told once on errorLog. Safe to call while the game waits
// for a key.
void KeepUnsavedLetters(Game& game);
// Removes the copy: the letters were saved, or the player chose to lose them.
void DropUnsavedLetters(Game& game);

// How long the main loop may wait for the next key: until the copy is due, recoveryDelay after
// the board last changed (writing it when that time has come), or without end.
std::chrono::milliseconds UnsavedLettersWait(Game& game);

// Before the title page: a copy left by an earlier run is offered to the player. Discard
// removes it; Restore hands its board to LoadProgress and keeps the copy until the letters are
// saved or the player chooses to lose them; no answer leaves it. A damaged copy is removed with
// a word.
void OfferUnsavedLetters(Game& game);

}  // namespace crossword

// The letters typed since the last save, and the recovery copy that keeps them beside the
// progress file when a run ends without the player's answer (a logout, a power cut, a closed
// tab). The copy has the progress file's own format; the progress file itself is still written
// only when the player answers Y. Only a host whose settings ask for it keeps one.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "lifecycle/progress_questions.h"
#include "lifecycle/surroundings.h"
#include "machine/clock.h"
#include "model/board_state.h"
#include "model/game.h"

namespace crossword {

inline constexpr const char* kRecoverySuffix = ".unsaved";
// What the name of a damaged copy moved aside says: "ruzud7.sav.unsaved-damaged-…".
inline constexpr const char* kDamagedAside = "damaged";

struct ProgressLines;

class UnsavedLetters {
 public:
  // The host's surroundings and clock outlive this.
  UnsavedLetters(const Surroundings& around, Clock& clock) : around_(around), clock_(clock) {}

  // The progress file's name with ".unsaved" added.
  std::string RecoveryPath() const;

  // Whether the board's letters differ from those play began with or last saved.
  bool HasUnsavedLetters(const Game& game) const;
  // Whether the copy this run wrote holds the board's letters as they are now.
  bool LettersKept(const Game& game) const;
  // Whether there are unsaved letters that the copy does not hold yet, with the cursor where it
  // is now.
  bool RecoveryCopyDue(const Game& game) const;

  // Brings the copy up to date now: writes it when due, removes a copy this run wrote once
  // nothing is unsaved any more. A failure is told once. Safe to call while the game waits for
  // a key.
  void KeepUnsavedLetters(Game& game);
  // Removes the copy: the letters were saved, or the player chose to lose them.
  void DropUnsavedLetters(Game& game);

  // How long the main loop may wait for the next key: until the copy is due, recoveryDelay
  // after the board last changed on the clock (writing it when that time has come), or
  // without end.
  std::chrono::milliseconds UnsavedLettersWait(Game& game);

  // Before the title page: a copy left by an earlier run is offered to the player. Discard
  // removes it; Restore keeps its board for LoadProgress and keeps the copy until the letters
  // are saved or the player chooses to lose them; no answer leaves it. A damaged copy is never
  // removed unasked: it is moved aside, and offered the same way when its letters can still be
  // read as a damaged progress file's are.
  void OfferUnsavedLetters(Game& game);

  // The progress file's side. The letters play begins with, or that a save has just written.
  void LettersSaved(const decltype(BoardState::letters)& letters) { savedLetters_ = letters; }
  // A copy the player chose to restore, handed over once to the board that takes it.
  std::optional<SavedBoard> TakeRestoredBoard();

 private:
  int RemoveCopy(Game& game);
  void Offer(Game& game, const SavedBoard& board, UnsavedLettersAnswer answer, const std::string& copy);
  void OfferDamaged(Game& game, const ProgressLines& read, bool opened);
  bool CopyStillThere(Game& game) const;

  const Surroundings& around_;
  Clock& clock_;
  // The letters as play began or as last saved.
  decltype(BoardState::letters) savedLetters_{};
  // What the copy on the disk holds, when this run wrote it.
  std::optional<SavedBoard> keptBoard_;
  // A copy the player chose to restore, until the board takes it.
  std::optional<SavedBoard> restoredBoard_;
  // The board as last seen by the recovery timer, and when it last changed.
  SavedBoard seenBoard_;
  Clock::TimePoint boardChangedAt_{};
  bool keepFailureTold_ = false;
};

}  // namespace crossword

#include "lifecycle/unsaved_letters.h"

#include "lifecycle/progress_file.h"
#include "lifecycle/progress_questions.h"
#include "machine/file_service.h"
#include "machine/host.h"
#include "model/screen_observer.h"

namespace crossword {
namespace {

SavedBoard BoardNow(const Game& game) { return {game.board.letters, game.board.cursorCell}; }

}  // namespace

// Returns the failure, 0 when the copy is gone.
int UnsavedLetters::RemoveCopy(Game& game) {
  const std::string path = RecoveryPath();
  int error = game.files.Remove(path);
  if (error == file_error::kFileNotFound) error = file_error::kNone;
  if (error != file_error::kNone) {
    Tell(around_, "could not remove " + path + ": " +
                      FailureInWords(error, game.files.KindAt(path), game.files.SystemReason(error)));
  }
  keptBoard_.reset();
  return error;
}

// Whether the copy on the disk still holds what this run last wrote: another program may have
// removed or replaced it meanwhile.
bool UnsavedLetters::CopyStillThere(Game& game) const {
  InputFile file;
  if (game.files.OpenForReading(RecoveryPath(), file) != file_error::kNone) return false;
  const ProgressLines read = ReadProgressLines(file);
  return read.exact && read.board == *keptBoard_;
}

std::string UnsavedLetters::RecoveryPath() const { return around_.settings.progressPath + kRecoverySuffix; }

bool UnsavedLetters::HasUnsavedLetters(const Game& game) const { return game.board.letters != savedLetters_; }

bool UnsavedLetters::LettersKept(const Game& game) const {
  return around_.settings.keepsUnsavedLetters && keptBoard_ && keptBoard_->letters == game.board.letters;
}

bool UnsavedLetters::RecoveryCopyDue(const Game& game) const {
  return around_.settings.keepsUnsavedLetters && HasUnsavedLetters(game) && keptBoard_ != BoardNow(game);
}

std::optional<SavedBoard> UnsavedLetters::TakeRestoredBoard() {
  std::optional<SavedBoard> restored = restoredBoard_;
  restoredBoard_.reset();
  return restored;
}

void UnsavedLetters::KeepUnsavedLetters(Game& game) {
  // A restored copy stays on the disk as it is until the board has taken it.
  if (!around_.settings.keepsUnsavedLetters || restoredBoard_) return;
  if (!HasUnsavedLetters(game)) {
    if (keptBoard_) RemoveCopy(game);
    return;
  }
  // The copy is never trusted to be as it was written: one gone or changed is written again.
  if (keptBoard_ && !CopyStillThere(game)) keptBoard_.reset();
  if (!RecoveryCopyDue(game)) return;
  const SavedBoard board = BoardNow(game);
  const std::string path = RecoveryPath();
  const int failure = WriteProgressFile(game, path, board);
  if (failure == file_error::kNone) {
    keptBoard_ = board;
  } else if (!keepFailureTold_) {
    Tell(around_, "could not keep the unsaved letters in " + path + ": " +
                      FailureInWords(failure, game.files.KindAt(path), game.files.SystemReason(failure)));
    keepFailureTold_ = true;
    if (around_.questions != nullptr) around_.questions->UnsavedLettersNotKept(path, failure);
  }
}

void UnsavedLetters::DropUnsavedLetters(Game& game) {
  if (around_.settings.keepsUnsavedLetters) RemoveCopy(game);
}

std::chrono::milliseconds UnsavedLetters::UnsavedLettersWait(Game& game) {
  if (!around_.settings.keepsUnsavedLetters) return kWaitForever;
  const auto now = clock_.Now();
  const SavedBoard board = BoardNow(game);
  if (board != seenBoard_) {
    seenBoard_ = board;
    boardChangedAt_ = now;
  }
  if (!RecoveryCopyDue(game)) {
    // Letters erased back to the saved ones leave nothing to keep.
    if (!HasUnsavedLetters(game) && keptBoard_) RemoveCopy(game);
    return kWaitForever;
  }
  const auto waited = now - boardChangedAt_;
  if (waited >= around_.settings.recoveryDelay) {
    KeepUnsavedLetters(game);
    return kWaitForever;
  }
  return std::chrono::ceil<std::chrono::milliseconds>(around_.settings.recoveryDelay - waited);
}

// Carries out the player's answer about the copy at `copy` (the copy itself, or where a damaged
// one was moved).
void UnsavedLetters::Offer(Game& game, const SavedBoard& board, UnsavedLettersAnswer answer, const std::string& copy) {
  const bool inPlace = copy == RecoveryPath();
  switch (answer) {
    case UnsavedLettersAnswer::kRestore:
      // The copy already holds the restored board: it stays until a save or an N, so that a
      // run that ends before then still leaves it. One moved aside stays where it is, and the
      // letters are kept anew at the next change.
      restoredBoard_ = board;
      if (inPlace) keptBoard_ = board;
      break;
    case UnsavedLettersAnswer::kDiscard:
      if (inPlace) {
        RemoveCopy(game);
      } else if (const int error = game.files.Remove(copy); error != file_error::kNone) {
        Tell(around_, "could not remove " + copy + ": " +
                          FailureInWords(error, game.files.KindAt(copy), game.files.SystemReason(error)));
      }
      TellHappened(around_.observer, GameEvent::kDiscarded);
      break;
    case UnsavedLettersAnswer::kLeave: break;
  }
}

// A copy that is not exactly as a save writes it is moved aside, never removed unasked; its
// letters are offered when they can be read as a damaged progress file's are.
void UnsavedLetters::OfferDamaged(Game& game, const ProgressLines& read, bool opened) {
  const std::string path = RecoveryPath();
  std::string aside;
  if (const int moved = game.files.MoveAside(path, kDamagedAside, aside); moved != file_error::kNone) {
    Tell(around_, "the unsaved letters kept in " + path + " are damaged and could not be moved aside: " +
                      FailureInWords(moved, game.files.KindAt(path), game.files.SystemReason(moved)));
    if (around_.questions != nullptr) around_.questions->UnsavedLettersDamagedKept(path, moved);
    return;
  }
  Tell(around_, "the unsaved letters kept in " + path + " are damaged; the file is kept as " + aside);
  if (opened && IsSavedGame(read)) {
    const UnsavedLettersAnswer answer = around_.questions != nullptr
                                            ? around_.questions->DamagedUnsavedLettersFound(path, aside)
                                            : UnsavedLettersAnswer::kLeave;
    Offer(game, read.board, answer, aside);
    return;
  }
  if (around_.questions != nullptr) around_.questions->UnsavedLettersDamaged(path, aside);
}

void UnsavedLetters::OfferUnsavedLetters(Game& game) {
  if (!around_.settings.keepsUnsavedLetters) return;
  const std::string path = RecoveryPath();
  InputFile file;
  const int opened = game.files.OpenForReading(path, file);
  if (opened == file_error::kFileNotFound || opened == file_error::kPathNotFound) return;
  const ProgressLines read = opened == file_error::kNone ? ReadProgressLines(file) : ProgressLines{};
  if (opened != file_error::kNone || !read.exact) return OfferDamaged(game, read, opened == file_error::kNone);
  const UnsavedLettersAnswer answer =
      around_.questions != nullptr ? around_.questions->UnsavedLettersFound(path) : UnsavedLettersAnswer::kDiscard;
  Offer(game, read.board, answer, path);
}

}  // namespace crossword

#include "lifecycle/unsaved_letters.h"

#include "machine/file_service.h"
#include "machine/host.h"
#include "lifecycle/progress_file.h"
#include "lifecycle/progress_questions.h"

namespace crossword {
namespace {

SavedBoard BoardNow(const Game& game) { return {game.board.letters, game.board.cursorCell}; }

void Tell(Game& game, const std::string& what) {
  if (game.errorLog != nullptr) *game.errorLog << "crossword: " << what << '\n';
}

// Returns the failure, 0 when the copy is gone.
int RemoveCopy(Game& game) {
  const std::string path = RecoveryPath(game);
  int error = game.files.Remove(path);
  if (error == file_error::kFileNotFound) error = file_error::kNone;
  if (error != file_error::kNone) {
    Tell(game, "could not remove " + path + ": " + std::string(FailureReason(error, game.files.KindAt(path))));
  }
  game.keptBoard.reset();
  return error;
}

// Whether the copy on the disk still holds what this run last wrote: another program may have
// removed or replaced it meanwhile.
bool CopyStillThere(Game& game) {
  InputFile file;
  if (game.files.OpenForReading(RecoveryPath(game), file) != file_error::kNone) return false;
  const ProgressLines read = ReadProgressLines(file);
  return read.exact && read.board == *game.keptBoard;
}

}  // namespace

std::string RecoveryPath(const Game& game) { return game.progressPath + kRecoverySuffix; }

bool HasUnsavedLetters(const Game& game) { return game.board.letters != game.savedLetters; }

bool RecoveryCopyDue(const Game& game) {
  return game.keepsUnsavedLetters && HasUnsavedLetters(game) && game.keptBoard != BoardNow(game);
}

void KeepUnsavedLetters(Game& game) {
  // A restored copy stays on the disk as it is until the board has taken it.
  if (!game.keepsUnsavedLetters || game.restoredBoard) return;
  if (!HasUnsavedLetters(game)) {
    if (game.keptBoard) RemoveCopy(game);
    return;
  }
  // The copy is never trusted to be as it was written: one gone or changed is written again.
  if (game.keptBoard && !CopyStillThere(game)) game.keptBoard.reset();
  if (!RecoveryCopyDue(game)) return;
  const SavedBoard board = BoardNow(game);
  const std::string path = RecoveryPath(game);
  const int failure = WriteProgressFile(game, path, board);
  if (failure == file_error::kNone) {
    game.keptBoard = board;
  } else if (!game.keepFailureTold) {
    Tell(game, "could not keep the unsaved letters in " + path + ": " +
                   std::string(FailureReason(failure, game.files.KindAt(path))) + " (error " + std::to_string(failure) +
                   ")");
    game.keepFailureTold = true;
    if (game.questions != nullptr) game.questions->UnsavedLettersNotKept(path, failure);
  }
}

void DropUnsavedLetters(Game& game) {
  if (game.keepsUnsavedLetters) RemoveCopy(game);
}

std::chrono::milliseconds UnsavedLettersWait(Game& game) {
  if (!game.keepsUnsavedLetters) return kWaitForever;
  const auto now = std::chrono::steady_clock::now();
  const SavedBoard board = BoardNow(game);
  if (board != game.seenBoard) {
    game.seenBoard = board;
    game.boardChangedAt = now;
  }
  if (!RecoveryCopyDue(game)) {
    // Letters erased back to the saved ones leave nothing to keep.
    if (!HasUnsavedLetters(game) && game.keptBoard) RemoveCopy(game);
    return kWaitForever;
  }
  const auto waited = now - game.boardChangedAt;
  if (waited >= game.recoveryDelay) {
    KeepUnsavedLetters(game);
    return kWaitForever;
  }
  return std::chrono::ceil<std::chrono::milliseconds>(game.recoveryDelay - waited);
}

void OfferUnsavedLetters(Game& game) {
  if (!game.keepsUnsavedLetters) return;
  const std::string path = RecoveryPath(game);
  InputFile file;
  const int opened = game.files.OpenForReading(path, file);
  if (opened == file_error::kFileNotFound || opened == file_error::kPathNotFound) return;
  const ProgressLines read = opened == file_error::kNone ? ReadProgressLines(file) : ProgressLines{};
  if (opened != file_error::kNone || !read.exact) {
    // The player is told only what was done: a copy that cannot be removed is still there.
    const int removal = RemoveCopy(game);
    if (removal == file_error::kNone) {
      Tell(game, "the unsaved letters kept in " + path + " are damaged and were removed");
      if (game.questions != nullptr) game.questions->UnsavedLettersDamaged(path);
    } else {
      Tell(game, "the unsaved letters kept in " + path + " are damaged and could not be removed");
      if (game.questions != nullptr) game.questions->UnsavedLettersDamagedKept(path, removal);
    }
    return;
  }
  const UnsavedLettersAnswer answer =
      game.questions != nullptr ? game.questions->UnsavedLettersFound(path) : UnsavedLettersAnswer::kDiscard;
  switch (answer) {
    case UnsavedLettersAnswer::kRestore:
      // The copy already holds the restored board: it stays until a save or an N, so that a
      // run that ends before then still leaves it.
      game.restoredBoard = read.board;
      game.keptBoard = read.board;
      break;
    case UnsavedLettersAnswer::kDiscard: RemoveCopy(game); break;
    case UnsavedLettersAnswer::kLeave: break;
  }
}

}  // namespace crossword

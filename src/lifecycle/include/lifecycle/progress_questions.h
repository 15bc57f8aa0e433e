// What the game asks the host when the progress file lets it down: a save that failed, a saved
// game that is there but cannot be read. A window answers with a dialog of its own; without a
// host that asks the player, a failed save is given up and an unreadable file is kept.
#pragma once

#include <string>
#include <string_view>

#include "machine/file_system.h"

namespace crossword {

enum class SaveFailureAnswer { kTryAgain, kQuitWithoutSaving };
// kLeave is no answer (the run is ending while it is asked): the copy stays for the next start.
enum class UnsavedLettersAnswer { kRestore, kDiscard, kLeave };

class ProgressQuestions {
 public:
  virtual ~ProgressQuestions() = default;

  // The save to `path` failed with the failure number `failure`.
  virtual SaveFailureAnswer SaveFailed(const std::string& path, int failure) = 0;
  // At start-up: `path` exists but could not be read.
  virtual void ProgressUnreadable(const std::string& path, int failure) = 0;
  // At quit with "Y", when `path` could not be read at start-up: true replaces it.
  virtual bool ReplaceUnreadable(const std::string& path) = 0;
  // At start-up, for a host that keeps unsaved letters: the recovery copy `path` holds letters
  // typed after the last save of a run that ended without asking. A host that sets
  // RunSettings::keepsUnsavedLetters answers this itself; without an answer nothing is restored.
  virtual UnsavedLettersAnswer UnsavedLettersFound(const std::string& /*path*/) {
    return UnsavedLettersAnswer::kDiscard;
  }
  // At start-up: the recovery copy `path` was damaged, yet its letters could be read as a
  // damaged progress file's are; it has been moved aside to `aside`, and Discard removes that.
  virtual UnsavedLettersAnswer DamagedUnsavedLettersFound(const std::string& /*path*/, const std::string& aside) {
    return UnsavedLettersFound(aside);
  }
  // At start-up: the recovery copy `path` was damaged, with no letters to read, and has been
  // moved aside to `aside`.
  virtual void UnsavedLettersDamaged(const std::string& /*path*/, const std::string& /*aside*/) {}
  // At start-up: the recovery copy `path` is damaged and could not be moved aside (`failure`).
  virtual void UnsavedLettersDamagedKept(const std::string& /*path*/, int /*failure*/) {}
  // The first time in a run that the recovery copy `path` could not be written (`failure`):
  // the letters typed since the last save are not kept against an unasked end.
  virtual void UnsavedLettersNotKept(const std::string& /*path*/, int /*failure*/) {}
};

// A failure number in plain words, such as "the disk is full"; a failure of something in the
// way says what it is, when the file system could tell.
std::string_view FailureReason(int failure, FileKind inTheWay = FileKind::kUnknown);
// A failure for the standard error: its reason in plain words, and the system's own words and
// number in brackets where the file system gave them.
std::string FailureInWords(int failure, FileKind inTheWay, const std::string& systemReason);

// Whether an open that failed so means that the file is there but cannot be read, rather than
// that there is no saved game.
bool MeansUnreadable(int failure);

}  // namespace crossword

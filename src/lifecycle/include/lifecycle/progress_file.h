// The progress file ruzud7.sav: read at start-up and offered to the player, written at quit.
#pragma once

#include <string>

#include "lifecycle/surroundings.h"
#include "lifecycle/unsaved_letters.h"
#include "machine/file_service.h"
#include "model/game.h"

namespace crossword {

// The progress file as one run keeps it, beside the game's state: where it is and whom it tells
// (the host's), the recovery copy the letters move through, and what the start found there.
struct ProgressFile {
  const std::string& Path() const { return around.settings.progressPath; }

  const Surroundings& around;
  UnsavedLetters& unsaved;
  // The failure number of a progress file that was there at start-up but could not be read.
  int unreadable = 0;
};

// The two lines of a progress file as the loader takes them.
struct ProgressLines {
  SavedBoard board;
  // The failure of the letters line (an empty file has none) and of the cursor line.
  int lineFailure = 0;
  int cursorFailure = 0;
  // Whether any cell makes the file a saved game to offer.
  bool counts = false;
  // Whether the file is exactly as a save writes it: 125 capitals or empty marks, a cell
  // number from 1 to 125.
  bool exact = false;
};
ProgressLines ReadProgressLines(InputFile& file);
// Whether the lines are a saved game that the loader offers to continue: the letters line was
// read and a cell of it counts. The page's Import takes a file by this same rule.
bool IsSavedGame(const ProgressLines& lines);
// Writes `board` to `path` in the progress file's format, through the safe replace; returns
// the first failure, 0 when the file is saved. Failures are recorded in lastError.
int WriteProgressFile(Game& game, const std::string& path, const SavedBoard& board);
// The same through `files` alone, for a host that writes a progress file outside a run; each
// failure is recorded in `lastError`.
int WriteProgressFile(FileService& files, const std::string& path, const SavedBoard& board, int& lastError);

// Reads the progress file at start-up and offers it (Continue/Renew); with a restored recovery
// copy, puts that on the board instead, as a Continue would. Play begins with the board's
// letters as the saved ones.
void LoadProgress(Game& game, ProgressFile& progress);
void AskContinueOrRenew(Game& game, ProgressFile& progress);
// Writes the progress file (the player answered Y); the board's letters are the saved ones once
// it is written.
void SaveProgress(Game& game, ProgressFile& progress);

}  // namespace crossword

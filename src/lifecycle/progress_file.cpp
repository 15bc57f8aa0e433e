#include "lifecycle/progress_file.h"

#include <string>

#include "board/cell_glyphs.h"
#include "board/notice_panel.h"
#include "data/lifecycle_texts.h"
#include "lifecycle/progress_questions.h"
#include "lifecycle/progress_watch.h"
#include "lifecycle/prompt.h"
#include "model/cursor.h"
#include "model/screen_observer.h"

namespace crossword {
namespace {

constexpr char kEmptyByte = '\xFF';  // an empty cell in the progress line

// What a byte of the progress line puts into its cell. Lower-case letters stand for their
// capitals; any byte but a letter or the empty mark is an empty cell that counts for nothing.
struct LoadedCell {
  char letter;
  bool counts;  // whether it makes the file a saved game to offer
};

LoadedCell ReadCell(const std::string& line, int cell) {
  if (cell > static_cast<int>(line.size())) return {kEmptyCell, true};  // past a short line
  const char c = line[static_cast<std::size_t>(cell - 1)];
  if (c >= 'A' && c <= 'Z') return {c, true};
  if (c >= 'a' && c <= 'z') return {static_cast<char>(c - 'a' + 'A'), true};
  return {kEmptyCell, false};
}

bool IsCell(int cell) { return cell >= 1 && cell <= kCellCount; }

std::string Because(Game& game, const ProgressFile& progress, int failure) {
  return FailureInWords(failure, game.files.KindAt(progress.Path()), game.files.SystemReason(failure));
}

void Record(Game& game, int error) {
  if (error != file_error::kNone) game.lastError = error;
}

// The file that was at the progress file's place at start-up cannot be read: it is no saved
// game to offer, yet it is not thrown away; the player is told, and asked before a save
// replaces it.
void NoteUnreadable(Game& game, ProgressFile& progress, int failure) {
  progress.unreadable = failure;
  Tell(progress.around, "cannot read " + progress.Path() + ": " + Because(game, progress, failure));
  if (progress.around.questions != nullptr) progress.around.questions->ProgressUnreadable(progress.Path(), failure);
}

void DrawLetterOfCell(Game& game, int cell) {
  game.board.cursorCell = static_cast<std::int16_t>(cell);
  PlaceCursor(game);
  game.glyphColour = kBlue;
  const char letter = game.board.Letter(cell);
  game.glyphLetter = letter == kEmptyCell ? std::string() : std::string(1, letter);
  DrawCellLetter(game);
}

void Renew(Game& game) {
  BoardState& b = game.board;
  Display& d = game.display;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    b.Letter(cell) = kEmptyCell;
    b.cursorCell = static_cast<std::int16_t>(cell);
    PlaceCursor(game);
    const Point seed = At(b.cursorX, static_cast<float>(b.cursorY - 2));
    d.Plot(seed, kLightGrey);
    d.FloodFill(seed, kLightGrey, kBlack);
  }
  b.cursorCell = b.savedCell;
  PlaceCursor(game);
  HideCursorMark(game);
  b.resumed = 0;
}

// Puts the letters and the cursor of a restored recovery copy on the board, as a Continue of
// that file leaves them. The progress file is still read: its letters are what a save would
// replace, so they are the saved ones.
void RestoreUnsavedLetters(Game& game, ProgressFile& progress, const SavedBoard& restored) {
  BoardState& b = game.board;
  InputFile file;
  const int opened = game.files.OpenForReading(progress.Path(), file);
  decltype(BoardState::letters) none;
  none.fill(kEmptyCell);
  progress.unsaved.LettersSaved(none);
  if (opened != file_error::kNone) {
    Record(game, opened);
    if (MeansUnreadable(opened)) NoteUnreadable(game, progress, opened);
  } else {
    const ProgressLines onDisk = ReadProgressLines(file);
    if (onDisk.lineFailure == file_error::kNone) progress.unsaved.LettersSaved(onDisk.board.letters);
  }
  for (int cell = 1; cell <= kCellCount; ++cell) {
    b.Letter(cell) = restored.letters[static_cast<std::size_t>(cell - 1)];
    DrawLetterOfCell(game, cell);
  }
  b.savedCell = restored.cursorCell;
  b.hadLetters = 1;
  b.resumed = 1;
  b.cursorCell = b.savedCell;
  PlaceCursor(game);
  ShowCursorMark(game);
}

void ReadAndOfferProgress(Game& game, ProgressFile& progress) {
  BoardState& b = game.board;
  // From here on every failure is caught: its number goes to lastError and the run goes on.
  InputFile file;
  const int opened = game.files.OpenForReading(progress.Path(), file);
  if (opened != file_error::kNone) {
    Record(game, opened);
    if (MeansUnreadable(opened)) NoteUnreadable(game, progress, opened);
    return;
  }
  const ProgressLines read = ReadProgressLines(file);
  // An empty file holds no saved game either.
  if (read.lineFailure != file_error::kNone) return Record(game, read.lineFailure);
  Record(game, read.cursorFailure);
  b.savedCell = read.board.cursorCell;
  b.resumed = 1;

  for (int cell = 1; cell <= kCellCount; ++cell) {
    b.Letter(cell) = read.board.letters[static_cast<std::size_t>(cell - 1)];
    DrawLetterOfCell(game, cell);
  }
  if (IsSavedGame(read)) b.hadLetters = 1;
  // While the player is asked, the letters on the board are the file's: none is unsaved.
  progress.unsaved.LettersSaved(b.letters);

  if (b.hadLetters == 1) {
    b.resumed = 1;
    b.cursorCell = b.savedCell;
    PlaceCursor(game);
    ShowCursorMark(game);
    AskContinueOrRenew(game, progress);
    if (game.endRequested == 0) DrawNoticePanel(game);
  } else {
    b.resumed = 0;
  }
}

}  // namespace

ProgressLines ReadProgressLines(InputFile& file) {
  ProgressLines read;
  std::string line;
  read.lineFailure = file.ReadLine(line);
  if (read.lineFailure != file_error::kNone) return read;
  int saved = 0;
  read.cursorFailure = file.ReadInteger(saved);
  // A damaged cursor line still lets the letters be used, with the cursor on the first cell.
  const bool cursorRead = read.cursorFailure == file_error::kNone && IsCell(saved);
  read.board.cursorCell = static_cast<std::int16_t>(cursorRead ? saved : 1);
  read.exact = cursorRead && line.size() == static_cast<std::size_t>(kCellCount);
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const LoadedCell loaded = ReadCell(line, cell);
    read.counts = read.counts || loaded.counts;
    read.board.letters[static_cast<std::size_t>(cell - 1)] = loaded.letter;
    if (cell <= static_cast<int>(line.size())) {
      const char c = line[static_cast<std::size_t>(cell - 1)];
      read.exact = read.exact && ((c >= 'A' && c <= 'Z') || c == kEmptyByte);
    }
  }
  return read;
}

bool IsSavedGame(const ProgressLines& lines) { return lines.lineFailure == file_error::kNone && lines.counts; }

int WriteProgressFile(Game& game, const std::string& path, const SavedBoard& board) {
  return WriteProgressFile(game.files, path, board, game.lastError);
}

int WriteProgressFile(FileService& files, const std::string& path, const SavedBoard& board, int& lastError) {
  std::string line;
  for (const char letter : board.letters) line += letter == kEmptyCell ? kEmptyByte : letter;
  int failure = file_error::kNone;
  auto step = [&](int error) {
    if (error != file_error::kNone) lastError = error;
    if (failure == file_error::kNone) failure = error;
  };
  // Each step that fails is recorded and the next one is tried; the old file stays as it was
  // until the new one is complete on the disk.
  OutputFile out;
  step(files.OpenForWriting(path, out));
  step(out.WriteText(line));
  step(out.WriteLineEnd());
  step(out.WriteInteger(board.cursorCell));
  step(out.WriteLineEnd());
  step(out.Close());
  return failure;
}

void LoadProgress(Game& game, ProgressFile& progress) {
  if (const std::optional<SavedBoard> restored = progress.unsaved.TakeRestoredBoard()) {
    RestoreUnsavedLetters(game, progress, *restored);
    TellHappened(progress.around.observer, GameEvent::kRestored);
  } else {
    ReadAndOfferProgress(game, progress);
    progress.unsaved.LettersSaved(game.board.letters);
  }
  if (progress.around.watch != nullptr) progress.around.watch->Seen(progress.Path());
}

void AskContinueOrRenew(Game& game, ProgressFile& progress) {
  BoardState& b = game.board;
  ShowPrompt(game, data::ContinueOrRenewPrompt);
  TellScreenShown(progress.around.observer, Screen::kContinueOrRenew);
  const char answer = WaitForAnswer(game, 'C', 'R', PromptClose::kEnds, progress.around.observer);
  if (answer == 'R') {
    Renew(game);
    TellHappened(progress.around.observer, GameEvent::kRenewed);
  } else if (answer == 'C') {
    b.cursorCell = b.savedCell;
    PlaceCursor(game);
    ShowCursorMark(game);
    b.resumed = 1;
    TellHappened(progress.around.observer, GameEvent::kContinued);
  }
}

void SaveProgress(Game& game, ProgressFile& progress) {
  if (progress.unreadable != file_error::kNone &&
      (progress.around.questions == nullptr || !progress.around.questions->ReplaceUnreadable(progress.Path()))) {
    Tell(progress.around, "not saved: " + progress.Path() + " could not be read at the start and is kept as it is");
    TellHappened(progress.around.observer, GameEvent::kKeptOldFile);
    return;
  }
  if (progress.around.watch != nullptr &&
      progress.around.watch->BeforeReplacing(progress.Path()) == ChangedFileAnswer::kLeave) {
    Tell(progress.around, "not saved: " + progress.Path() + " was changed by another program and is kept as it is");
    return;
  }
  for (;;) {
    const int failure = WriteProgressFile(game, progress.Path(), {game.board.letters, game.board.cursorCell});
    if (failure == file_error::kNone) {
      progress.unsaved.LettersSaved(game.board.letters);
      if (progress.around.watch != nullptr) progress.around.watch->Seen(progress.Path());
      TellHappened(progress.around.observer, GameEvent::kSaved);
      return;
    }
    Tell(progress.around, "could not save " + progress.Path() + ": " + Because(game, progress, failure));
    if (progress.around.questions == nullptr ||
        progress.around.questions->SaveFailed(progress.Path(), failure) != SaveFailureAnswer::kTryAgain) {
      return;
    }
  }
}

}  // namespace crossword

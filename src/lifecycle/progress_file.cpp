#include "lifecycle/progress_file.h"

#include <string>

#include "board/cell_glyphs.h"
#include "board/notice_panel.h"
#include "data/lifecycle_texts.h"
#include "lifecycle/progress_questions.h"
#include "lifecycle/prompt.h"
#include "play/cursor.h"
#include "play/screen_observer.h"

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

void Record(Game& game, int error) {
  if (error != file_error::kNone) game.lastError = error;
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

// Writes the progress file once; returns the first failure, 0 when the file is saved. Each
// step that fails is recorded and the next one is tried; the old file stays as it was until
// the new one is complete on the disk.
int WriteProgress(Game& game) {
  std::string line;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const char letter = game.board.Letter(cell);
    line += letter == kEmptyCell ? kEmptyByte : letter;
  }
  int failure = file_error::kNone;
  auto step = [&](int error) {
    Record(game, error);
    if (failure == file_error::kNone) failure = error;
  };
  OutputFile out;
  step(game.files.OpenForWriting(game.progressPath, out));
  step(out.WriteText(line));
  step(out.WriteLineEnd());
  step(out.WriteInteger(game.board.cursorCell));
  step(out.WriteLineEnd());
  step(out.Close());
  return failure;
}

void Tell(Game& game, const std::string& what) {
  if (game.errorLog != nullptr) *game.errorLog << "crossword: " << what << '\n';
}

std::string Because(int failure) {
  return std::string(FailureReason(failure)) + " (error " + std::to_string(failure) + ")";
}

}  // namespace

void LoadProgress(Game& game) {
  BoardState& b = game.board;
  // From here on every failure is caught: its number goes to lastError and the run goes on.
  InputFile file;
  const int opened = game.files.OpenForReading(game.progressPath, file);
  if (opened != file_error::kNone) {
    Record(game, opened);
    // A file that is there but cannot be read is no saved game to offer, yet it is not thrown
    // away: the player is told, and asked before a save replaces it.
    if (MeansUnreadable(opened)) {
      game.unreadableProgress = opened;
      Tell(game, "cannot read " + game.progressPath + ": " + Because(opened));
      if (game.questions != nullptr) game.questions->ProgressUnreadable(game.progressPath, opened);
    }
    return;
  }
  std::string line;
  // An empty file holds no saved game either.
  if (const int error = file.ReadLine(line)) return Record(game, error);
  int saved = 0;
  const int readCursor = file.ReadInteger(saved);
  Record(game, readCursor);
  // A damaged cursor line still lets the letters be used, with the cursor on the first cell.
  b.savedCell = static_cast<std::int16_t>(readCursor == file_error::kNone && IsCell(saved) ? saved : 1);
  b.resumed = 1;

  for (int cell = 1; cell <= kCellCount; ++cell) {
    const LoadedCell loaded = ReadCell(line, cell);
    if (loaded.counts) b.hadLetters = 1;
    b.Letter(cell) = loaded.letter;
    DrawLetterOfCell(game, cell);
  }

  if (b.hadLetters == 1) {
    b.resumed = 1;
    b.cursorCell = b.savedCell;
    PlaceCursor(game);
    ShowCursorMark(game);
    AskContinueOrRenew(game);
    if (game.endRequested == 0) DrawNoticePanel(game);
  } else {
    b.resumed = 0;
  }
}

void AskContinueOrRenew(Game& game) {
  BoardState& b = game.board;
  ShowPrompt(game, data::ContinueOrRenewPrompt);
  TellScreenShown(game.observer, Screen::kContinueOrRenew);
  const char answer = WaitForAnswer(game, 'C', 'R', PromptClose::kEnds);
  if (answer == 'R') {
    Renew(game);
  } else if (answer == 'C') {
    b.cursorCell = b.savedCell;
    PlaceCursor(game);
    ShowCursorMark(game);
    b.resumed = 1;
  }
}

void SaveProgress(Game& game) {
  if (game.unreadableProgress != file_error::kNone &&
      (game.questions == nullptr || !game.questions->ReplaceUnreadable(game.progressPath))) {
    Tell(game, "not saved: " + game.progressPath + " could not be read at the start and is kept as it is");
    return;
  }
  for (;;) {
    const int failure = WriteProgress(game);
    if (failure == file_error::kNone) return;
    Tell(game, "could not save " + game.progressPath + ": " + Because(failure));
    if (game.questions == nullptr ||
        game.questions->SaveFailed(game.progressPath, failure) != SaveFailureAnswer::kTryAgain) {
      return;
    }
  }
}

}  // namespace crossword

#include "lifecycle/quit.h"

#include <string>

#include "data/lifecycle_texts.h"
#include "data/publisher_texts.h"
#include "lifecycle/progress_file.h"
#include "lifecycle/prompt.h"
#include "lifecycle/unsaved_letters.h"
#include "model/screen_observer.h"

namespace crossword {
namespace {

constexpr char kShade = '\xB2';
constexpr int kFarewellRows = 24;
constexpr int kBoxColumn = 21;
constexpr int kBoxTopRow = 3, kBoxBottomRow = 12;
constexpr int kTitleColumn = 25;
constexpr int kTitleFirstRow = 4;
constexpr int kBoxInside = 38;

std::string BoxLine(char left, char fill, char right) {
  return " " + std::string(1, left) + std::string(kBoxInside, fill) + std::string(1, right) + " ";
}

void ShowFarewellScreen(Display& d) {
  d.SetTextMode();
  d.SetTextColours(kGreen, kRed);
  const std::string shade(kTextColumns, kShade);
  for (int row = 1; row <= kFarewellRows; ++row) {
    d.SetTextPosition(row, 1);
    // The 80th character of row 24 leaves the cursor at column 81; nothing scrolls.
    d.WriteText(shade, false);
  }
  d.SetTextPosition(kBoxTopRow, kBoxColumn);
  d.SetTextColours(kLightGrey, kRed);
  d.WriteText(BoxLine('\xC9', '\xCD', '\xBB'), true);
  for (int row = kBoxTopRow + 1; row < kBoxBottomRow; ++row) {
    d.SetTextPosition(row, kBoxColumn);
    d.WriteText(BoxLine('\xBA', ' ', '\xBA'), true);
  }
  d.SetTextPosition(kBoxBottomRow, kBoxColumn);
  d.WriteText(BoxLine('\xC8', '\xCD', '\xBC'), true);

  d.SetTextColours(kLightRed, kLightBlue);
  int row = kTitleFirstRow;
  for (const std::string_view line : data::FarewellTitleLines) {
    d.SetTextPosition(row++, kTitleColumn);
    d.WriteText(line, true);
  }
  for (const std::string_view line : data::FarewellPublisherLines) {
    d.SetTextPosition(row++, kTitleColumn);
    d.WriteText(line, true);
  }
  d.SetTextColours(kWhite, kLightBlue);
  d.SetTextPosition(data::kFarewellComments.row, data::kFarewellComments.column);
  d.WriteText(data::kFarewellComments.text, true);
  d.SetTextPosition(kFarewellRows, 1);
}

}  // namespace

bool EndRequested(Game& game) { return game.endRequested != 0 || game.keyboard.TerminateRequested(); }

int EndGame(Game& game, ProgressFile& progress) {
  // A termination asks nobody: the letters not saved stay in the recovery copy.
  if (game.keyboard.TerminateRequested()) progress.unsaved.KeepUnsavedLetters(game);
  // NumLock goes back by inverting its bit, as it was switched off.
  if (game.numLockWasOn == 1) {
    game.keyboard.WriteKeyboardFlags(game.keyboard.ReadKeyboardFlags() ^ kNumLockBit);
  }
  ShowFarewellScreen(game.display);
  TellScreenShown(progress.around.observer, Screen::kFarewell);
  return 0;
}

int QuitGame(Game& game, ProgressFile& progress) {
  // The copy is current while the player is asked, whatever ends the run then.
  progress.unsaved.KeepUnsavedLetters(game);
  ShowPrompt(game, data::SavePrompt);
  TellScreenShown(progress.around.observer, Screen::kSave);
  // Only Y or N answers; a close request is no answer, a termination ends without saving.
  const char answer = WaitForAnswer(game, 'Y', 'N', PromptClose::kIgnored, progress.around.observer);
  if (answer == 'Y') {
    SaveProgress(game, progress);
    // Saved, the copy goes; not saved (a failure the player gave up on), it stays.
    progress.unsaved.KeepUnsavedLetters(game);
    if (progress.unsaved.HasUnsavedLetters(game)) {
      TellHappened(progress.around.observer,
                   progress.unsaved.LettersKept(game) ? GameEvent::kLettersKept : GameEvent::kLettersLost);
    }
  } else if (answer == 'N') {
    progress.unsaved.DropUnsavedLetters(game);
    TellHappened(progress.around.observer, GameEvent::kNotSaved);
  }
  return EndGame(game, progress);
}

}  // namespace crossword

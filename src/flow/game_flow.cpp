#include "flow/game_flow.h"

#include "board/board_screen.h"
#include "board/cell_glyphs.h"
#include "board/notice_panel.h"
#include "data/digit_glyphs.h"
#include "data/letter_glyphs.h"
#include "data/puzzle.h"
#include "flow/key_dispatch.h"
#include "lifecycle/progress_file.h"
#include "lifecycle/quit.h"
#include "lifecycle/title_page.h"
#include "lifecycle/unsaved_letters.h"
#include "machine/keyboard.h"
#include "model/clue_panel.h"
#include "model/cursor.h"
#include "model/game.h"

namespace crossword {
namespace {

constexpr char kEsc = 27;

void FillClueTexts(Game& game) {
  for (int i = 0; i < kClueCount; ++i) game.acrossClues[i] = data::AcrossClues[i].text;
  for (int i = 0; i < kClueCount; ++i) game.downClues[i] = data::DownClues[i].text;
}

void FillLetterGlyphs(Game& game) {
  for (int i = 0; i < 26; ++i) game.letterGlyphs[i] = data::LetterGlyphs[i];
  game.letterGlyphs[data::kLetterR - 1] =
      std::string(data::LetterGlyphs[data::kLetterP - 1]) + std::string(data::kLetterRLeg);
}

void FillDigitGlyphs(Game& game) {
  for (int i = 0; i < 10; ++i) game.digitGlyphs[i] = data::DigitGlyphs[i];
}

}  // namespace

void SetUpBoard(Game& game) {
  Display& d = game.display;
  BoardState& b = game.board;
  // The tables, then the board screen in its order.
  b.letters.fill(kEmptyCell);
  FillClueTexts(game);
  d.SetColour(kYellow);
  FillLetterGlyphs(game);

  DrawHeaderBar(game);
  DrawBoardGrid(game);
  FillDigitGlyphs(game);
  DrawClueNumbers(game);
  DrawSignature(game);
  DrawNoticePanel(game);

  b.cursorX = 69;
  b.cursorY = 35;
  b.cursorCell = 1;
  game.arrowKeys = {ExtendedKey(scan::kUp), ExtendedKey(scan::kDown), ExtendedKey(scan::kRight),
                    ExtendedKey(scan::kLeft)};
  b.acrossActive = 1;
  b.downActive = 0;
  DrawHelpPanel(game);
  b.acrossIndex = 1;
  b.downIndex = 1;
  b.downNumber = static_cast<std::int16_t>(data::DownNumbers[b.downIndex - 1]);
  ShowCluePanelDown(game);
  b.acrossNumber = static_cast<std::int16_t>(data::AcrossNumbers[b.acrossIndex - 1]);
  ShowCluePanelAcross(game);
  game.escKey = std::string(1, kEsc);
}

int RunGame(Game& game, ProgressFile& progress) {
  BoardState& b = game.board;
  ScreenObserver* observer = progress.around.observer;

  progress.unsaved.OfferUnsavedLetters(game);
  ShowTitlePage(game, observer);
  LeaveTitlePage(game);
  if (EndRequested(game)) return EndGame(game, progress);

  SetUpBoard(game);

  LoadProgress(game, progress);
  if (EndRequested(game)) return EndGame(game, progress);
  if (b.resumed == 0) {
    b.cursorCell = 1;
    PlaceCursor(game);
    ShowCursorMark(game);
  }

  RunMainLoop(game, progress.unsaved, observer);
  if (EndRequested(game)) return EndGame(game, progress);
  return QuitGame(game, progress);
}

}  // namespace crossword

#include "board/solution_view.h"

#include "board/board_point.h"
#include "board/notice_panel.h"
#include "data/lifecycle_texts.h"
#include "data/puzzle.h"
#include "data/solution_art.h"
#include "model/screen_observer.h"

namespace crossword {
namespace {

constexpr int kFirstTextRow = 6;  // solution row r stands at text row r + 5
constexpr int kTextColumn = 52;
constexpr int kWipeColumn = 51;
constexpr int kWipeWidth = 29;
constexpr int kWipeLastRow = 20;
constexpr Point kRestoreSeed = At(424, 180);

void DrawSolutionGrid(Display& d) {
  d.DrawBox(BoardAt(data::kSolutionOuterBox.from), BoardAt(data::kSolutionOuterBox.to), kRed);
  d.DrawBox(BoardAt(data::kSolutionInnerBox.from), BoardAt(data::kSolutionInnerBox.to), kRed);
  d.DrawLine(BoardAt(data::kSolutionTopLine.from), BoardAt(data::kSolutionTopLine.to), kRed);
  for (int i = 0; i < data::kSolutionColumnLines; ++i) {
    const int x = data::kSolutionFirstColumnLine + i * data::kSolutionColumnStep;
    d.DrawLine(BoardAt(x, data::kSolutionLineTop), BoardAt(x, data::kSolutionLineBottom), kRed);
  }
  for (const int y : data::SolutionRowLines) {
    d.DrawLine(BoardAt(data::kSolutionLineLeft, y), BoardAt(data::kSolutionLineRight, y), kRed);
  }
}

void DrawBlackCellCovers(Display& d) {
  for (const data::BlackCellCover& cover : data::BlackCellCovers) {
    if (cover.macro.empty()) {
      d.FillBox(BoardAt(cover.start), BoardAt(cover.boxEnd), kLightGrey);
    } else {
      d.Plot(BoardAt(cover.start), kLightGrey);
      d.DrawStrokeMacro(cover.macro);
    }
  }
}

}  // namespace

void ShowSolution(Game& game, ScreenObserver* observer) {
  Display& d = game.display;
  d.FloodFill(kNoticeInsideSeed, kGreen, kRed);
  // In the text colour of play, yellow on black cells.
  for (int r = 0; r < static_cast<int>(data::SolutionRows.size()); ++r) {
    d.SetTextPosition(kFirstTextRow + r, kTextColumn);
    d.WriteText(data::SolutionRows[r], true);
  }
  DrawSolutionGrid(d);
  DrawBlackCellCovers(d);
  d.SetColour(kRed);
  d.SetTextPosition(data::kSolutionPressAnyKey.row, data::kSolutionPressAnyKey.column);
  d.WriteText(data::kSolutionPressAnyKey.text, true);

  TellScreenShown(observer, Screen::kSolution);
  // Any key with a character code ends the view and is not used further. A request to close
  // ends it too; the main loop then takes that request to the Save prompt.
  game.keyboard.WaitKey(KeyIgnoredTeller(observer));
  if (game.keyboard.TerminateRequested()) return;

  for (int row = kWipeLastRow; row >= kFirstTextRow; --row) {
    d.SetTextPosition(row, kWipeColumn);
    d.WriteSpaces(kWipeWidth);
  }
  // Everything connected that is not grey (the black text, the rest of the grid and the green
  // field, the panel's frame) turns grey; the grey board around the frame bounds the fill.
  d.FloodFill(kRestoreSeed, kLightGrey, kLightGrey);
  DrawNoticePanel(game);
  d.SetColour(kYellow);
}

}  // namespace crossword

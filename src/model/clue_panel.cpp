/*
 * Shows the current across and down clues on two text lines, the active one in yellow and the
 * other in dark grey. Stepping and toggling first update the index and number in the board state
 * and then redraw both lines from it. Indices count from 1, so tables are read at index - 1.
 */
#include "model/clue_panel.h"

#include <string_view>
#include <utility>

#include "data/puzzle.h"

namespace crossword {
namespace {

constexpr int kAcrossRow = 24;
constexpr int kDownRow = 28;
constexpr int kNumberColumn = 4;
constexpr int kTextColumn = 8;
constexpr int kTextWidth = 32;
constexpr int kActiveColour = kYellow;
constexpr int kInactiveColour = kDarkGrey;

// Blanks the two number columns and the full text width, so that a shorter clue leaves nothing of
// a longer one behind.
void ClearLine(Display& d, int row) {
  d.SetTextPosition(row, kNumberColumn);
  d.WriteSpaces(2);
  d.SetTextPosition(row, kTextColumn);
  d.WriteSpaces(kTextWidth);
}

void WriteLine(Display& d, int row, int number, std::string_view clue) {
  d.SetTextPosition(row, kNumberColumn);
  d.WriteNumber2(number);
  d.SetTextPosition(row, kTextColumn);
  d.WriteText(clue, false);
}

// Redraws both lines: the dim one first, then the bright one.
void ShowPanel(Game& game, bool acrossBright) {
  // The bright line follows the argument, not acrossActive, so a caller must pick the function
  // that matches the flags.
  Display& d = game.display;
  const BoardState& b = game.board;
  const int dimRow = acrossBright ? kDownRow : kAcrossRow;
  const int brightRow = acrossBright ? kAcrossRow : kDownRow;
  ClearLine(d, dimRow);
  d.SetColour(kInactiveColour);
  if (acrossBright) {
    WriteLine(d, dimRow, b.downNumber, game.downClues[b.downIndex - 1]);
  } else {
    WriteLine(d, dimRow, b.acrossNumber, game.acrossClues[b.acrossIndex - 1]);
  }
  d.SetColour(kActiveColour);
  ClearLine(d, brightRow);
  if (acrossBright) {
    WriteLine(d, brightRow, b.acrossNumber, game.acrossClues[b.acrossIndex - 1]);
  } else {
    WriteLine(d, brightRow, b.downNumber, game.downClues[b.downIndex - 1]);
  }
}

// Steps the active direction's clue by +1 or -1, wrapping around, and shows it.
void StepClue(Game& game, int step) {
  BoardState& b = game.board;
  // Going on from kClueCount gives 1, and going back from 1 gives kClueCount. The sum is an int
  // and is narrowed only after wrapping.
  auto wrap = [step](std::int16_t index) {
    const int next = index + step;
    return static_cast<std::int16_t>(next > kClueCount ? 1 : next < 1 ? kClueCount : next);
  };
  if (b.acrossActive == 1) {
    b.acrossIndex = wrap(b.acrossIndex);
    // The number must follow the index before the redraw, since the panel prints the stored
    // number.
    b.acrossNumber = static_cast<std::int16_t>(data::AcrossNumbers[b.acrossIndex - 1]);
    ShowCluePanelAcross(game);
  } else {
    b.downIndex = wrap(b.downIndex);
    b.downNumber = static_cast<std::int16_t>(data::DownNumbers[b.downIndex - 1]);
    ShowCluePanelDown(game);
  }
}

}  // namespace

void ShowCluePanelAcross(Game& game) { ShowPanel(game, true); }
void ShowCluePanelDown(Game& game) { ShowPanel(game, false); }
void NextClue(Game& game) { StepClue(game, 1); }
void PreviousClue(Game& game) { StepClue(game, -1); }

void ToggleClueDirection(Game& game) {
  BoardState& b = game.board;
  // Swapping changes the direction only if exactly one of the two flags is 1. The indices stay, so
  // each direction comes back to the clue it was left on.
  std::swap(b.acrossActive, b.downActive);
  if (b.acrossActive == 1) {
    b.acrossNumber = static_cast<std::int16_t>(data::AcrossNumbers[b.acrossIndex - 1]);
    ShowCluePanelAcross(game);
  } else {
    b.downNumber = static_cast<std::int16_t>(data::DownNumbers[b.downIndex - 1]);
    ShowCluePanelDown(game);
  }
}

}  // namespace crossword

/*
 * Checks the cursor, letters, active direction and clue numbers of the board state and returns at
 * the first rule broken; the range checks therefore come before the table lookups that use the
 * same values.
 */
#include "support/board_invariants.h"

#include "data/board_geometry.h"
#include "data/puzzle.h"
#include "model/grid.h"

namespace crossword {

std::string CheckBoardInvariants(const Game& game) {
  const BoardState& b = game.board;
  if (b.cursorCell < 1 || b.cursorCell > kCellCount) return "cursorCell " + std::to_string(b.cursorCell);
  const GridCell at = CellPosition(b.cursorCell);
  if (b.cursorX != data::CursorColumnX[at.column] || b.cursorY != data::CursorRowY[at.row]) {
    return "cursorX/cursorY do not belong to cell " + std::to_string(b.cursorCell);
  }
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const char letter = b.Letter(cell);
    if (letter != kEmptyCell && (letter < 'A' || letter > 'Z')) return "letter of cell " + std::to_string(cell);
  }
  // The sum alone would also accept 2 and -1, so acrossActive itself is held to 0 or 1.
  if (b.acrossActive + b.downActive != 1 || (b.acrossActive != 0 && b.acrossActive != 1)) {
    return "exactly one direction must be active";
  }
  if (b.acrossIndex < 1 || b.acrossIndex > kClueCount || b.downIndex < 1 || b.downIndex > kClueCount) {
    return "clue index out of range";
  }
  // Clue indices count from 1, the tables from 0.
  if (b.acrossNumber != data::AcrossNumbers[b.acrossIndex - 1] || b.downNumber != data::DownNumbers[b.downIndex - 1]) {
    return "clue number does not belong to its index";
  }
  return {};
}

}  // namespace crossword

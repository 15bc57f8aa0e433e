// The grid pattern as the game walks it: which cell a CellIndex names, and back.
#pragma once

namespace crossword {

inline constexpr int kGridSize = 13;

struct GridCell {
  int row = 0;     // 0-12 from the top
  int column = 0;  // 0-12 from the left
};

// The row and column of letter cell `cell` (1-125).
GridCell CellPosition(int cell);
// The CellIndex of the cell at (row, column), or 0 for a black cell.
int CellAt(int row, int column);

}  // namespace crossword

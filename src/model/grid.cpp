#include "model/grid.h"

#include <array>
#include <string>

#include "data/puzzle.h"
#include "machine/programming_error.h"
#include "model/board_state.h"

namespace crossword {
namespace {

struct CellTables {
  std::array<GridCell, kCellCount> positions{};
  std::array<std::array<int, kGridSize>, kGridSize> indices{};
};

// Numbers the white cells in reading order, once.
const CellTables& Tables() {
  static const CellTables tables = [] {
    CellTables t;
    int next = 1;
    for (int row = 0; row < kGridSize; ++row) {
      for (int column = 0; column < kGridSize; ++column) {
        if (data::GridPattern[row][column] == '#') continue;
        t.indices[row][column] = next;
        t.positions[next - 1] = {row, column};
        ++next;
      }
    }
    return t;
  }();
  return tables;
}

}  // namespace

GridCell CellPosition(int cell) {
  if (cell < 1 || cell > kCellCount) Fail("CellPosition", "no letter cell " + std::to_string(cell));
  return Tables().positions[cell - 1];
}

int CellAt(int row, int column) {
  if (row < 0 || row >= kGridSize || column < 0 || column >= kGridSize) {
    Fail("CellAt", "no grid cell at " + std::to_string(row) + "," + std::to_string(column));
  }
  return Tables().indices[row][column];
}

}  // namespace crossword

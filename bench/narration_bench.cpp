// The words beside the picture: the longest one a key makes, a move onto a cell in two full
// words, spelled out letter by letter.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "data/puzzle.h"
#include "narration/descriptions.h"
#include "play/board_state.h"
#include "play/grid.h"

namespace crossword::bench {
namespace {

// Every cell holds its solution letter; the cursor stands where LEISURE and LOOSELY cross.
BoardState FullBoard() {
  BoardState board;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const GridCell at = CellPosition(cell);
    board.Letter(cell) = data::SolutionRows[at.row][1 + 2 * at.column];
  }
  board.cursorCell = static_cast<std::int16_t>(CellAt(6, 6));
  return board;
}

void BM_LongestDescription(benchmark::State& state) {
  const BoardState board = FullBoard();
  std::size_t length = 0;
  for (auto _ : state) {
    std::string words = DescribeCursorCell(board);
    length = words.size();
    benchmark::DoNotOptimize(words.data());
  }
  const std::string expected =
      "Row 7, column 7: S. 26 Across, letter 4 of 7: L, E, I, S, U, R, E. 17 Down, letter 4 of 7: L, O, O, S, E, L, Y.";
  if (DescribeCursorCell(board) != expected || length != expected.size()) Failed(state, "not the words of the cell");
}
BENCHMARK(BM_LongestDescription);

}  // namespace
}  // namespace crossword::bench

// The words beside the picture: the longest ones a key makes, spelled out letter by letter: a
// cell in two full words, a move into a new word with its clue, a clue paged to with its
// letters, and a letter typed over another on a full board, which counts the filled cells.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "data/puzzle.h"
#include "model/board_state.h"
#include "model/grid.h"
#include "narration/cell_words.h"
#include "narration/descriptions.h"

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
      "Row 7, column 7: S. 26 Across, letter 4 of 7: L, E, I, S, U, R, E. 17 Down, letter 4 of 7: L, O, O, S, E, L, "
      "Y.";
  if (DescribeCursorCell(board) != expected || length != expected.size()) Failed(state, "not the words of the cell");
}
BENCHMARK(BM_LongestDescription);

void BM_MoveIntoANewWord(benchmark::State& state) {
  const BoardState board = FullBoard();
  std::size_t length = 0;
  for (auto _ : state) {
    std::string words = DescribeMove(board, Direction::kAcross, WordChange::kNew);
    length = words.size();
    benchmark::DoNotOptimize(words.data());
  }
  const std::string said = DescribeMove(board, Direction::kAcross, WordChange::kNew);
  if (!said.starts_with("26 Across, 7 letters: Spare time to do as one pleases. Letter 4 of 7: L, E, I, S, U, R, E.") ||
      length != said.size()) {
    Failed(state, "not the words of the move");
  }
}
BENCHMARK(BM_MoveIntoANewWord);

void BM_ClueShown(benchmark::State& state) {
  BoardState board = FullBoard();
  board.acrossActive = 0;
  board.downIndex = WordsOfCell(board.cursorCell).downClue;
  std::size_t length = 0;
  for (auto _ : state) {
    std::string words = DescribeActiveClue(board);
    length = words.size();
    benchmark::DoNotOptimize(words.data());
  }
  const std::string said = DescribeActiveClue(board);
  if (!said.ends_with(" L, O, O, S, E, L, Y.") || length != said.size()) {
    Failed(state, "not the words of the clue");
  }
}
BENCHMARK(BM_ClueShown);

void BM_LetterOverAnother(benchmark::State& state) {
  const BoardState board = FullBoard();
  std::size_t length = 0;
  for (auto _ : state) {
    std::string words = DescribeEntry(board, 'Q', Direction::kAcross);
    length = words.size();
    benchmark::DoNotOptimize(words.data());
  }
  const std::string said = DescribeEntry(board, 'Q', Direction::kAcross);
  if (!said.starts_with("S replaces Q. 26 Across: L, E, I, S, U, R, E.") || length != said.size()) {
    Failed(state, "not the words of the letter");
  }
}
BENCHMARK(BM_LetterOverAnother);

}  // namespace
}  // namespace crossword::bench

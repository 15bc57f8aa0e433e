// What the game benchmarks share: a game brought to the board by the real start-up, and the
// timing of one step on its own.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "data/puzzle.h"
#include "flow/key_dispatch.h"
#include "model/cursor.h"
#include "model/game.h"
#include "support/game_harness.h"

namespace crossword::bench {

using testing::GameHarness;

// Ends a benchmark whose result is wrong; the program then ends with status 1.
void Failed(benchmark::State& state, const char* reason);

// A game that took the title key and went through the whole set-up; it waits for the next key
// on the board, with no progress file.
inline std::unique_ptr<GameHarness> GameOnBoard() {
  auto harness = std::make_unique<GameHarness>();
  harness->StartOnBoard();
  return harness;
}

// The letters of the solution in cell order, so that a filled board holds the real answer.
inline std::array<char, kCellCount> SolutionLetters() {
  std::array<char, kCellCount> letters{};
  std::size_t cell = 0;
  for (const std::string_view row : data::SolutionRows) {
    for (int column = 0; column < data::kGridSize; ++column) {
      const char c = row[static_cast<std::size_t>(1 + 2 * column)];
      if (c != '0') letters.at(cell++) = c;
    }
  }
  return letters;
}

// Moves the cursor to `cell` as a move key does: the old mark hidden, the new one shown.
inline void GoToCell(Game& game, int cell) {
  HideCursorMark(game);
  game.board.cursorCell = static_cast<std::int16_t>(cell);
  PlaceCursor(game);
  ShowCursorMark(game);
}

// Types the solution into every cell.
inline void FillBoard(Game& game) {
  const std::array<char, kCellCount> letters = SolutionLetters();
  for (int cell = 1; cell <= kCellCount; ++cell) {
    GoToCell(game, cell);
    EnterLetter(game, letters.at(static_cast<std::size_t>(cell - 1)));
  }
  GoToCell(game, 1);
}

// Runs `step` under the benchmark's own clock, so that what prepares an iteration is not
// counted; the benchmark is registered with UseManualTime.
template <typename Step>
void TimeOnly(benchmark::State& state, Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const auto end = std::chrono::steady_clock::now();
  state.SetIterationTime(std::chrono::duration<double>(end - start).count());
}

}  // namespace crossword::bench

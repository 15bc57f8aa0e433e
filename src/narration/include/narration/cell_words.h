// The numbered words of the grid as a solver reads them: each Across and Down run of two
// cells or more, its printed number and clue, and the words each letter cell belongs to.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/grid.h"

namespace crossword {

enum class Direction : std::uint8_t { kAcross, kDown };

struct Word {
  Direction direction = Direction::kAcross;
  int number = 0;     // the printed clue number
  int clueIndex = 0;  // ClueIndex of its clue, 1-29
  int length = 0;
  std::array<std::int16_t, kGridSize> cells{};  // CellIndex of each letter, first to last

  std::span<const std::int16_t> Cells() const { return {cells.data(), static_cast<std::size_t>(length)}; }
};

// Where one letter cell stands in its words; a cell in a run of one has no word that way.
struct CellWords {
  int acrossClue = 0;  // ClueIndex of the Across word, 0 for none
  int downClue = 0;
  int acrossPosition = 0;  // 1-based place in the Across word
  int downPosition = 0;
};

// The words of letter cell `cell` (1-125).
const CellWords& WordsOfCell(int cell);
// The ClueIndex of the word of letter cell `cell` in `direction`, 0 for none.
inline int WordsAlong(int cell, Direction direction) {
  const CellWords& words = WordsOfCell(cell);
  return direction == Direction::kAcross ? words.acrossClue : words.downClue;
}
// The word of ClueIndex `clueIndex` (1-29) in `direction`.
const Word& WordOfClue(Direction direction, int clueIndex);

}  // namespace crossword

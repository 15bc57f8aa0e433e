// Where the speech keys that move the cursor take it: a clue by its printed number, and the
// next word with an empty cell.
#pragma once

#include <optional>

#include "model/board_state.h"
#include "narration/cell_words.h"

namespace crossword {

// The word of the clue printed as `number` in `direction`, if there is one.
const Word* WordNumbered(Direction direction, int number);
// The first word after the one of ClueIndex `clueIndex` in `direction` (0: before the first
// Across word) that has an empty cell, in the order of the clues, the Across ones first, round
// to the word itself; none when every cell is filled.
const Word* NextWordWithEmptyCell(const BoardState& board, Direction direction, int clueIndex);
// The first empty cell of `word`, or its first cell when it has none.
int FirstEmptyCell(const BoardState& board, const Word& word);

}  // namespace crossword

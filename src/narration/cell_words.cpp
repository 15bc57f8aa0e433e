#include "narration/cell_words.h"

#include <string>

#include "data/puzzle.h"
#include "machine/programming_error.h"
#include "model/board_state.h"

namespace crossword {
namespace {

struct WordTables {
  std::array<Word, data::kClueCount> across{};
  std::array<Word, data::kClueCount> down{};
  std::array<CellWords, kCellCount> cells{};
};

bool IsLetterCell(int row, int column) {
  return row >= 0 && row < kGridSize && column >= 0 && column < kGridSize && CellAt(row, column) != 0;
}

int ClueIndexOf(const std::array<int, data::kClueCount>& numbers, int number) {
  for (int i = 0; i < data::kClueCount; ++i) {
    if (numbers[i] == number) return i + 1;
  }
  Fail("WordsOfCell", "no clue numbered " + std::to_string(number));
}

// Lays down the word that starts at (row, column), stepping by (rowStep, columnStep).
Word Walk(Direction direction, int number, int row, int column, int rowStep, int columnStep) {
  Word word;
  word.direction = direction;
  word.number = number;
  word.clueIndex = ClueIndexOf(direction == Direction::kAcross ? data::AcrossNumbers : data::DownNumbers, number);
  while (IsLetterCell(row, column)) {
    word.cells[word.length++] = static_cast<std::int16_t>(CellAt(row, column));
    row += rowStep;
    column += columnStep;
  }
  return word;
}

// Numbers the grid in reading order: a cell gets the next number when it begins an Across or
// a Down run of two cells or more, as the printed numbers do.
const WordTables& Tables() {
  static const WordTables tables = [] {
    WordTables t;
    int number = 0;
    for (int row = 0; row < kGridSize; ++row) {
      for (int column = 0; column < kGridSize; ++column) {
        if (!IsLetterCell(row, column)) continue;
        const bool across = !IsLetterCell(row, column - 1) && IsLetterCell(row, column + 1);
        const bool down = !IsLetterCell(row - 1, column) && IsLetterCell(row + 1, column);
        if (!across && !down) continue;
        ++number;
        if (across) {
          const Word word = Walk(Direction::kAcross, number, row, column, 0, 1);
          t.across[word.clueIndex - 1] = word;
        }
        if (down) {
          const Word word = Walk(Direction::kDown, number, row, column, 1, 0);
          t.down[word.clueIndex - 1] = word;
        }
      }
    }
    for (const Word& word : t.across) {
      for (int i = 0; i < word.length; ++i) {
        CellWords& cell = t.cells[word.cells[i] - 1];
        cell.acrossClue = word.clueIndex;
        cell.acrossPosition = i + 1;
      }
    }
    for (const Word& word : t.down) {
      for (int i = 0; i < word.length; ++i) {
        CellWords& cell = t.cells[word.cells[i] - 1];
        cell.downClue = word.clueIndex;
        cell.downPosition = i + 1;
      }
    }
    return t;
  }();
  return tables;
}

}  // namespace

const CellWords& WordsOfCell(int cell) {
  if (cell < 1 || cell > kCellCount) Fail("WordsOfCell", "no letter cell " + std::to_string(cell));
  return Tables().cells[cell - 1];
}

const Word& WordOfClue(Direction direction, int clueIndex) {
  if (clueIndex < 1 || clueIndex > data::kClueCount) Fail("WordOfClue", "no clue " + std::to_string(clueIndex));
  return (direction == Direction::kAcross ? Tables().across : Tables().down)[clueIndex - 1];
}

}  // namespace crossword

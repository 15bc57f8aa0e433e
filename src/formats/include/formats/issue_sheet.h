// The issue as other crossword programs and paper take it: the grid with its printed numbers,
// the solution, the 58 clues by number and the lines that name the issue.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/board_state.h"
#include "model/grid.h"

namespace crossword::formats {

// One clue by its printed number, with its text and answer.
struct NumberedClue {
  int number = 0;
  std::string_view text;
  std::string_view answer;
};

struct IssueSheet {
  std::string_view title;      // "The DAVENFOLD Crossword"
  std::string_view volume;     // "VOL I - 7"
  std::string_view date;       // "March 27, 1995"
  std::string_view author;     // the publisher
  std::string_view copyright;  // the title page's ownership line
  std::string_view notes;      // the title page's reproduction notice
  int year = 0, month = 0, day = 0;
  std::vector<NumberedClue> across, down;
};

// The issue's sheet, built once from the built-in tables.
const IssueSheet& Sheet();

// Whether (row, column) is a black cell.
bool IsBlock(int row, int column);
// The solution letter of a white cell (row, column).
char SolutionAt(int row, int column);
// The printed number of the cell at (row, column), or 0 for a cell without one.
int NumberAt(int row, int column);

// The letter of the board at (row, column): kEmptyCell for an empty or black cell.
char LetterAt(const std::array<char, kCellCount>& letters, int row, int column);

// "row R, column C" counted from 1, for a message that names a cell.
std::string CellName(int row, int column);

}  // namespace crossword::formats

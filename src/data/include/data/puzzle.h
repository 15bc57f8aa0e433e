// The puzzle: grid pattern, solution and the 58 clues.
#pragma once

#include <array>
#include <string_view>

namespace crossword::data {

inline constexpr int kGridSize = 13;
inline constexpr int kCellCount = 125;
inline constexpr int kClueCount = 29;

// A clue text and its answer (capitals), kept together so that the grid and
// the clues can be checked against each other.
struct Clue {
  std::string_view text;
  std::string_view answer;
};

// One string per grid row, row 0 first: '#' a black cell, '.' a letter cell.
extern const std::array<std::string_view, kGridSize> GridPattern;

// The solution as shown beside the grid: 27 characters per row, a leading
// space, then each cell ("0" for black, the letter otherwise) followed by a
// separator (a space; "0" between the black corner cells of rows 0 and 12).
extern const std::array<std::string_view, kGridSize> SolutionRows;

// Entry i-1 is ClueIndex i, in the order of the printed numbers.
extern const std::array<Clue, kClueCount> AcrossClues;
extern const std::array<Clue, kClueCount> DownClues;

// The printed clue number of each ClueIndex (entry i-1 for ClueIndex i).
extern const std::array<int, kClueCount> AcrossNumbers;
extern const std::array<int, kClueCount> DownNumbers;

}  // namespace crossword::data

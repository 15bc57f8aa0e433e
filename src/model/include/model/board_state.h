// The player's progress and the play state: one instance for the whole run.
#pragma once

#include <array>
#include <cstdint>

namespace crossword {

inline constexpr int kCellCount = 125;  // letter cells, numbered 1-125 in reading order
inline constexpr char kEmptyCell = 0;

struct BoardState {
  // Indexed by CellIndex - 1; each entry is kEmptyCell or one capital letter.
  std::array<char, kCellCount> letters{};
  std::int16_t cursorCell = 1;
  std::int16_t cursorX = 69;  // board x of the cursor mark's left end
  std::int16_t cursorY = 35;  // board y of the cursor mark's upper line
  std::int16_t acrossActive = 1;
  std::int16_t downActive = 0;
  std::int16_t acrossIndex = 1;
  std::int16_t downIndex = 1;
  std::int16_t acrossNumber = 1;
  std::int16_t downNumber = 1;
  std::int16_t resumed = 0;
  std::int16_t hadLetters = 0;
  std::int16_t savedCell = 0;

  char& Letter(int cell) { return letters.at(static_cast<std::size_t>(cell - 1)); }
  char Letter(int cell) const { return letters.at(static_cast<std::size_t>(cell - 1)); }
};

// What a progress file holds: the letters and the cursor's cell.
struct SavedBoard {
  std::array<char, kCellCount> letters{};
  std::int16_t cursorCell = 1;

  bool operator==(const SavedBoard&) const = default;
};

}  // namespace crossword

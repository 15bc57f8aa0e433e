// .puz, the binary format of the desktop solvers: a header with four checksums, the solution
// and the player's grid, then the texts in ISO-8859-1, each ended by a zero byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/imported_letters.h"
#include "model/board_state.h"

namespace crossword::formats {

// The issue with `letters` as the player's grid, every checksum computed.
std::string WritePuz(const std::array<char, kCellCount>& letters);

// The player's letters of a .puz file of this issue; any other puzzle is refused whole. A file
// whose checksums are wrong but whose grid and solution are this gives its letters
// with a warning.
ImportedLetters ReadPuz(std::string_view bytes);

// The four checksums of a .puz file as its header should hold them: the file's, the CIB's and
// the eight masked bytes, from the file's own grids and texts. Empty for a file too short or
// with texts that do not end.
struct PuzChecksums {
  std::uint16_t file = 0;
  std::uint16_t cib = 0;
  std::array<std::uint8_t, 8> masked{};
};
bool ComputePuzChecksums(std::string_view bytes, PuzChecksums& sums);

}  // namespace crossword::formats

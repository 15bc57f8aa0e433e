// ipuz (http://ipuz.org/v2, kind http://ipuz.org/crossword#1): the issue and the player's
// letters as JSON, and the letters of such a file back.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "formats/imported_letters.h"
#include "model/board_state.h"

namespace crossword::formats {

// The issue with `letters` as the solver's saved letters, in UTF-8.
std::string WriteIpuz(const std::array<char, kCellCount>& letters);

// The saved letters of an ipuz file of this issue; any other puzzle (another size, grid or
// solution) is refused whole.
ImportedLetters ReadIpuz(std::string_view bytes);

}  // namespace crossword::formats

// A tap or a click on a letter cell of the board, as the arrow keys that take the cursor there
// by the game's own moves (black cells skipped, wrapping at the edges): the page sends those
// keys, so that the picture, the file and every rule are those of the same keys typed.
#pragma once

#include <string_view>
#include <vector>

namespace crossword::web {

// An arrow key as the page's key table knows it (KeyboardEvent.key, also its code).
enum class Arrow { kUp, kDown, kRight, kLeft };
std::string_view ArrowKeyName(Arrow arrow);

// The fewest arrow presses from letter cell `from` to letter cell `to` (1-125), in the order to
// press them; none when they are the same cell or either is no letter cell.
std::vector<Arrow> ArrowsToCell(int from, int to);

}  // namespace crossword::web

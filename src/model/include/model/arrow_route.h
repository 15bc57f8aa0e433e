// The arrow keys that take the cursor from one letter cell to another by the game's own moves
// (black cells skipped, wrapping at the edges): a host that moves the cursor for the player
// sends those keys, so that the picture, the file and every rule are those of the same keys
// typed.
#pragma once

#include <vector>

#include "machine/key_queue.h"

namespace crossword {

enum class Arrow { kUp, kDown, kRight, kLeft };

// The fewest arrow presses from letter cell `from` to letter cell `to` (1-125), in the order to
// press them; none when they are the same cell or either is no letter cell.
std::vector<Arrow> ArrowsToCell(int from, int to);
// The key event of an arrow key, as the keyboard gives it to the game.
KeyEvent ArrowKeyEvent(Arrow arrow);

}  // namespace crossword

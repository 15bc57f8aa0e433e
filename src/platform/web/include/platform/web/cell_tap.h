// A tap or a click on a letter cell of the board, as the arrow keys that take the cursor there
// by the game's own moves (black cells skipped, wrapping at the edges): the page sends those
// keys, so that the picture, the file and every rule are those of the same keys typed.
#pragma once

#include <string_view>

#include "model/arrow_route.h"

namespace crossword::web {

using crossword::Arrow;
using crossword::ArrowsToCell;

// An arrow key as the page's key table knows it (KeyboardEvent.key, also its code).
std::string_view ArrowKeyName(Arrow arrow);

}  // namespace crossword::web

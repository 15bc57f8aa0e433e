// The framed notice on the right of the board, which the prompts and the solution view use as
// their stage and which is drawn again after them.
#pragma once

#include "model/game.h"

namespace crossword {

// Leaves the text colour at 14 and the graphics point at (500,10).
void DrawNoticePanel(Game& game);

// The seed that floods the inside of the panel's frame green, for the views drawn over it.
inline constexpr Point kNoticeInsideSeed = At(392, 40);

}  // namespace crossword

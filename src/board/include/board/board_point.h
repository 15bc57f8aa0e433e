// A point given in whole board units, as the drawing calls take it.
#pragma once

#include "data/board_geometry.h"
#include "machine/display.h"

namespace crossword {

inline Point BoardAt(int x, int y) { return At(static_cast<float>(x), static_cast<float>(y)); }
inline Point BoardAt(data::BoardPoint p) { return BoardAt(p.x, p.y); }

}  // namespace crossword

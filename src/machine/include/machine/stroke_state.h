// What the stroke macros keep between macros: scale, turn and the sub-pixel carries.
#pragma once

namespace crossword {

inline constexpr int kCarryStart = 128;  // half a pixel, in 1/256 pixel

struct StrokeState {
  int scale = 0;  // 0: unset, one unit is one pixel
  bool rotated = false;
  float cosine = 1.0F;
  float sine = 0.0F;
  int carryX = kCarryStart;
  int carryY = kCarryStart;
};

}  // namespace crossword

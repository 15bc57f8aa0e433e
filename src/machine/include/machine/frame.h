// The picture a host shows: the graphics surface as it is, or the text screen painted into
// 640x400 pixels of colour numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/display.h"

namespace crossword {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // colour numbers, row by row
};

inline constexpr int kTextScreenHeight = kTextModeRows * kCellHeight;  // 400

// Blinking is not shown: a blinking cell shows its character steadily.
void RenderFrame(const Display& display, Frame& frame);
// Paints only `area` of a frame that RenderFrame made in the display's present mode.
void RenderFrameArea(const Display& display, PixelArea area, Frame& frame);

}  // namespace crossword

// The picture as the canvas takes it: 32-bit RGBA pixels, converted from the game's colour
// numbers area by area, as the display reports what changed.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/changed_region.h"
#include "machine/frame.h"

namespace crossword::web {

class FramePixels {
 public:
  // Converts `area` of the frame; a frame of another size first gets pixels of its own size,
  // so the caller converts the whole of it then.
  void Convert(const Frame& frame, PixelArea area);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes R, G, B, A per pixel, row by row.
  const std::uint8_t* Rgba() const { return reinterpret_cast<const std::uint8_t*>(rgba_.data()); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> rgba_;
};

}  // namespace crossword::web

// The picture as the canvas takes it: 32-bit RGBA pixels, and the band of rows that changed
// since the picture before, so that only those go to the canvas.
#pragma once

#include <cstdint>
#include <vector>

#include "display/frame.h"

namespace crossword::web {

struct RowBand {
  int first = 0;
  int count = 0;  // 0: nothing changed
  friend bool operator==(RowBand, RowBand) = default;
};

class FramePixels {
 public:
  // Takes a new picture; returns the rows that differ from the last one taken (all of them
  // when the size changed or on the first).
  RowBand Take(const Frame& frame);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes R, G, B, A per pixel, row by row.
  const std::uint8_t* Rgba() const { return reinterpret_cast<const std::uint8_t*>(rgba_.data()); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> colours_;
  std::vector<std::uint32_t> rgba_;
};

}  // namespace crossword::web

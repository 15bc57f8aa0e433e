// The bounding box of the inked pixels of a picture, as both icon tools crop their art: the
// desktop icon a glyph of the font, the window's icon the title page's lettering.
#pragma once

#include <algorithm>

namespace crossword::icon_art {

// Inclusive pixel bounds; empty (right < 0) when nothing is inked.
struct InkBox {
  int left = 0, top = 0, right = -1, bottom = -1;

  bool Empty() const { return right < 0; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// The smallest box holding every (x, y) of the width x height picture for which inked(x, y).
template <class Inked>
InkBox FindInk(int width, int height, Inked inked) {
  InkBox box{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!inked(x, y)) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

}  // namespace crossword::icon_art

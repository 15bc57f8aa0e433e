// Helpers for tests that look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "machine/display.h"

namespace crossword::testing {

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that differs from `before`.
inline PixelSet ChangedPixels(const Pixels& before, const Display& after) {
  PixelSet changed;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (before[y * kScreenWidth + x] != after.Pixel(x, y)) changed.insert({x, y});
    }
  }
  return changed;
}

inline PixelSet PixelsOfColour(const Display& d, int colour) {
  PixelSet found;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (d.Pixel(x, y) == colour) found.insert({x, y});
    }
  }
  return found;
}

// The board's viewport and world mapping: world (0,0)-(639,479) over screen (0,59)-(639,479).
inline void SetUpBoard(Display& d) {
  d.SetGraphicsMode();
  d.SetViewport(0, 59, 639, 479, 7);
  d.SetWindowMapping(0, 0, 639, 479, Orientation::kYDown);
}

}  // namespace crossword::testing

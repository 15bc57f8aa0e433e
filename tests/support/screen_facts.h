// Measuring what is on the screen: bounding boxes of colours within a region.
#pragma once

#include <algorithm>
#include <climits>
#include <functional>

#include "machine/display.h"

namespace crossword::testing {

struct Bounds {
  int x1 = INT_MAX, y1 = INT_MAX, x2 = INT_MIN, y2 = INT_MIN;
  bool Empty() const { return x1 > x2; }
  friend bool operator==(Bounds, Bounds) = default;
};

inline std::ostream& operator<<(std::ostream& out, Bounds b) {
  return out << "x " << b.x1 << "-" << b.x2 << ", y " << b.y1 << "-" << b.y2;
}

// The smallest rectangle holding every pixel of `region` for which `match(colour)` holds.
inline Bounds BoundsWhere(const Display& d, Rect region, const std::function<bool(int)>& match) {
  Bounds b;
  for (int y = region.y1; y <= region.y2; ++y) {
    for (int x = region.x1; x <= region.x2; ++x) {
      if (!match(d.Pixel(x, y))) continue;
      b.x1 = std::min(b.x1, x);
      b.y1 = std::min(b.y1, y);
      b.x2 = std::max(b.x2, x);
      b.y2 = std::max(b.y2, y);
    }
  }
  return b;
}

inline Bounds BoundsOfColour(const Display& d, Rect region, int colour) {
  return BoundsWhere(d, region, [colour](int c) { return c == colour; });
}

inline int CountColour(const Display& d, Rect region, int colour) {
  int n = 0;
  for (int y = region.y1; y <= region.y2; ++y) {
    for (int x = region.x1; x <= region.x2; ++x) n += d.Pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

}  // namespace crossword::testing

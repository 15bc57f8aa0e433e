// Which part of the picture changed since a host last took it: for each band of 16 pixel rows
// (one text row) the leftmost and rightmost changed column. Drawing marks it with a compare or
// two per band touched; a host sends only what it covers.
#pragma once

#include <algorithm>
#include <array>

namespace crossword {

// A rectangle of pixels, the right and bottom edges excluded.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(PixelArea, PixelArea) = default;
};

class ChangedRegion {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kBandHeight = 16;
  static constexpr int kHeight = 480;
  static constexpr int kBands = kHeight / kBandHeight;

  ChangedRegion() { Clear(); }

  // Marks the pixels x1..x2, y1..y2 (inclusive); parts off the picture are ignored. Clipping
  // is a few conditional moves; a box within one band (most of the game's drawing) updates one
  // pair of columns.
  void Add(int x1, int y1, int x2, int y2) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, kWidth - 1);
    y2 = std::min(y2, kHeight - 1);
    if (x1 > x2 || y1 > y2) return;
    const int last = y2 / kBandHeight;
    for (int band = y1 / kBandHeight; band <= last; ++band) {
      left_[band] = std::min(left_[band], x1);
      right_[band] = std::max(right_[band], x2);
    }
  }
  // Marks one pixel, which callers keep on the picture.
  void AddPixel(int x, int y) {
    const int band = y / kBandHeight;
    left_[band] = std::min(left_[band], x);
    right_[band] = std::max(right_[band], x);
  }
  void AddAll() {
    left_.fill(0);
    right_.fill(kWidth - 1);
  }
  void Clear() {
    left_.fill(kWidth);
    right_.fill(-1);
  }
  bool Empty() const {
    return std::all_of(right_.begin(), right_.end(), [](int r) { return r < 0; });
  }

  // Calls `visit(PixelArea)` for each changed area, top to bottom, clipped to `height` rows;
  // bands next to each other with the same columns come as one area.
  template <typename Visit>
  void ForEachArea(int height, Visit&& visit) const {
    PixelArea pending;
    for (int band = 0; band < kBands && band * kBandHeight < height; ++band) {
      if (right_[band] < 0) continue;
      const int top = band * kBandHeight;
      const int rows = std::min(kBandHeight, height - top);
      const int width = right_[band] - left_[band] + 1;
      if (pending.height > 0 && pending.y + pending.height == top && pending.x == left_[band] &&
          pending.width == width) {
        pending.height += rows;
        continue;
      }
      if (pending.height > 0) visit(pending);
      pending = {left_[band], top, width, rows};
    }
    if (pending.height > 0) visit(pending);
  }

 private:
  // Whole ints: 16-bit entries would cost a widening on every compare.
  std::array<int, kBands> left_{};
  std::array<int, kBands> right_{};
};

}  // namespace crossword

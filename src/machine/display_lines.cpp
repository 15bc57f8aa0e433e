// Points, lines and boxes, clipped to the viewport.
#include "machine/display.h"

#include <algorithm>
#include <cstdlib>

namespace crossword {

void Display::SetPixelClipped(int x, int y, int colour) {
  if (state_.viewport.Contains(x, y)) pixels_[Index(x, y)] = static_cast<std::uint8_t>(colour);
}

// Both end pixels included; the game draws only 0, 45 and 90 degree lines, for which this is
// the plain run of pixels between the ends. The whole of a diagonal line's box counts as
// changed.
Rect Display::RasterLine(PixelPoint a, PixelPoint b, int colour) {
  const Rect& v = state_.viewport;
  if (a.y == b.y) {
    if (a.y < v.y1 || a.y > v.y2) return kNothingMarked;
    const int lo = std::max(std::min(a.x, b.x), v.x1);
    const int hi = std::min(std::max(a.x, b.x), v.x2);
    if (lo <= hi) std::fill_n(&pixels_[Index(lo, a.y)], hi - lo + 1, static_cast<std::uint8_t>(colour));
    return {lo, a.y, hi, a.y};
  }
  if (std::max(a.x, b.x) < v.x1 || std::min(a.x, b.x) > v.x2 || std::max(a.y, b.y) < v.y1 ||
      std::min(a.y, b.y) > v.y2) {
    return kNothingMarked;  // wholly outside
  }
  const Rect box{std::max(std::min(a.x, b.x), v.x1), std::max(std::min(a.y, b.y), v.y1),
                 std::min(std::max(a.x, b.x), v.x2), std::min(std::max(a.y, b.y), v.y2)};
  if (a.x == b.x) {
    for (int y = box.y1; y <= box.y2; ++y) pixels_[Index(a.x, y)] = static_cast<std::uint8_t>(colour);
    return box;
  }
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (int x = a.x, y = a.y;;) {
    SetPixelClipped(x, y, colour);
    if (x == b.x && y == b.y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return box;
}

void Display::Plot(Point p, int colour) {
  RequireGraphics("Plot");
  const int c = ColourOrCurrent(colour, "Plot");
  const PixelPoint at = Resolve(p);
  state_.penColour = c;
  if (!state_.viewport.Contains(at.x, at.y)) return;
  pixels_[Index(at.x, at.y)] = static_cast<std::uint8_t>(c);
  changed_.AddPixel(at.x, at.y);
}

void Display::DrawLine(Point end, int colour) {
  RequireGraphics("DrawLine");
  const int c = ColourOrCurrent(colour, "DrawLine");
  const PixelPoint a = state_.lastPoint;
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  Touch(RasterLine(a, b, c));
}

void Display::DrawLine(Point start, Point end, int colour) {
  RequireGraphics("DrawLine");
  const int c = ColourOrCurrent(colour, "DrawLine");
  const PixelPoint a = Resolve(start);
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  Touch(RasterLine(a, b, c));
}

void Display::DrawBox(Point start, Point end, int colour) {
  RequireGraphics("DrawBox");
  const int c = ColourOrCurrent(colour, "DrawBox");
  const PixelPoint a = Resolve(start);
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  const Rect top = RasterLine({a.x, a.y}, {b.x, a.y}, c);
  const Rect bottom = RasterLine({a.x, b.y}, {b.x, b.y}, c);
  const Rect left = RasterLine({a.x, a.y}, {a.x, b.y}, c);
  const Rect right = RasterLine({b.x, a.y}, {b.x, b.y}, c);
  Touch(Union(Union(top, bottom), Union(left, right)));
}

void Display::FillBox(Point start, Point end, int colour) {
  RequireGraphics("FillBox");
  const int c = ColourOrCurrent(colour, "FillBox");
  const PixelPoint a = Resolve(start);
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  const Rect& v = state_.viewport;
  const int x1 = std::max(std::min(a.x, b.x), v.x1);
  const int x2 = std::min(std::max(a.x, b.x), v.x2);
  const int y1 = std::max(std::min(a.y, b.y), v.y1);
  const int y2 = std::min(std::max(a.y, b.y), v.y2);
  for (int y = y1; y <= y2 && x1 <= x2; ++y) {
    std::fill_n(&pixels_[Index(x1, y)], x2 - x1 + 1, static_cast<std::uint8_t>(c));
  }
  Touch({x1, y1, x2, y2});
}
}  // namespace crossword

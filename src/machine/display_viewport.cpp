// The viewport, the window mapping and the resolving of point arguments into pixels.
#include "machine/display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "machine/colour_check.h"
#include "machine/programming_error.h"
#include "machine/round_half_even.h"

namespace crossword {
namespace {

// Resolved points are kept within this range so that no later arithmetic can overflow; the
// game's points all lie within a few hundred pixels of the screen.
constexpr int kCoordinateLimit = 1 << 24;

int ClampCoordinate(double v) {
  return static_cast<int>(std::clamp(v, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit)));
}

}  // namespace

void Display::SetViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  RequireGraphics("SetViewport");
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2 || x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight) {
    Fail("SetViewport", "invalid corners (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
                            std::to_string(x2) + "," + std::to_string(y2) + ")");
  }
  if (fill != kNoColour) RequireColour(fill, "SetViewport");
  if (border != kNoColour) RequireColour(border, "SetViewport");

  state_.viewport = {x1, y1, x2, y2};
  state_.viewportOrigin = {x1, y1};
  state_.viewportSet = true;
  if (fill != kNoColour) {
    for (int y = y1; y <= y2; ++y) {
      std::fill_n(&pixels_[Index(x1, y)], x2 - x1 + 1, static_cast<std::uint8_t>(fill));
    }
    MarkChanged(x1, y1, x2, y2);
    state_.penColour = fill;
  }
  if (border != kNoColour) {
    // The border lies one pixel outside the viewport and is not clipped to it.
    const Rect screen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    auto put = [&](int x, int y) {
      if (screen.Contains(x, y)) pixels_[Index(x, y)] = static_cast<std::uint8_t>(border);
    };
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
      put(x, y1 - 1);
      put(x, y2 + 1);
    }
    for (int y = y1 - 1; y <= y2 + 1; ++y) {
      put(x1 - 1, y);
      put(x2 + 1, y);
    }
    MarkChanged(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    state_.penColour = border;
  }
  AfterViewport();
  Touch();
}

void Display::ResetViewport() {
  RequireGraphics("ResetViewport");
  state_.viewport = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
  state_.viewportOrigin = {0, 0};
  state_.viewportSet = false;
  AfterViewport();
}

// Shared by every operation that sets or clears a viewport: the pen goes to the viewport's
// centre and the stroke macros start again from 1:1 without a turn.
void Display::AfterViewport() {
  const Rect& v = state_.viewport;
  state_.lastPoint = {v.x1 + (v.x2 - v.x1 + 1) / 2, v.y1 + (v.y2 - v.y1 + 1) / 2};
  state_.stroke = StrokeState{};
  if (state_.mapping.on) {
    RecomputeMapping();
    state_.worldLastPoint = WorldOf(state_.lastPoint);
  }
}

void Display::SetWindowMapping(float wx1, float wy1, float wx2, float wy2, Orientation orientation) {
  RequireGraphics("SetWindowMapping");
  if (wx1 > wx2) std::swap(wx1, wx2);
  if (wy1 > wy2) std::swap(wy1, wy2);
  if (wx1 == wx2 || wy1 == wy2) Fail("SetWindowMapping", "the world rectangle is empty");
  WindowMapping& m = state_.mapping;
  m.on = true;
  m.wx1 = wx1;
  m.wy1 = wy1;
  m.wx2 = wx2;
  m.wy2 = wy2;
  m.orientation = orientation;
  RecomputeMapping();
  state_.worldLastPoint = WorldOf(state_.lastPoint);
}

void Display::ResetWindowMapping() {
  RequireGraphics("ResetWindowMapping");
  state_.mapping.on = false;
}

void Display::RecomputeMapping() {
  WindowMapping& m = state_.mapping;
  const Rect& v = state_.viewport;
  m.sx = (v.x2 - v.x1) / (m.wx2 - m.wx1);
  m.sy = (v.y2 - v.y1) / (m.wy2 - m.wy1);
}

WorldPoint Display::WorldOf(PixelPoint physical) const {
  const WindowMapping& m = state_.mapping;
  const double dx = (physical.x - state_.viewportOrigin.x) / m.sx;
  const double dy = (physical.y - state_.viewportOrigin.y) / m.sy;
  const double y = m.orientation == Orientation::kYDown ? m.wy1 + dy : m.wy2 - dy;
  return {static_cast<float>(m.wx1 + dx), static_cast<float>(y)};
}

// Turns a point argument into a physical pixel and leaves the last point there.
PixelPoint Display::Resolve(Point p) {
  GraphicsState& s = state_;
  PixelPoint physical;
  if (s.mapping.on) {
    const WindowMapping& m = s.mapping;
    WorldPoint w{p.x, p.y};
    if (p.relative) w = {s.worldLastPoint.x + p.x, s.worldLastPoint.y + p.y};
    s.worldLastPoint = w;
    const double y = m.orientation == Orientation::kYDown ? (w.y - m.wy1) * m.sy : (m.wy2 - w.y) * m.sy;
    physical = {ClampCoordinate(s.viewportOrigin.x + RoundHalfEven((w.x - m.wx1) * m.sx)),
                ClampCoordinate(s.viewportOrigin.y + RoundHalfEven(y))};
  } else {
    const PixelPoint base = p.relative ? s.lastPoint : s.viewportOrigin;
    physical = {ClampCoordinate(base.x + RoundHalfEven(p.x)), ClampCoordinate(base.y + RoundHalfEven(p.y))};
  }
  s.lastPoint = physical;
  return physical;
}

int Display::ColourOrCurrent(int colour, const char* operation) const {
  if (colour == kNoColour) return state_.currentColour;
  RequireColour(colour, operation);
  return colour;
}
}  // namespace crossword

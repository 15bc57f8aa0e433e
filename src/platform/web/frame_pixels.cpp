#include "platform/web/frame_pixels.h"

#include <algorithm>
#include <array>

#include "machine/colours.h"

namespace crossword::web {
namespace {

// The palette as canvas pixels: R, G, B, A in memory order, so 0xAABBGGRR read as a
// little-endian word.
constexpr std::array<std::uint32_t, 16> kCanvasPalette = [] {
  std::array<std::uint32_t, 16> pixels{};
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& c = kPalette[i];
    pixels[i] = 0xFF000000U | (std::uint32_t{c.b} << 16) | (std::uint32_t{c.g} << 8) | c.r;
  }
  return pixels;
}();

}  // namespace

void FramePixels::Convert(const Frame& frame, PixelArea area) {
  if (frame.width != width_ || frame.height != height_) {
    width_ = frame.width;
    height_ = frame.height;
    rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
  }
  const int x1 = std::max(area.x, 0), x2 = std::min(area.x + area.width, width_);
  const int y1 = std::max(area.y, 0), y2 = std::min(area.y + area.height, height_);
  for (int y = y1; y < y2; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (int x = x1; x < x2; ++x) rgba_[start + x] = kCanvasPalette[frame.pixels[start + x] & 0x0F];
  }
}

}  // namespace crossword::web

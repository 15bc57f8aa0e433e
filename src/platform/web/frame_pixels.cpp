#include "platform/web/frame_pixels.h"

#include <array>
#include <cstring>

#include "display/colours.h"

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

RowBand FramePixels::Take(const Frame& frame) {
  const bool resized = frame.width != width_ || frame.height != height_;
  width_ = frame.width;
  height_ = frame.height;
  const auto size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (resized) {
    colours_.assign(size, 0);
    rgba_.assign(size, 0);
  }
  int first = -1, last = -1;
  for (int y = 0; y < height_; ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    const std::uint8_t* in = frame.pixels.data() + start;
    if (!resized && std::memcmp(in, colours_.data() + start, static_cast<std::size_t>(width_)) == 0) continue;
    std::memcpy(colours_.data() + start, in, static_cast<std::size_t>(width_));
    std::uint32_t* out = rgba_.data() + start;
    for (int x = 0; x < width_; ++x) out[x] = kCanvasPalette[in[x] & 0x0F];
    if (first < 0) first = y;
    last = y;
  }
  if (first < 0) return {};
  return {first, last - first + 1};
}

}  // namespace crossword::web

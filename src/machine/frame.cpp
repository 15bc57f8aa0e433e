#include "machine/frame.h"

#include <algorithm>
#include <cstring>

#include "data/code_page_437.h"

namespace crossword {
namespace {

int FrameHeight(const Display& display) {
  return display.Mode() == DisplayMode::kText ? kTextScreenHeight : kScreenHeight;
}

void PaintTextCell(const Display& display, int row, int column, Frame& frame) {
  const TextCell& cell = display.TextAt(row, column);
  const data::Glyph& glyph = data::kCodePage437Font[cell.character];
  const auto fg = static_cast<std::uint8_t>(cell.attribute & 0x0F);
  const auto bg = static_cast<std::uint8_t>((cell.attribute >> 4) & 0x07);
  for (int gy = 0; gy < kCellHeight; ++gy) {
    std::uint8_t* out =
        &frame
             .pixels[static_cast<std::size_t>((row - 1) * kCellHeight + gy) * kScreenWidth + (column - 1) * kCellWidth];
    for (int gx = 0; gx < kCellWidth; ++gx) out[gx] = (glyph[gy] & (0x80U >> gx)) != 0 ? fg : bg;
  }
}

}  // namespace

void RenderFrame(const Display& display, Frame& frame) {
  frame.width = kScreenWidth;
  frame.height = FrameHeight(display);
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  RenderFrameArea(display, {0, 0, frame.width, frame.height}, frame);
}

void RenderFrameArea(const Display& display, PixelArea area, Frame& frame) {
  const int x1 = std::max(area.x, 0);
  const int y1 = std::max(area.y, 0);
  const int x2 = std::min(area.x + area.width, frame.width);
  const int y2 = std::min(area.y + area.height, frame.height);
  if (x1 >= x2 || y1 >= y2) return;
  if (display.Mode() != DisplayMode::kText) {
    for (int y = y1; y < y2; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + x1;
      std::memcpy(&frame.pixels[at], &display.Surface()[at], static_cast<std::size_t>(x2 - x1));
    }
    return;
  }
  // Whole cells: a cell is the smallest piece of the text screen.
  for (int row = y1 / kCellHeight + 1; row <= (y2 - 1) / kCellHeight + 1; ++row) {
    for (int column = x1 / kCellWidth + 1; column <= (x2 - 1) / kCellWidth + 1; ++column) {
      PaintTextCell(display, row, column, frame);
    }
  }
}

}  // namespace crossword

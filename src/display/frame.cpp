#include "display/frame.h"

#include <algorithm>

#include "data/code_page_437.h"

namespace crossword {

void RenderFrame(const Display& display, Frame& frame) {
  frame.width = kScreenWidth;
  if (display.Mode() != DisplayMode::kText) {
    frame.height = kScreenHeight;
    frame.pixels.assign(display.Surface().begin(), display.Surface().end());
    return;
  }
  frame.height = kTextScreenHeight;
  frame.pixels.resize(static_cast<std::size_t>(kScreenWidth) * kTextScreenHeight);
  for (int row = 1; row <= kTextModeRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = display.TextAt(row, column);
      const data::Glyph& glyph = data::kCodePage437Font[cell.character];
      const auto fg = static_cast<std::uint8_t>(cell.attribute & 0x0F);
      const auto bg = static_cast<std::uint8_t>((cell.attribute >> 4) & 0x07);
      for (int gy = 0; gy < kCellHeight; ++gy) {
        std::uint8_t* out = &frame.pixels[static_cast<std::size_t>((row - 1) * kCellHeight + gy) * kScreenWidth +
                                          (column - 1) * kCellWidth];
        for (int gx = 0; gx < kCellWidth; ++gx) out[gx] = (glyph[gy] & (0x80U >> gx)) != 0 ? fg : bg;
      }
    }
  }
}

}  // namespace crossword

// Reads text back off the graphics screen, cell by cell, by matching the character set.
#pragma once

#include <optional>
#include <string>

#include "data/code_page_437.h"
#include "machine/display.h"

namespace crossword::testing {

struct ShownCell {
  std::uint8_t code = 0;
  int colour = -1;  // the glyph's colour; -1 for a blank cell
};

// The character shown in the opaque text cell at (row, column), if the cell is one. Pixels
// of the colours in `drawnOver` (bit n for colour n) count as background: lines drawn across
// the cell after its text.
inline std::optional<ShownCell> ReadCell(const Display& d, int row, int column, unsigned drawnOver = 0) {
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  int colour = -1;
  data::Glyph seen{};
  for (int gy = 0; gy < kCellHeight; ++gy) {
    for (int gx = 0; gx < kCellWidth; ++gx) {
      const int c = d.Pixel(x0 + gx, y0 + gy);
      if (c == kBlack || (drawnOver & (1U << c)) != 0) continue;
      if (colour != -1 && c != colour) return std::nullopt;
      colour = c;
      seen[gy] = static_cast<std::uint8_t>(seen[gy] | (0x80U >> gx));
    }
  }
  if (colour == -1) return ShownCell{' ', -1};
  for (int code = 1; code < 256; ++code) {
    if (code != ' ' && data::kCodePage437Font[code] == seen) return ShownCell{static_cast<std::uint8_t>(code), colour};
  }
  return std::nullopt;
}

// The text of `length` cells from (row, column); '?' for a cell that shows no character.
inline std::string ReadText(const Display& d, int row, int column, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const auto cell = ReadCell(d, row, column + i);
    text += cell ? static_cast<char>(cell->code) : '?';
  }
  return text;
}

// The one colour of the non-blank cells in the range, or -1 when none or several.
inline int TextColour(const Display& d, int row, int column, int length) {
  int colour = -1;
  for (int i = 0; i < length; ++i) {
    const auto cell = ReadCell(d, row, column + i);
    if (!cell || cell->colour == -1) continue;
    if (colour != -1 && colour != cell->colour) return -1;
    colour = cell->colour;
  }
  return colour;
}

}  // namespace crossword::testing

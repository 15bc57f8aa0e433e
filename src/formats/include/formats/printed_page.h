// The issue on one sheet of paper: the title and date, the grid with its numbers (and the
// player's letters if asked), the 58 clues in two columns. The page is described once, through
// PageCanvas, and each back end (a PDF, the web page's print view) draws it.
#pragma once

#include <array>
#include <string_view>

#include "model/board_state.h"

namespace crossword::formats {

// Sizes in points (1/72 inch), y downwards from the top of the sheet.
struct PaperSize {
  double width;
  double height;
};
inline constexpr PaperSize kA4{595.276, 841.89};
inline constexpr PaperSize kLetter{612, 792};

enum class Anchor { kStart, kMiddle, kEnd };  // where x is on a line of text
enum class Weight { kRegular, kBold };

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  // A rectangle: filled black, or outlined with a black line `line` points wide.
  virtual void Box(double x, double y, double width, double height, bool filled, double line) = 0;
  // A line of UTF-8 text in a sans-serif face of `size` points, its baseline at y.
  virtual void Text(double x, double baseline, double size, Weight weight, Anchor anchor, std::string_view text) = 0;
};

// Draws the page; with `letters`, the grid holds them.
void DrawPrintedPage(PageCanvas& canvas, PaperSize paper, const std::array<char, kCellCount>* letters);

}  // namespace crossword::formats

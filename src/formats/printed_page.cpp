#include "formats/printed_page.h"

#include <algorithm>
#include <string>

#include "formats/issue_sheet.h"

namespace crossword::formats {
namespace {

constexpr double kMargin = 40;
constexpr double kTitleSize = 20, kLineSize = 11, kHeadingSize = 11, kClueSize = 9;
constexpr double kClueLeading = 10;  // from one clue's baseline to the next
// Caps the cell so that the grid leaves room for the clues: 13 cells of 24 points make 312.
constexpr double kMostCell = 24;
constexpr double kNumberSize = 6.5, kLetterSize = 15;

// Each white cell's box is drawn before its number and letter. A null `letters` gives the blank
// grid.
void DrawGrid(PageCanvas& canvas, double left, double top, double cell, const std::array<char, kCellCount>* letters) {
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      const double x = left + column * cell;
      const double y = top + row * cell;
      if (IsBlock(row, column)) {
        canvas.Box(x, y, cell, cell, true, 0);
        continue;
      }
      canvas.Box(x, y, cell, cell, false, 0.6);
      if (const int number = NumberAt(row, column); number != 0) {
        canvas.Text(x + 1.5, y + kNumberSize + 0.5, kNumberSize, Weight::kRegular, Anchor::kStart,
                    std::to_string(number));
      }
      const char letter = letters != nullptr ? LetterAt(*letters, row, column) : kEmptyCell;
      if (letter != kEmptyCell) {
        canvas.Text(x + cell / 2, y + cell * 0.82, kLetterSize, Weight::kRegular, Anchor::kMiddle,
                    std::string(1, letter));
      }
    }
  }
  // The grid's own frame, a little heavier than the cells'.
  canvas.Box(left, top, kGridSize * cell, kGridSize * cell, false, 1.5);
}

void DrawClues(PageCanvas& canvas, double left, double top, std::string_view heading,
               const std::vector<NumberedClue>& clues) {
  canvas.Text(left, top, kHeadingSize, Weight::kBold, Anchor::kStart, heading);
  double baseline = top + kHeadingSize + 4;
  for (const NumberedClue& clue : clues) {
    // The number ends at 14 and the text starts at 20, so one- and two-digit numbers line up on
    // their last digit.
    canvas.Text(left + 14, baseline, kClueSize, Weight::kBold, Anchor::kEnd, std::to_string(clue.number));
    canvas.Text(left + 20, baseline, kClueSize, Weight::kRegular, Anchor::kStart, clue.text);
    baseline += kClueLeading;
  }
}

}  // namespace

void DrawPrintedPage(PageCanvas& canvas, PaperSize paper, const std::array<char, kCellCount>* letters) {
  const IssueSheet& sheet = Sheet();
  const double middle = paper.width / 2;
  // Text is placed by its baseline, so the title's size is added to the margin: 40 + 20 = 60.
  double y = kMargin + kTitleSize;
  canvas.Text(middle, y, kTitleSize, Weight::kBold, Anchor::kMiddle, sheet.title);
  y += kLineSize + 8;
  canvas.Text(middle, y, kLineSize, Weight::kRegular, Anchor::kMiddle,
              std::string(sheet.volume) + "   " + std::string(sheet.date));
  y += 16;
  // On A4 the width would allow (595.276 - 80) / 13, about 39.6 points, so the cap of 24 decides;
  // only a narrow sheet shrinks the cells.
  const double cell = std::min(kMostCell, (paper.width - 2 * kMargin) / kGridSize);
  DrawGrid(canvas, middle - kGridSize * cell / 2, y, cell, letters);
  y += kGridSize * cell + 28;
  const double column = (paper.width - 2 * kMargin) / 2;
  DrawClues(canvas, kMargin + 20, y, "Across", sheet.across);
  DrawClues(canvas, kMargin + column + 20, y, "Down", sheet.down);
  // Measured from the bottom edge and not from y, so it stays put whatever the blocks above take
  // up.
  canvas.Text(middle, paper.height - kMargin + 14, 7, Weight::kRegular, Anchor::kMiddle, sheet.copyright);
}

}  // namespace crossword::formats

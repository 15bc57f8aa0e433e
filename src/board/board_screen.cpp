#include "board/board_screen.h"

#include "board/board_point.h"
#include "data/board_geometry.h"
#include "data/board_texts.h"
#include "data/header_art.h"
#include "model/grid.h"

namespace crossword {
namespace {

// Screen rectangles of the header bar and of the board area below it.
constexpr Rect kHeaderViewport{0, 0, 639, 55};
constexpr Rect kBoardViewport{0, 59, 639, 479};

constexpr float kWorldRight = 639;
constexpr float kWorldBottom = 479;

// The grid in board coordinates: a double frame, lines every 24 units.
constexpr int kGridOuterLeft = 11, kGridOuterTop = 15, kGridOuterRight = 324, kGridOuterBottom = 328;
constexpr int kGridInnerLeft = 12, kGridInnerTop = 16, kGridInnerRight = 323, kGridInnerBottom = 327;
constexpr int kFirstVerticalLine = 35, kLastVerticalLine = 299;
constexpr int kFirstHorizontalLine = 39, kLastHorizontalLine = 327;
constexpr int kGridStep = 24;

}  // namespace

void DrawTitleLettering(Display& display, const data::TitleLettering& art, int letterStartColour) {
  display.Plot(BoardAt(art.xStart));
  display.DrawStrokeMacro(art.xScale);
  display.DrawStrokeMacro(art.x);
  display.DrawStrokeMacro(art.letterScale);
  for (const data::ArtLetter& letter : art.word) {
    display.Plot(BoardAt(letter.start), letterStartColour);
    for (const std::string_view macro : letter.macros) {
      if (!macro.empty()) display.DrawStrokeMacro(macro);
    }
  }
}

void MapWorldCoordinates(Display& display) {
  display.SetWindowMapping(0, 0, kWorldRight, kWorldBottom, Orientation::kYDown);
}

int CellAtScreenPixel(int x, int y) {
  // The board's world y runs over the 421 screen rows of its viewport; x is one to one.
  const double worldX = x - kBoardViewport.x1;
  const double worldY = (y - kBoardViewport.y1) * kWorldBottom / (kBoardViewport.y2 - kBoardViewport.y1);
  if (worldX < kGridInnerLeft || worldX >= kGridInnerRight || worldY < kGridInnerTop || worldY >= kGridInnerBottom) {
    return 0;
  }
  const int column = static_cast<int>((worldX - kGridInnerLeft) / kGridStep);
  const int row = static_cast<int>((worldY - kGridInnerTop) / kGridStep);
  return CellAt(row, column);
}

void DrawHeaderBar(Game& game) {
  Display& d = game.display;
  d.SetViewport(kHeaderViewport.x1, kHeaderViewport.y1, kHeaderViewport.x2, kHeaderViewport.y2, kWhite);
  MapWorldCoordinates(d);

  // The X's first stroke covers the point that places the pen; the letters' points are white.
  DrawTitleLettering(d, data::HeaderLettering, kWhite);
  d.DrawBox(BoardAt(data::kHeaderBarFrom), BoardAt(data::kHeaderBarTo), kBlue);
  d.FloodFill(BoardAt(data::kHeaderBarSeed), kBlue, kBlue);
  d.ResetWindowMapping();

  d.SetColour(kGreen);
  for (const data::TextAt& line : data::HeaderTitleLines) {
    d.SetTextPosition(line.row, line.column);
    d.WriteText(line.text, false);
  }
  d.SetColour(kBlack);
}

void DrawBoardGrid(Game& game) {
  Display& d = game.display;
  d.SetViewport(kBoardViewport.x1, kBoardViewport.y1, kBoardViewport.x2, kBoardViewport.y2, kLightGrey);
  MapWorldCoordinates(d);
  d.DrawBox(BoardAt(kGridOuterLeft, kGridOuterTop), BoardAt(kGridOuterRight, kGridOuterBottom), kBlack);
  d.DrawBox(BoardAt(kGridInnerLeft, kGridInnerTop), BoardAt(kGridInnerRight, kGridInnerBottom), kBlack);
  for (int x = kFirstVerticalLine; x <= kLastVerticalLine; x += kGridStep) {
    d.DrawLine(BoardAt(x, kGridInnerTop), BoardAt(x, kGridInnerBottom), kBlack);
  }
  for (int y = kFirstHorizontalLine; y <= kLastHorizontalLine; y += kGridStep) {
    d.DrawLine(BoardAt(kGridInnerLeft, y), BoardAt(kGridInnerRight, y), kBlack);
  }
  for (const data::BoardPoint seed : data::BlackCellSeeds) d.FloodFill(BoardAt(seed), kBlack, kBlack);
}

void DrawHelpPanel(Game& game) {
  Display& d = game.display;
  for (const data::HelpLine& line : data::HelpPanel) {
    d.SetTextPosition(line.row, data::kHelpColumn);
    bool keyName = false;
    for (const std::string_view segment : line.segments) {
      if (segment.empty()) break;
      d.SetColour(keyName ? kYellow : kLightGrey);
      d.WriteText(segment, false);
      keyName = !keyName;
    }
  }
  d.SetColour(kGreen);
  for (const data::TextAt& line : data::ClueFrames) {
    d.SetTextPosition(line.row, line.column);
    d.WriteText(line.text, false);
  }
}

}  // namespace crossword

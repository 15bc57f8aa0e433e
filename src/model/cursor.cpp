#include "model/cursor.h"

#include "data/board_geometry.h"
#include "model/grid.h"

namespace crossword {
namespace {

constexpr int kMarkLength = 12;  // the mark runs from cursorX to cursorX + 12

// Two lines, each plotted at its left end in grey and drawn from there in `colour`.
void DrawMark(Game& game, int colour) {
  Display& d = game.display;
  const auto x = static_cast<float>(game.board.cursorX);
  for (int line = 0; line < 2; ++line) {
    const auto y = static_cast<float>(game.board.cursorY + line);
    d.Plot(At(x, y), kLightGrey);
    d.DrawLine(At(x + kMarkLength, y), colour);
  }
}

void Move(Game& game, int rowStep, int columnStep) {
  game.board.cursorCell = static_cast<std::int16_t>(NeighbourCell(game.board.cursorCell, rowStep, columnStep));
  PlaceCursor(game);
  ShowCursorMark(game);
}

}  // namespace

int NeighbourCell(int cell, int rowStep, int columnStep) {
  const GridCell from = CellPosition(cell);
  GridCell at = from;
  // Every row and column holds letter cells, so the walk always ends on another cell.
  for (int step = 1; step < kGridSize; ++step) {
    at.row = (at.row + rowStep + kGridSize) % kGridSize;
    at.column = (at.column + columnStep + kGridSize) % kGridSize;
    if (const int found = CellAt(at.row, at.column); found != 0) return found;
  }
  return cell;
}

void PlaceCursor(Game& game) {
  const GridCell at = CellPosition(game.board.cursorCell);
  game.board.cursorY = static_cast<std::int16_t>(data::CursorRowY[at.row]);
  game.board.cursorX = static_cast<std::int16_t>(data::CursorColumnX[at.column]);
}

void ShowCursorMark(Game& game) { DrawMark(game, kRed); }
void HideCursorMark(Game& game) { DrawMark(game, kLightGrey); }

void MoveCursorUp(Game& game) { Move(game, -1, 0); }
void MoveCursorDown(Game& game) { Move(game, 1, 0); }
void MoveCursorRight(Game& game) { Move(game, 0, 1); }
void MoveCursorLeft(Game& game) { Move(game, 0, -1); }

}  // namespace crossword

#include "platform/web/cell_tap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/board_screen.h"
#include "data/board_geometry.h"
#include "model/board_state.h"
#include "model/cursor.h"
#include "model/grid.h"

namespace crossword::web {
namespace {

// Where a route of arrows leaves the cursor, by the game's own moves.
int Follow(int from, const std::vector<Arrow>& route) {
  int cell = from;
  for (const Arrow arrow : route) {
    switch (arrow) {
      case Arrow::kUp: cell = NeighbourCell(cell, -1, 0); break;
      case Arrow::kDown: cell = NeighbourCell(cell, 1, 0); break;
      case Arrow::kRight: cell = NeighbourCell(cell, 0, 1); break;
      case Arrow::kLeft: cell = NeighbourCell(cell, 0, -1); break;
    }
  }
  return cell;
}

TEST(ArrowsToCell, EveryRouteEndsOnItsCellInFewPresses) {
  for (int from = 1; from <= kCellCount; ++from) {
    for (int to = 1; to <= kCellCount; ++to) {
      const std::vector<Arrow> route = ArrowsToCell(from, to);
      ASSERT_EQ(Follow(from, route), to) << from << " to " << to;
      // Rows and columns wrap: no cell is more than half a row and half a column away, and
      // black cells only shorten the walk along a line.
      ASSERT_LE(route.size(), 12u) << from << " to " << to;
    }
  }
}

TEST(ArrowsToCell, ShortestRoutesOverBlackCellsAndEdges) {
  const struct {
    int from, to;
    std::vector<Arrow> route;
  } cases[] = {
      {1, 1, {}},
      {1, 2, {Arrow::kRight}},
      {2, 1, {Arrow::kLeft}},
      // From the first cell of the top row (column 2) to its last (column 10): leftwards over
      // the wrap and the black cells at both ends is one press.
      {1, CellAt(0, 10), {Arrow::kLeft}},
      // Across the black cell between columns 5 and 7 of the top row: one press.
      {CellAt(0, 5), CellAt(0, 7), {Arrow::kRight}},
      {CellAt(0, 2), CellAt(1, 2), {Arrow::kDown}},
      {CellAt(0, 2), CellAt(12, 2), {Arrow::kUp}},
      {CellAt(0, 2), CellAt(1, 3), {Arrow::kRight, Arrow::kDown}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArrowsToCell(c.from, c.to), c.route) << c.from << " to " << c.to;
  }
}

TEST(ArrowsToCell, NoRouteToOrFromWhatIsNoLetterCell) {
  EXPECT_TRUE(ArrowsToCell(0, 5).empty());
  EXPECT_TRUE(ArrowsToCell(5, 0).empty());
  EXPECT_TRUE(ArrowsToCell(5, kCellCount + 1).empty());
}

// The screen pixel of the cursor mark's left end in a cell, as the game draws it.
int MarkScreenY(int row) {
  return 59 + static_cast<int>(std::lround(data::CursorRowY[static_cast<std::size_t>(row)] * 420.0 / 479.0));
}

TEST(CellAtScreenPixel, EachCellIsFoundWhereItsCursorMarkIsDrawn) {
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const GridCell at = CellPosition(cell);
    EXPECT_EQ(CellAtScreenPixel(data::CursorColumnX[static_cast<std::size_t>(at.column)], MarkScreenY(at.row)), cell);
  }
}

TEST(CellAtScreenPixel, BlackCellsAndPointsOffTheGridAreNoCell) {
  for (const data::BoardPoint seed : data::BlackCellSeeds) {
    EXPECT_EQ(CellAtScreenPixel(seed.x, 59 + static_cast<int>(seed.y * 420.0 / 479.0)), 0) << seed.x << "," << seed.y;
  }
  const struct { int x, y; } outside[] = {{5, 200}, {400, 200}, {100, 30}, {100, 479}, {-1, -1}, {639, 479}};
  for (const auto& p : outside) EXPECT_EQ(CellAtScreenPixel(p.x, p.y), 0) << p.x << "," << p.y;
}

}  // namespace
}  // namespace crossword::web

/*
 * Checks how the cursor travels over the 125 white cells and where its red mark is painted. The
 * lists name the moves that wrap round the grid or pass over black squares, and a second test
 * expects every cell not listed to lead to the square next door, so a missing entry fails there.
 * The mark tests drive a whole game through the harness, set the cursor by writing the board, and
 * read the result back from the painted pixels.
 */
#include "model/cursor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/grid.h"
#include "support/display_fixture.h"
#include "support/game_harness.h"
#include "support/screen_facts.h"

namespace crossword {
namespace {

// Both ends are cell numbers, 1 to 125, counted over the white cells in reading order.
struct Move {
  int from;
  int to;
};

struct MoveList {
  const char* name;
  int rowStep, columnStep;
  std::vector<Move> moves;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const MoveList& c, std::ostream* os) { *os << c.name; }

// Reversing every pair of a list gives the list of the opposite direction.
MoveList Reversed(const char* name, const MoveList& list) {
  MoveList r{name, -list.rowStep, -list.columnStep, {}};
  for (const Move m : list.moves) r.moves.push_back({m.to, m.from});
  return r;
}

// The last cell of each of the 13 rows leads to the first cell of the same row: 8 goes back to 1,
// not on to 9 in the row below.
const MoveList kRightWraps{"RightWraps",
                           0,
                           1,
                           {{8, 1},
                            {18, 9},
                            {30, 19},
                            {41, 31},
                            {48, 42},
                            {59, 49},
                            {66, 60},
                            {77, 67},
                            {84, 78},
                            {95, 85},
                            {107, 96},
                            {117, 108},
                            {125, 118}}};
const MoveList kLeftWraps{"LeftWraps",
                          0,
                          -1,
                          {{1, 8},
                           {9, 18},
                           {19, 30},
                           {31, 41},
                           {42, 48},
                           {49, 59},
                           {60, 66},
                           {67, 77},
                           {78, 84},
                           {85, 95},
                           {96, 107},
                           {108, 117},
                           {118, 125}}};
// One pair for each column, from its lowest white cell to its highest. These need not touch the
// edges: 90 is in row 10 and 36 in row 4.
const MoveList kDownWraps{"DownWraps",
                          1,
                          0,
                          {{90, 36},
                           {96, 19},
                           {107, 30},
                           {108, 9},
                           {117, 18},
                           {118, 1},
                           {119, 2},
                           {120, 3},
                           {121, 4},
                           {122, 5},
                           {123, 6},
                           {124, 7},
                           {125, 8}}};
const MoveList kUpWraps{"UpWraps",
                        -1,
                        0,
                        {{1, 118},
                         {2, 119},
                         {3, 120},
                         {4, 121},
                         {5, 122},
                         {6, 123},
                         {7, 124},
                         {8, 125},
                         {9, 108},
                         {18, 117},
                         {19, 96},
                         {30, 107},
                         {36, 90}}};
// Moves over black squares within a row. The numbering leaves those squares out, so each target is
// the start plus one: 4 stands in column 6 and 5 in column 8, counted from 1.
const MoveList kRightJumps{"RightJumps",
                           0,
                           1,
                           {{4, 5},
                            {13, 14},
                            {24, 25},
                            {33, 34},
                            {38, 39},
                            {44, 45},
                            {45, 46},
                            {52, 53},
                            {55, 56},
                            {70, 71},
                            {73, 74},
                            {80, 81},
                            {81, 82},
                            {87, 88},
                            {92, 93},
                            {101, 102},
                            {112, 113},
                            {121, 122}}};
// A jump may pass more than one black square: 34 is in row 4 and 61 in row 7, so two lie between.
const MoveList kDownJumps{"DownJumps",
                          1,
                          0,
                          {{22, 52},
                           {27, 56},
                           {34, 61},
                           {35, 53},
                           {37, 55},
                           {38, 65},
                           {49, 67},
                           {50, 68},
                           {51, 69},
                           {57, 75},
                           {58, 76},
                           {59, 77},
                           {61, 88},
                           {65, 92},
                           {70, 99},
                           {71, 89},
                           {73, 91},
                           {74, 104}}};

class MoveListTest : public ::testing::TestWithParam<MoveList> {};

TEST_P(MoveListTest, EveryMoveReachesItsCell) {
  for (const Move m : GetParam().moves) {
    EXPECT_EQ(NeighbourCell(m.from, GetParam().rowStep, GetParam().columnStep), m.to) << m.from;
  }
}

// The left and up jumps are derived, so 22 to 52 going down also tests 52 to 22 going up.
INSTANTIATE_TEST_SUITE_P(CheckLists, MoveListTest,
                         ::testing::Values(kRightWraps, kLeftWraps, kDownWraps, kUpWraps, kRightJumps,
                                           Reversed("LeftJumps", kRightJumps), kDownJumps,
                                           Reversed("UpJumps", kDownJumps)),
                         [](const ::testing::TestParamInfo<MoveList>& info) { return std::string(info.param.name); });

TEST(MoveTest, AllOtherMovesGoToTheAdjacentCell) {
  const std::vector<MoveList> lists{kRightWraps, kLeftWraps,
                                    kDownWraps,  kUpWraps,
                                    kRightJumps, Reversed("", kRightJumps),
                                    kDownJumps,  Reversed("", kDownJumps)};
  for (const auto& [rowStep, columnStep] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
    std::set<int> listed;
    for (const MoveList& l : lists) {
      // A direction takes both its wraps and its jumps. For a step right that is 13 and 18 starts,
      // which leaves 94 of the 125 cells to the adjacent rule.
      if (l.rowStep != rowStep || l.columnStep != columnStep) continue;
      for (const Move m : l.moves) listed.insert(m.from);
    }
    for (int cell = 1; cell <= 125; ++cell) {
      if (listed.count(cell) != 0) continue;
      const GridCell at = CellPosition(cell);
      // The wrap lists hold every cell whose neighbour would be off the grid, so row and column
      // stay inside it here. A jump left out of its list would show as an expected 0.
      EXPECT_EQ(NeighbourCell(cell, rowStep, columnStep), CellAt(at.row + rowStep, at.column + columnStep))
          << cell << " by " << rowStep << "," << columnStep;
    }
  }
}

TEST(GridTest, CellIndexNumbersTheWhiteCellsInReadingOrder) {
  EXPECT_EQ(CellPosition(1).row, 0);
  EXPECT_EQ(CellPosition(1).column, 2);
  EXPECT_EQ(CellPosition(125).row, 12);
  EXPECT_EQ(CellPosition(125).column, 10);
  // 0 is the number of a black square; rows and columns count from 0, cells from 1.
  EXPECT_EQ(CellAt(0, 0), 0);
  EXPECT_EQ(CellAt(4, 6), 45);
  for (int cell = 1; cell <= 125; ++cell) {
    const GridCell at = CellPosition(cell);
    EXPECT_EQ(CellAt(at.row, at.column), cell);
  }
}

struct MarkRows {
  int cell;
  int cursorX, cursorY;
  // Runs on another scale than cursorY: from cell 67 to cell 78, one row lower, cursorY grows by
  // 24 and this by 21.
  int firstScreenRow;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const MarkRows& c, std::ostream* os) { *os << "cell " << c.cell; }

class CursorMarkTest : public ::testing::TestWithParam<MarkRows> {};

TEST_P(CursorMarkTest, MarkLiesOnTheThirdAndSecondRowsAboveTheCellsBottomLine) {
  testing::GameHarness h;
  h.StartOnBoard();
  // The mark at the starting cell has to go before the cursor is moved; red left there would widen
  // the bounds measured below.
  HideCursorMark(h.game);
  h.game.board.cursorCell = static_cast<std::int16_t>(GetParam().cell);
  PlaceCursor(h.game);
  EXPECT_EQ(h.game.board.cursorX, GetParam().cursorX);
  EXPECT_EQ(h.game.board.cursorY, GetParam().cursorY);
  ShowCursorMark(h.game);
  const int y = GetParam().firstScreenRow;
  // The bounds include both ends: for cell 1 the mark covers x 69 to 81 and y 90 to 91, 13 pixels
  // by 2.
  EXPECT_EQ(testing::BoundsOfColour(h.display, {0, 59, 325, 479}, kRed),
            (testing::Bounds{GetParam().cursorX, y, GetParam().cursorX + 12, y + 1}));
}

// In these six cells cursorX is 21 plus 24 for each column further left, so cell 45, in the
// seventh column, has 165.
INSTANTIATE_TEST_SUITE_P(Rows, CursorMarkTest,
                         ::testing::Values(MarkRows{1, 69, 35, 90}, MarkRows{67, 21, 204, 238},
                                           MarkRows{77, 309, 204, 238}, MarkRows{78, 21, 228, 259},
                                           MarkRows{125, 261, 324, 343}, MarkRows{45, 165, 131, 174}),
                         [](const ::testing::TestParamInfo<MarkRows>& info) {
                           return "Cell" + std::to_string(info.param.cell);
                         });

TEST(HideCursorMarkTest, RepaintsOnlyTheMarkLines) {
  testing::GameHarness h;
  h.StartOnBoard();
  h.ContinueText("W");
  const Pixels before = h.display.Surface();
  HideCursorMark(h.game);
  const auto changed = testing::ChangedPixels(before, h.display);
  // 13 by 2 pixels is the whole mark. The loop then holds the changes to its two rows, so the
  // picture above and below them stays as it was.
  EXPECT_EQ(changed.size(), 26U);
  for (const auto& [x, y] : changed) EXPECT_TRUE(y == 90 || y == 91) << x << "," << y;
}

}  // namespace
}  // namespace crossword

// The board screen at start-up, measured against the facts of its layout.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "data/publisher_texts.h"
#include "support/display_fixture.h"
#include "support/game_harness.h"
#include "support/screen_facts.h"
#include "support/screen_text.h"

namespace crossword {
namespace {

using testing::Bounds;
using testing::BoundsOfColour;
using testing::GameHarness;

// GoogleTest builds a new fixture for each test, so the board is always fresh from StartOnBoard
// and no test sees another's keys or drawing.
class BoardScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { h.StartOnBoard(); }
  const Display& d() const { return h.display; }
  GameHarness h;
};

TEST_F(BoardScreenTest, HeaderIsWhiteButForTheArtAndTheGapBelowIsBlack) {
  const std::set<int> allowed{kWhite, kRed, kBlue, kGreen, kBlack};
  for (int y = 0; y <= 55; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_TRUE(allowed.count(d().Pixel(x, y))) << x << "," << y;
  }
  // Black in the header only behind the title lines.
  EXPECT_EQ(BoundsOfColour(d(), {0, 0, 639, 55}, kBlack), (Bounds{328, 16, 559, 47}));
  EXPECT_EQ(d().Pixel(0, 0), kWhite);
  EXPECT_EQ(d().Pixel(639, 55), kWhite);
  for (int y = 56; y <= 58; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(d().Pixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(BoardScreenTest, TitleArtStandsWhereItShould) {
  // The X and the letters after it are both red, so the search is split between x 74 and 75; one
  // search would give only the box around both.
  EXPECT_EQ(BoundsOfColour(d(), {0, 0, 74, 55}, kRed), (Bounds{20, 5, 68, 53})) << "the X";
  EXPECT_EQ(BoundsOfColour(d(), {75, 0, 300, 55}, kRed), (Bounds{80, 4, 248, 41})) << "W O R D";
  EXPECT_EQ(BoundsOfColour(d(), {0, 0, 639, 55}, kBlue), (Bounds{80, 44, 248, 54})) << "the bar";
  // The letters are filled, not outlined: the middle of the X's crossing is red.
  EXPECT_EQ(d().Pixel(44, 29), kRed);
  // The bar is solid.
  EXPECT_EQ(testing::CountColour(d(), {80, 44, 248, 54}, kBlue), 169 * 11);
  // The title's bounds are limits, since glyphs need not reach the edges of their cells: columns
  // 42-70 span x 41 * 8 = 328 to 70 * 8 - 1 = 559, and text rows 2-3 span y 16 to 47.
  const Bounds title = BoundsOfColour(d(), {300, 0, 639, 55}, kGreen);
  EXPECT_GE(title.x1, 328);
  EXPECT_LE(title.x2, 559);
  EXPECT_GE(title.y1, 16);
  EXPECT_LE(title.y2, 47);
  EXPECT_EQ(testing::ReadText(d(), 2, 42, 29), "  The DAVENFOLD Crossword    ");
  EXPECT_EQ(testing::ReadText(d(), 3, 42, 29), " VOL I - 7    March 27, 1995 ");
  EXPECT_EQ(testing::TextColour(d(), 2, 42, 29), kGreen);
}

TEST_F(BoardScreenTest, GridOccupiesItsRectangle) {
  // The search starts at y 59, below the black gap of rows 56-58, which would otherwise stretch
  // the box.
  const Bounds grid = BoundsOfColour(d(), {0, 59, 325, 351}, kBlack);
  EXPECT_EQ(grid, (Bounds{11, 72, 324, 347}));
  // Frame corners, and a cell's grey inside.
  EXPECT_EQ(d().Pixel(11, 72), kBlack);
  EXPECT_EQ(d().Pixel(324, 347), kBlack);
  EXPECT_EQ(d().Pixel(12, 73), kBlack);
  EXPECT_EQ(d().Pixel(70, 80), kLightGrey);  // cell 1
  EXPECT_EQ(d().Pixel(20, 80), kBlack);      // the black cell at row 0, column 0
}

TEST_F(BoardScreenTest, FortyFourBlackCellsAndNoMore) {
  // Sample each cell's middle: 44 black, 125 grey.
  int black = 0;
  int grey = 0;
  for (int row = 0; row < 13; ++row) {
    for (int column = 0; column < 13; ++column) {
      const int x = 23 + 24 * column;
      // Board y is scaled from 0-479 to 0-420 and moved down by 59: row 0 gives 27 * 420 / 479 =
      // 23.7, so y 83, and row 12 gives 276.2, so y 335.
      const int y = 59 + static_cast<int>(std::lround((27 + 24 * row) * 420.0 / 479.0));
      const int c = d().Pixel(x, y);
      black += c == kBlack ? 1 : 0;
      grey += c == kLightGrey ? 1 : 0;
    }
  }
  // The two counts add up to 13 * 13 = 169, so a middle of any third colour would make one of them
  // fall short.
  EXPECT_EQ(black, 44);
  EXPECT_EQ(grey, 125);
}

TEST_F(BoardScreenTest, ClueNumberOneIsTheWorkedDigit) {
  // The "1" drawn from pen (62,81): ten pixels, with a flag and a foot.
  const std::set<std::pair<int, int>> one{{62, 76}, {63, 75}, {63, 76}, {63, 77}, {63, 78},
                                          {63, 79}, {63, 80}, {63, 81}, {62, 81}, {64, 81}};
  for (int y = 74; y <= 82; ++y) {
    for (int x = 60; x <= 66; ++x) {
      // The two sides must agree over the whole 7 by 9 window, so a missing pixel fails and so
      // does a stray black one in the margin around the digit.
      EXPECT_EQ(d().Pixel(x, y) == kBlack, one.count({x, y}) == 1) << x << "," << y;
    }
  }
}

TEST_F(BoardScreenTest, CursorMarkStartsOnCellOne) {
  // The region leaves out the other red on the screen: the title art above y 59, and the signature
  // and the panel frame right of x 325.
  EXPECT_EQ(BoundsOfColour(d(), {0, 59, 325, 479}, kRed), (Bounds{69, 90, 81, 91}));
}

TEST_F(BoardScreenTest, SignatureRunsDownBesideTheGrid) {
  const Bounds signature = BoundsOfColour(d(), {325, 59, 351, 479}, kRed);
  ASSERT_FALSE(signature.Empty());
  EXPECT_GE(signature.x1, 326);
  EXPECT_LE(signature.x2, 340);
  EXPECT_GE(signature.y1, 119);
  EXPECT_LE(signature.y2, 347);
}

TEST_F(BoardScreenTest, NoticePanelFillsTheRightSide) {
  EXPECT_EQ(BoundsOfColour(d(), {341, 59, 639, 479}, kRed), (Bounds{352, 72, 630, 347}));
  EXPECT_EQ(d().Pixel(355, 75), kGreen);
  EXPECT_EQ(d().Pixel(500, 68), kYellow) << "the single point above the frame";
  // The shade block, text rows 6-21, columns 46-77, holds the notice in rows 7-20, columns 49-74.
  const std::string shade(32, '\xB2');
  EXPECT_EQ(testing::ReadText(d(), 6, 46, 32), shade);
  EXPECT_EQ(testing::ReadText(d(), 21, 46, 32), shade);
  EXPECT_EQ(testing::TextColour(d(), 6, 46, 32), kGreen);
  for (int row = 7; row <= 20; ++row) {
    EXPECT_EQ(testing::ReadText(d(), row, 46, 3), shade.substr(0, 3)) << row;
    EXPECT_EQ(testing::ReadText(d(), row, 75, 3), shade.substr(0, 3)) << row;
  }
  EXPECT_EQ(testing::ReadText(d(), 8, 49, 26), "        ATTENTION         ");
  EXPECT_EQ(testing::ReadText(d(), 19, 49, 26), "  Shown At End Of Verad   ");
  EXPECT_EQ(testing::TextColour(d(), 8, 49, 26), kYellow);
  EXPECT_EQ(testing::ReadText(d(), 16, 49, 26), std::string(data::NoticePublisherLines[0]));
  EXPECT_EQ(testing::ReadText(d(), 17, 49, 26), std::string(data::NoticePublisherLines[1]));
  // Outside the block the field is green up to the inner frame.
  EXPECT_EQ(d().Pixel(359, 200), kGreen);
  // Column 46 starts at x 45 * 8 = 360 and column 77 ends at 77 * 8 - 1 = 615, so 359 and 616 are
  // the nearest pixels on either side of the block.
  EXPECT_EQ(d().Pixel(616, 200), kGreen);
}

TEST_F(BoardScreenTest, HelpPanelAndClueFramesAreBlackBands) {
  // Help: rows 23-29, columns 45-79; frames: columns 2-41 of rows 23-25 and 27-29.
  for (int y = 22 * 16; y < 29 * 16; ++y) {
    // The band's own pixel is tested only for not being grey, so it may hold any other colour,
    // while the pixels just outside, x 351 and 632, must be grey.
    EXPECT_NE(d().Pixel(44 * 8 + 1, y), kLightGrey);
    EXPECT_EQ(d().Pixel(44 * 8 - 1, y), kLightGrey);
    EXPECT_EQ(d().Pixel(79 * 8, y), kLightGrey);
  }
  EXPECT_EQ(d().Pixel(10, 25 * 16 + 8), kLightGrey) << "the gap row 26 between the frames";
  EXPECT_EQ(d().Pixel(7, 23 * 16), kLightGrey);
  EXPECT_EQ(d().Pixel(41 * 8, 23 * 16), kLightGrey);
}

TEST_F(BoardScreenTest, CluePanelStartsOnAcrossOneBrightAndDownOneDim) {
  EXPECT_EQ(h.game.board.acrossNumber, 1);
  EXPECT_EQ(h.game.board.downNumber, 1);
  const Bounds across = BoundsOfColour(d(), {3 * 8, 23 * 16, 39 * 8 - 1, 24 * 16 - 1}, kYellow);
  const Bounds down = BoundsOfColour(d(), {3 * 8, 27 * 16, 39 * 8 - 1, 28 * 16 - 1}, kDarkGrey);
  EXPECT_FALSE(across.Empty());
  EXPECT_FALSE(down.Empty());
  // Finding dark grey in the Down row would not rule out yellow beside it, so the bright colour
  // must be shown to be missing as well.
  EXPECT_TRUE(BoundsOfColour(d(), {3 * 8, 27 * 16, 39 * 8 - 1, 28 * 16 - 1}, kYellow).Empty());
  EXPECT_EQ(h.display.State().currentColour, kYellow);
}

}  // namespace
}  // namespace crossword

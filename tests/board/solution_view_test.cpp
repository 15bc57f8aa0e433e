#include "board/solution_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/puzzle.h"
#include "data/solution_art.h"
#include "support/display_fixture.h"
#include "support/game_harness.h"
#include "support/screen_facts.h"
#include "support/screen_text.h"

namespace crossword {
namespace {

using testing::GameHarness;

int ScreenY(int boardY) { return 59 + static_cast<int>(std::lround(boardY * 420.0 / 479.0)); }

// The board with a few letters, then the view shown: `before` is the board, the display the view.
class SolutionViewTest : public ::testing::Test {
 protected:
  void Show(const std::vector<KeyEvent>& afterwards = {}) {
    h.Text(" SOLVE").Snapshot().Text("\\").Snapshot();
    for (const KeyEvent k : afterwards) h.Keys({k});
    h.Snapshot();
    h.Run();
    ASSERT_GE(h.host.snapshots.size(), 2U);
  }
  const Pixels& Board() const { return h.host.snapshots.at(0); }
  const Pixels& View() const { return h.host.snapshots.at(1); }
  const Pixels& Last() const { return h.host.snapshots.back(); }
  GameHarness h;
};

TEST_F(SolutionViewTest, ShowsTheSolutionLettersInYellow) {
  Show();
  // The cell of grid row r, column c stands at text row r + 6, column 53 + 2c; the red grid and
  // the edges of the grey covers are drawn across the text afterwards.
  for (int row = 0; row < 13; ++row) {
    for (int column = 0; column < 13; ++column) {
      if (data::GridPattern[row][column] == '#') continue;
      const auto cell = testing::ReadCell(h.display, row + 6, 53 + 2 * column, (1U << kRed) | (1U << kLightGrey));
      ASSERT_TRUE(cell.has_value()) << row << "," << column;
      EXPECT_EQ(cell->code, data::SolutionRows[row][2 * column + 1]) << row << "," << column;
      EXPECT_EQ(cell->colour, kYellow);
    }
  }
  EXPECT_EQ(testing::ReadText(h.display, 20, 56, 19), " Press Any Key.... ");
  EXPECT_EQ(testing::TextColour(h.display, 20, 56, 19), kRed);
}

TEST_F(SolutionViewTest, RedGridFramesTheLetters) {
  Show();
  EXPECT_EQ(testing::BoundsOfColour(h.display, {341, 59, 639, 479}, kRed), (testing::Bounds{352, 72, 630, 347}));
  // Solution row 3 has one black cell, in column 7: the line at 523 lies inside its cover.
  for (int i = 0; i < 12; ++i) {
    const int x = 427 + 16 * i;
    EXPECT_EQ(h.display.Pixel(x, ScreenY(68)), x == 523 ? kLightGrey : kRed) << x;
  }
  EXPECT_EQ(h.display.Pixel(500, ScreenY(21)), kRed) << "the top line";
}

TEST_F(SolutionViewTest, CoversTurnTheBlackCellsGrey) {
  Show();
  // The middle of a black cell's text cell is grey; a white cell's top left pixel stays black.
  for (int row = 0; row < 13; ++row) {
    for (int column = 0; column < 13; ++column) {
      const int x = (52 + 2 * column) * 8;
      const int y = (5 + row) * 16;
      if (data::GridPattern[row][column] == '#') {
        EXPECT_EQ(h.display.Pixel(x + 3, y + 8), kLightGrey) << row << "," << column;
      } else {
        EXPECT_EQ(h.display.Pixel(x, y), kBlack) << row << "," << column;
      }
    }
  }
  // The covers are drawn as their numbers give them, and under the board mapping covers 4 and
  // 5 start on the bottom pixel row of the white cells above them (text row 8 ends at 127).
  EXPECT_EQ(ScreenY(77), 127);
  EXPECT_EQ(h.display.Pixel(461, 127), kLightGrey);
  EXPECT_EQ(h.display.Pixel(569, 127), kLightGrey);
  EXPECT_EQ(h.display.Pixel(461, 126), kBlack);
}

TEST_F(SolutionViewTest, ClosingRestoresTheScreenExactly) {
  Show({CharacterEvent('x')});
  EXPECT_EQ(Last(), Board());
  EXPECT_EQ(h.display.State().currentColour, kYellow);
  EXPECT_EQ(h.game.board.Letter(1), 'E') << "the key that closes the view is not typed";
  EXPECT_EQ(h.host.Left(), 0U);
}

TEST_F(SolutionViewTest, KeysWithoutACharacterCodeLeaveItUp) {
  Show({testing::kRightKey, ExtendedEvent(59)});
  EXPECT_EQ(Last(), View());
  EXPECT_EQ(h.game.board.cursorCell, 1);
}

TEST_F(SolutionViewTest, ASlashClosesItWithoutShowingItAgain) {
  Show({CharacterEvent('/')});
  EXPECT_EQ(Last(), Board());
}

TEST_F(SolutionViewTest, ShownTwiceLooksTheSame) {
  Show({CharacterEvent(' '), CharacterEvent('\\')});
  EXPECT_EQ(Last(), View());
}

}  // namespace
}  // namespace crossword

/*
 * Checks the drawn title page by its pixels and text, and which keys end the wait there. The
 * fixture runs the game with no keys at all, so its tests look at the page just as it stands while
 * waiting. The wait tests queue keys on a harness of their own and see whether the run stays on
 * the page or goes on to the board.
 */
#include "lifecycle/title_page.h"

#include <gtest/gtest.h>

#include "support/game_harness.h"
#include "support/screen_facts.h"
#include "support/screen_text.h"

namespace crossword {
namespace {

using testing::GameHarness;

class TitlePageTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Run(); }  // no key: the run stops at the title page
  const Display& d() const { return h.display; }
  GameHarness h;
};

TEST_F(TitlePageTest, OctagonalFramesWithTheBlueBandBetween) {
  struct Corner {
    int x, y;
  };
  // Each frame is an octagon, so each of its four corners gives two points, the ends of the bevel.
  // The first eight points are the outer frame, cut by 8 pixels; the other eight are the inner
  // one, cut by 4.
  for (const Corner c : {Corner{8, 0}, Corner{631, 0}, Corner{639, 8}, Corner{639, 451}, Corner{631, 459},
                         Corner{8, 459}, Corner{0, 451}, Corner{0, 8}, Corner{16, 12}, Corner{624, 12}, Corner{628, 16},
                         Corner{628, 443}, Corner{624, 447}, Corner{16, 447}, Corner{12, 443}, Corner{12, 16}}) {
    EXPECT_EQ(d().Pixel(c.x, c.y), kWhite) << c.x << "," << c.y;
  }
  EXPECT_EQ(d().Pixel(0, 0), kBlack) << "outside the bevelled corner";
  EXPECT_EQ(d().Pixel(20, 4), kBlue);
  EXPECT_EQ(d().Pixel(4, 200), kBlue);
  EXPECT_EQ(d().Pixel(635, 300), kBlue);
  EXPECT_EQ(d().Pixel(300, 455), kBlue);
  EXPECT_EQ(d().Pixel(15, 15), kBlack) << "inside the inner frame's corner";
  // The outer frame spans 0 to 639 and 0 to 459, so blue may reach one pixel inside it on each
  // side and no further.
  EXPECT_EQ(testing::BoundsOfColour(d(), {0, 0, 639, 479}, kBlue), (testing::Bounds{1, 1, 638, 458}));
  for (int y = 460; y <= 479; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(d().Pixel(x, y), kBlack) << x << "," << y;
  }
}

TEST_F(TitlePageTest, TitleArtAndLines) {
  // X at scale 20 covers (40,80)-(160,200) of the viewport at (30,40); the others top at 80 too.
  EXPECT_EQ(testing::BoundsOfColour(d(), {30, 40, 199, 399}, kRed), (testing::Bounds{70, 120, 190, 240}));
  // The search starts at x = 199, to the right of the X, which ends at 160 + 30 = 190, so that its
  // red is not counted with the rest.
  const testing::Bounds word = testing::BoundsOfColour(d(), {199, 40, 622, 399}, kRed);
  EXPECT_EQ(word.y1, 120);
  EXPECT_EQ(word.x1, 200);
  EXPECT_EQ(testing::ReadText(d(), 3, 5, 9), "VOL I - 7");
  EXPECT_EQ(testing::ReadText(d(), 3, 60, 17), "   March 27, 1995");
  EXPECT_EQ(testing::ReadText(d(), 14, 36, 19), "DAVENFOLD Crossword");
  EXPECT_EQ(testing::ReadText(d(), 27, 50, 16), "Press Any Key...");
  EXPECT_EQ(testing::TextColour(d(), 27, 50, 16), kWhite);
  // The white box round rows 14 and 15.
  EXPECT_EQ(d().Pixel(200, 196), kWhite);
  EXPECT_EQ(d().Pixel(506, 240), kWhite);
}

TEST(TitleWaitTest, ArrowsAndFunctionKeysDoNotEndIt) {
  GameHarness h;
  // Extended code 59 is F1.
  h.Keys({testing::kUpKey, ExtendedEvent(59), testing::kRightKey});
  h.Run();
  EXPECT_EQ(testing::ReadText(h.display, 27, 50, 16), "Press Any Key...");
  // Shows that the three keys were read and ignored, and not merely left in the queue.
  EXPECT_EQ(h.host.Left(), 0U);
}

TEST(TitleWaitTest, EscContinuesToTheBoard) {
  GameHarness h;
  h.Keys({testing::kEscKey});
  h.Run();
  EXPECT_EQ(h.display.Pixel(100, 10), kWhite) << "the header bar is drawn";
  // Esc here is just a key like another; it must not be remembered as a wish to quit.
  EXPECT_EQ(h.game.quitRequested, 0);
}

}  // namespace
}  // namespace crossword

#include <gtest/gtest.h>

#include "machine/display.h"
#include "support/display_fixture.h"

namespace crossword {
namespace {

using testing::ChangedPixels;
using testing::PixelsOfColour;
using testing::SetUpBoard;

// A grey screen with a black box outline from (10,10) to (x2,30).
Display BoxedScreen(int x2 = 30, int outline = kBlack) {
  Display d;
  d.SetGraphicsMode();
  d.FillBox(At(0, 0), At(639, 479), kLightGrey);
  d.DrawBox(At(10, 10), At(static_cast<float>(x2), 30), outline);
  return d;
}

TEST(FloodFillTest, ErasesABlueLetterButKeepsGridLinesAndTheClueNumber) {
  Display d;
  SetUpBoard(d);
  d.DrawBox(At(59, 15), At(83, 39), kBlack);  // the cell of row 0, column 2
  d.Plot(At(62, 25), kLightGrey);
  d.DrawStrokeMacro("c0bu5e1d6nl1r1br2");  // clue number 1
  const Pixels withoutLetter = d.Surface();

  d.Plot(At(70, 33), kLightGrey);
  d.DrawStrokeMacro("c1br2u5nr8u3e4f4d8");  // the letter A
  ASSERT_FALSE(PixelsOfColour(d, kBlue).empty());

  d.Plot(At(70, 33), kLightGrey);
  d.FloodFill(At(70, 33), kLightGrey, kBlack);
  EXPECT_TRUE(PixelsOfColour(d, kBlue).empty());
  EXPECT_TRUE(ChangedPixels(withoutLetter, d).empty());
}

TEST(FloodFillTest, SeedOnTheBorderColourPaintsNothing) {
  Display d = BoxedScreen();
  const Pixels before = d.Surface();
  d.FloodFill(At(10, 20), kGreen, kBlack);
  EXPECT_TRUE(ChangedPixels(before, d).empty());
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{10, 20}));
  EXPECT_EQ(d.State().penColour, kGreen);
}

TEST(FloodFillTest, PlottingTheBorderColourAtTheSeedLeavesTheRegionUnfilled) {
  Display d = BoxedScreen();
  d.Plot(At(20, 20), kBlack);
  const Pixels before = d.Surface();
  d.FloodFill(At(20, 20), kGreen, kBlack);
  EXPECT_TRUE(ChangedPixels(before, d).empty());
}

TEST(FloodFillTest, SeedOutsideTheViewportPaintsNothing) {
  Display d = BoxedScreen();
  d.SetViewport(100, 100, 200, 200);
  const Pixels before = d.Surface();
  d.FloodFill(At(-80, -80), kGreen, kBlack);  // screen (20,20), inside the box but outside the viewport
  EXPECT_TRUE(ChangedPixels(before, d).empty());
}

TEST(FloodFillTest, TheViewportBoundsTheFill) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(100, 100, 200, 200);
  d.FloodFill(At(50, 50), kGreen, kRed);
  EXPECT_EQ(PixelsOfColour(d, kGreen).size(), 101U * 101U);
  EXPECT_EQ(d.Pixel(99, 150), kBlack);
  EXPECT_EQ(d.Pixel(201, 150), kBlack);
}

TEST(FloodFillTest, DoesNotGoOnPastARowAlreadyInThePaintColour) {
  Display d = BoxedScreen();
  d.DrawLine(At(11, 20), At(29, 20), kGreen);
  d.FloodFill(At(15, 15), kGreen, kBlack);
  EXPECT_EQ(d.Pixel(15, 11), kGreen);
  EXPECT_EQ(d.Pixel(29, 19), kGreen);
  EXPECT_EQ(d.Pixel(15, 21), kLightGrey);
  EXPECT_EQ(d.Pixel(29, 29), kLightGrey);
}

TEST(FloodFillTest, PaintEqualToBorderChangesEverySpanItMeets) {
  Display d = BoxedScreen(30, kRed);
  d.DrawLine(At(11, 20), At(29, 20), kGreen);
  d.FloodFill(At(15, 15), kRed, kRed);
  for (int y = 11; y <= 29; ++y) {
    for (int x = 11; x <= 29; ++x) ASSERT_EQ(d.Pixel(x, y), kRed) << x << "," << y;
  }
  EXPECT_EQ(d.Pixel(31, 20), kLightGrey);
}

TEST(FloodFillTest, ReachesAroundAnObstacleAndBackUp) {
  // A U-shaped region: a wall from the top down to y 25 splits the box into two chambers that
  // meet below it. Filling the left chamber must climb up the right one too.
  Display d = BoxedScreen(40);
  d.DrawLine(At(25, 10), At(25, 25), kBlack);
  d.FloodFill(At(15, 12), kGreen, kBlack);
  EXPECT_EQ(d.Pixel(30, 11), kGreen);
  EXPECT_EQ(d.Pixel(39, 11), kGreen);
  EXPECT_EQ(d.Pixel(39, 29), kGreen);
  EXPECT_EQ(PixelsOfColour(d, kGreen).size(), 29U * 19U - 15U);
  EXPECT_EQ(d.Pixel(9, 12), kLightGrey);
}

TEST(FloodFillTest, SpiralIsFilledCompletely) {
  // A spiral corridor forces the fill to turn back several times.
  Display d = BoxedScreen(50);
  d.DrawLine(At(20, 10), At(20, 25), kBlack);
  d.DrawLine(At(20, 25), At(40, 25), kBlack);
  d.DrawLine(At(40, 25), At(40, 15), kBlack);
  d.DrawLine(At(40, 15), At(28, 15), kBlack);
  d.FloodFill(At(12, 12), kGreen, kBlack);
  int grey = 0;
  for (int y = 11; y <= 29; ++y) {
    for (int x = 11; x <= 49; ++x) grey += d.Pixel(x, y) == kLightGrey ? 1 : 0;
  }
  EXPECT_EQ(grey, 0);
}

}  // namespace
}  // namespace crossword

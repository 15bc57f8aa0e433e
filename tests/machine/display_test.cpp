#include "machine/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "machine/programming_error.h"
#include "support/display_fixture.h"

namespace crossword {
namespace {

using testing::ChangedPixels;
using testing::PixelSet;
using testing::SetUpBoard;

TEST(GraphicsModeTest, StartsBlackWithTheDocumentedState) {
  Display d;
  d.SetGraphicsMode();
  const GraphicsState& s = d.State();
  EXPECT_EQ(s.currentColour, 15);
  EXPECT_EQ(s.penColour, 15);
  EXPECT_FALSE(s.viewportSet);
  EXPECT_EQ(s.viewport, (Rect{0, 0, 639, 479}));
  EXPECT_FALSE(s.mapping.on);
  EXPECT_EQ(s.lastPoint, (PixelPoint{320, 240}));
  EXPECT_EQ(s.stroke.scale, 0);
  EXPECT_FALSE(s.stroke.rotated);
  EXPECT_EQ(s.textRow, 1);
  EXPECT_EQ(s.textColumn, 1);
  for (const std::uint8_t p : d.Surface()) ASSERT_EQ(p, 0);
}

struct MappedRow {
  float worldY;
  int pixelRow;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const MappedRow& c, std::ostream* os) { *os << "world y " << c.worldY; }

class BoardMappingTest : public ::testing::TestWithParam<MappedRow> {};

TEST_P(BoardMappingTest, WorldRowLandsOnItsPixelRow) {
  Display d;
  SetUpBoard(d);
  d.Plot(At(11, GetParam().worldY), 0);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{11, GetParam().pixelRow}));
  EXPECT_EQ(d.Pixel(11, GetParam().pixelRow), 0);
}

INSTANTIATE_TEST_SUITE_P(GridLines, BoardMappingTest,
                         ::testing::Values(MappedRow{15, 72}, MappedRow{16, 73}, MappedRow{39, 93}, MappedRow{63, 114},
                                           MappedRow{327, 346}, MappedRow{328, 347}),
                         [](const ::testing::TestParamInfo<MappedRow>& info) {
                           return "WorldY" + std::to_string(static_cast<int>(info.param.worldY));
                         });

TEST(BoardMappingTest, GridBoxCoversPixelRows72To347) {
  Display d;
  SetUpBoard(d);
  d.DrawBox(At(11, 15), At(324, 328), 0);
  EXPECT_EQ(d.Pixel(11, 72), 0);
  EXPECT_EQ(d.Pixel(324, 347), 0);
  EXPECT_EQ(d.Pixel(200, 72), 0);
  EXPECT_EQ(d.Pixel(200, 347), 0);
  EXPECT_EQ(d.Pixel(200, 71), 7);
  EXPECT_EQ(d.Pixel(200, 348), 7);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{324, 347}));
}

TEST(BoardMappingTest, HeaderMappingScalesByItsOwnHeight) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(0, 0, 639, 55, 15);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{320, 28}));
  d.SetWindowMapping(0, 0, 639, 479, Orientation::kYDown);
  d.Plot(At(20, 460));
  // 55 * 460 / 479 = 52.8
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{20, 53}));
}

TEST(WindowMappingTest, YUpwardsPutsTheLowWorldYAtTheBottom) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(0, 59, 639, 479);
  d.SetWindowMapping(0, 0, 639, 479, Orientation::kYUp);
  d.Plot(At(0, 0));
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{0, 479}));
  d.Plot(At(0, 479));
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{0, 59}));
}

TEST(ViewportTest, SetViewportCentresThePenAndResetsTheStrokeScale) {
  Display d;
  d.SetGraphicsMode();
  d.DrawStrokeMacro("s8");
  ASSERT_EQ(d.State().stroke.scale, 8);
  d.SetViewport(0, 59, 639, 479, 7);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{320, 269}));
  EXPECT_EQ(d.State().stroke.scale, 0);
  EXPECT_EQ(d.State().penColour, 7);
  EXPECT_EQ(d.State().viewportOrigin, (PixelPoint{0, 59}));
  EXPECT_EQ(d.Pixel(0, 59), 7);
  EXPECT_EQ(d.Pixel(639, 479), 7);
  EXPECT_EQ(d.Pixel(0, 58), 0);
}

TEST(ViewportTest, CornersAreOrdered) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(639, 479, 0, 59);
  EXPECT_EQ(d.State().viewport, (Rect{0, 59, 639, 479}));
}

TEST(ViewportTest, BorderIsDrawnOnePixelOutsideTheViewport) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(10, 10, 20, 20, kNoColour, 4);
  EXPECT_EQ(d.Pixel(9, 9), 4);
  EXPECT_EQ(d.Pixel(21, 21), 4);
  EXPECT_EQ(d.Pixel(15, 9), 4);
  EXPECT_EQ(d.Pixel(10, 10), 0);
  EXPECT_EQ(d.State().penColour, 4);
}

TEST(ViewportTest, MappingFollowsANewViewport) {
  Display d;
  d.SetGraphicsMode();
  d.SetWindowMapping(0, 0, 639, 479, Orientation::kYDown);
  d.SetViewport(0, 59, 639, 479);
  d.Plot(At(11, 15));
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{11, 72}));
  // The pen was left at the viewport centre, and the world last point with it.
  d.Plot(Relative(0, 0));
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{11, 72}));
}

TEST(ViewportTest, ResetViewportGoesBackToScreenCoordinates) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(30, 40, 622, 399);
  d.Plot(At(0, 0), 1);
  EXPECT_EQ(d.Pixel(30, 40), 1);
  d.ResetViewport();
  EXPECT_FALSE(d.State().viewportSet);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{320, 240}));
  d.Plot(At(0, 0), 2);
  EXPECT_EQ(d.Pixel(0, 0), 2);
}

TEST(PointTest, RelativeZeroLandsOnTheLastPoint) {
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped" : "unmapped");
    Display d;
    d.SetGraphicsMode();
    d.SetViewport(0, 59, 639, 479);
    if (mapped) d.SetWindowMapping(0, 0, 639, 479, Orientation::kYDown);
    d.Plot(At(100, 100), 1);
    const PixelPoint first = d.State().lastPoint;
    d.Plot(Relative(0, 0), 2);
    EXPECT_EQ(d.State().lastPoint, first);
    EXPECT_EQ(d.Pixel(first.x, first.y), 2);
  }
}

TEST(PointTest, RealCoordinatesRoundHalvesToEven) {
  Display d;
  d.SetGraphicsMode();
  d.Plot(At(170.5F, 171.5F));
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{170, 172}));
  d.Plot(At(2.5F, 3.49F));
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{2, 3}));
}

TEST(PointTest, PlotOutsideTheViewportMovesThePointButDrawsNothing) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(100, 100, 200, 200);
  const Pixels before = d.Surface();
  d.Plot(At(-50, -50), 4);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{50, 50}));
  EXPECT_TRUE(ChangedPixels(before, d).empty());
  EXPECT_EQ(d.State().penColour, 4);
}

TEST(LineTest, ClippedToTheViewport) {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(10, 10, 20, 20);
  const Pixels before = d.Surface();
  d.DrawLine(At(-5, 5), At(30, 5), 4);  // screen y 15, x 5..40
  PixelSet expected;
  for (int x = 10; x <= 20; ++x) expected.insert({x, 15});
  EXPECT_EQ(ChangedPixels(before, d), expected);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{40, 15}));
}

TEST(LineTest, DiagonalAndVerticalRunsIncludeBothEnds) {
  Display d;
  d.SetGraphicsMode();
  const Pixels before = d.Surface();
  d.DrawLine(At(5, 5), At(8, 2), 4);
  d.DrawLine(At(20, 2), At(20, 4), 4);
  EXPECT_EQ(ChangedPixels(before, d), (PixelSet{{5, 5}, {6, 4}, {7, 3}, {8, 2}, {20, 2}, {20, 3}, {20, 4}}));
}

TEST(LineTest, FromTheLastPointWhenNoStartIsGiven) {
  Display d;
  d.SetGraphicsMode();
  d.Plot(At(3, 3), 4);
  d.DrawLine(At(6, 3));
  for (int x = 3; x <= 6; ++x) EXPECT_EQ(d.Pixel(x, 3), 15);  // the current colour, from the last point
  EXPECT_EQ(d.Pixel(2, 3), 0);
  EXPECT_EQ(d.State().penColour, 15);
}

TEST(BoxTest, OutlineAndFill) {
  Display d;
  d.SetGraphicsMode();
  const Pixels before = d.Surface();
  d.DrawBox(At(2, 2), At(4, 5), 4);
  EXPECT_EQ(ChangedPixels(before, d),
            (PixelSet{{2, 2}, {3, 2}, {4, 2}, {2, 5}, {3, 5}, {4, 5}, {2, 3}, {2, 4}, {4, 3}, {4, 4}}));
  d.FillBox(At(10, 10), At(12, 11), 2);
  for (int y = 10; y <= 11; ++y) {
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(d.Pixel(x, y), 2);
  }
  EXPECT_EQ(d.Pixel(13, 10), 0);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{12, 11}));
}

TEST(ClearScreenTest, WithAViewportClearsOnlyTheViewport) {
  Display d;
  d.SetGraphicsMode();
  d.FillBox(At(0, 0), At(639, 479), 7);
  d.SetTextPosition(5, 5);
  d.SetViewport(30, 40, 622, 399);
  d.SetColour(14);
  d.ClearScreen();
  EXPECT_EQ(d.Pixel(30, 40), 0);
  EXPECT_EQ(d.Pixel(622, 399), 0);
  EXPECT_EQ(d.Pixel(29, 40), 7);
  EXPECT_EQ(d.Pixel(623, 399), 7);
  EXPECT_EQ(d.State().textRow, 5);
  EXPECT_EQ(d.State().penColour, 14);
  EXPECT_EQ(d.State().lastPoint, (PixelPoint{30 + 296, 40 + 180}));
}

TEST(ClearScreenTest, WithoutAViewportClearsEverythingAndHomesTheTextCursor) {
  Display d;
  d.SetGraphicsMode();
  d.FillBox(At(0, 0), At(639, 479), 7);
  d.SetTextPosition(5, 5);
  d.ClearScreen();
  for (const std::uint8_t p : d.Surface()) ASSERT_EQ(p, 0);
  EXPECT_EQ(d.State().textRow, 1);
  EXPECT_EQ(d.State().textColumn, 1);
}

struct InvalidCall {
  const char* name;
  const char* operation;
  std::function<void(Display&)> call;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const InvalidCall& c, std::ostream* os) { *os << c.name; }

class InvalidArgumentTest : public ::testing::TestWithParam<InvalidCall> {};

TEST_P(InvalidArgumentTest, FailsLoudlyNamingTheOperation) {
  Display d;
  d.SetGraphicsMode();
  try {
    GetParam().call(d);
    FAIL() << "no failure";
  } catch (const ProgrammingError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().operation), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Display, InvalidArgumentTest,
    ::testing::Values(InvalidCall{"EqualViewportX", "SetViewport", [](Display& d) { d.SetViewport(5, 0, 5, 10); }},
                      InvalidCall{"ViewportOffScreen", "SetViewport", [](Display& d) { d.SetViewport(0, 0, 640, 10); }},
                      InvalidCall{"NegativeViewport", "SetViewport", [](Display& d) { d.SetViewport(-1, 0, 10, 10); }},
                      InvalidCall{"EmptyWorld", "SetWindowMapping",
                                  [](Display& d) { d.SetWindowMapping(0, 3, 639, 3, Orientation::kYDown); }},
                      InvalidCall{"ColourSixteen", "SetColour", [](Display& d) { d.SetColour(16); }},
                      InvalidCall{"PlotColour", "Plot", [](Display& d) { d.Plot(At(0, 0), 16); }},
                      InvalidCall{"TextRow31", "SetTextPosition", [](Display& d) { d.SetTextPosition(31, 1); }},
                      InvalidCall{"TextColumn81", "SetTextPosition", [](Display& d) { d.SetTextPosition(1, 81); }},
                      InvalidCall{"TextColoursInGraphics", "SetTextColours",
                                  [](Display& d) { d.SetTextColours(7, 0); }},
                      InvalidCall{"TextForeground32", "SetTextColours",
                                  [](Display& d) {
                                    d.SetTextMode();
                                    d.SetTextColours(32, 0);
                                  }},
                      InvalidCall{"TextBackground16", "SetTextColours",
                                  [](Display& d) {
                                    d.SetTextMode();
                                    d.SetTextColours(7, 16);
                                  }},
                      InvalidCall{"TextRow26InTextMode", "SetTextPosition",
                                  [](Display& d) {
                                    d.SetTextMode();
                                    d.SetTextPosition(26, 1);
                                  }},
                      InvalidCall{"PlotInTextMode", "Plot",
                                  [](Display& d) {
                                    d.SetTextMode();
                                    d.Plot(At(0, 0));
                                  }},
                      InvalidCall{"FloodFillInTextMode", "FloodFill",
                                  [](Display& d) {
                                    d.SetTextMode();
                                    d.FloodFill(At(0, 0), 1);
                                  }},
                      InvalidCall{"Number100", "WriteNumber2", [](Display& d) { d.WriteNumber2(100); }},
                      InvalidCall{"ClearMode2", "ClearScreen", [](Display& d) { d.ClearScreen(2); }}),
    [](const ::testing::TestParamInfo<InvalidCall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crossword

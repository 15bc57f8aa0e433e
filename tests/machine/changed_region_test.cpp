#include "machine/changed_region.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/frame.h"
#include "support/display_fixture.h"

namespace crossword {
namespace {

using testing::ChangedPixels;
using testing::PixelSet;

std::vector<PixelArea> Areas(const ChangedRegion& region, int height = kScreenHeight) {
  std::vector<PixelArea> areas;
  region.ForEachArea(height, [&](PixelArea area) { areas.push_back(area); });
  return areas;
}

struct AddCase {
  std::string name;
  std::vector<Rect> boxes;
  int height;
  std::vector<PixelArea> expected;
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class ChangedRegionAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(ChangedRegionAddTest, GivesTheBandsEachBoxTouches) {
  ChangedRegion region;
  for (const Rect& b : GetParam().boxes) region.Add(b.x1, b.y1, b.x2, b.y2);
  EXPECT_EQ(Areas(region, GetParam().height), GetParam().expected);
  EXPECT_EQ(region.Empty(), GetParam().expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ChangedRegionAddTest,
    ::testing::Values(
        AddCase{"Nothing", {}, 480, {}}, AddCase{"OnePixel", {{5, 17, 5, 17}}, 480, {{5, 16, 1, 16}}},
        AddCase{"AcrossThreeBands", {{10, 15, 20, 32}}, 480, {{10, 0, 11, 48}}},
        AddCase{"TwoBoxesInOneBandWidenIt", {{10, 1, 12, 1}, {30, 9, 31, 9}}, 480, {{10, 0, 22, 16}}},
        AddCase{"BandsApartStayApart", {{0, 0, 7, 0}, {0, 40, 7, 40}}, 480, {{0, 0, 8, 16}, {0, 32, 8, 16}}},
        AddCase{"EmptyBoxes", {{5, 5, 4, 5}, {5, 5, 5, 4}}, 480, {}},
        AddCase{"OffEveryEdge", {{-9, -9, 700, 900}}, 480, {{0, 0, 640, 480}}},
        AddCase{
            "WhollyOffThePicture", {{-9, 10, -1, 12}, {640, 10, 700, 12}, {0, 480, 5, 490}, {0, -5, 5, -1}}, 480, {}},
        AddCase{"FarOffAsResolvedPointsMayBe", {{-(1 << 24), -(1 << 24), 1 << 24, -(1 << 23)}}, 480, {}},
        AddCase{"CutToAShorterFrame", {{0, 390, 639, 470}}, 400, {{0, 384, 640, 16}}}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

TEST(ChangedRegionTest, AddAllAndClear) {
  ChangedRegion region;
  region.AddAll();
  EXPECT_EQ(Areas(region), (std::vector<PixelArea>{{0, 0, 640, 480}}));
  region.Clear();
  EXPECT_TRUE(region.Empty());
  region.AddPixel(639, 479);
  EXPECT_EQ(Areas(region), (std::vector<PixelArea>{{639, 464, 1, 16}}));
}

// Whether every pixel in `pixels` lies in one of `areas`.
::testing::AssertionResult Covers(const std::vector<PixelArea>& areas, const PixelSet& pixels) {
  for (const auto& [x, y] : pixels) {
    bool in = false;
    for (const PixelArea& a : areas) in = in || (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height);
    if (!in) return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") changed but is not marked";
  }
  return ::testing::AssertionSuccess();
}

struct DrawCase {
  std::string name;
  std::function<void(Display&)> draw;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

// A board-like picture to draw over: a grey viewport, text and a box in it.
Display Prepared() {
  Display d;
  d.SetGraphicsMode();
  d.SetViewport(20, 59, 619, 459, kLightGrey);
  d.DrawBox(At(100, 100), At(200, 150), kBlack);
  d.SetTextPosition(2, 3);
  d.WriteText("READY", false);
  d.TakeChanged();
  return d;
}

class DrawingMarksTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawingMarksTest, EveryChangedPixelIsMarked) {
  Display d = Prepared();
  const Pixels before = d.Surface();
  GetParam().draw(d);
  const PixelSet changed = ChangedPixels(before, d);
  ASSERT_FALSE(changed.empty()) << "the case draws nothing";
  EXPECT_TRUE(Covers(Areas(d.Changed()), changed));
  d.TakeChanged();
  EXPECT_TRUE(d.Changed().Empty()) << "taking the changes leaves none";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DrawingMarksTest,
    ::testing::Values(
        DrawCase{"Plot", [](Display& d) { d.Plot(At(300, 77), kRed); }},
        DrawCase{"HorizontalLine", [](Display& d) { d.DrawLine(At(30, 300), At(600, 300), kRed); }},
        DrawCase{"VerticalLineOverBands", [](Display& d) { d.DrawLine(At(33, 70), At(33, 400), kRed); }},
        DrawCase{"DiagonalLine", [](Display& d) { d.DrawLine(At(40, 80), At(140, 180), kRed); }},
        DrawCase{"LineClippedByTheViewport", [](Display& d) { d.DrawLine(At(-50, 200), At(900, 200), kRed); }},
        DrawCase{"LineFromTheLastPoint",
                 [](Display& d) {
                   d.Plot(At(50, 420), kRed);
                   d.DrawLine(Relative(0, -300), kBlue);
                 }},
        DrawCase{"Box", [](Display& d) { d.DrawBox(At(300, 100), At(500, 400), kRed); }},
        DrawCase{"FilledBox", [](Display& d) { d.FillBox(At(300, 100), At(320, 130), kRed); }},
        DrawCase{"FloodFillInsideTheBox", [](Display& d) { d.FloodFill(At(150, 120), kYellow, kBlack); }},
        DrawCase{"FloodFillAroundTheBox", [](Display& d) { d.FloodFill(At(400, 300), kYellow, kBlack); }},
        DrawCase{"ViewportWithABorderOnTheScreensEdge", [](Display& d) { d.SetViewport(0, 0, 639, 100, kBlue, kRed); }},
        DrawCase{"ViewportCleared", [](Display& d) { d.ClearScreen(); }},
        DrawCase{"ScreenCleared",
                 [](Display& d) {
                   d.ResetViewport();
                   d.ClearScreen();
                 }},
        DrawCase{"Text",
                 [](Display& d) {
                   d.SetTextPosition(10, 40);
                   d.WriteText("CLUE", false);
                 }},
        DrawCase{"TextOverTheEndOfARow",
                 [](Display& d) {
                   d.SetTextPosition(12, 75);
                   d.WriteText(std::string(90, 'W'), false);
                 }},
        DrawCase{"TextEndedOnTheLastRow",
                 [](Display& d) {
                   d.SetTextPosition(30, 1);
                   d.WriteText("LAST", true);
                 }},
        DrawCase{"SpacesOverTwoRows",
                 [](Display& d) {
                   d.SetTextPosition(2, 1);
                   d.WriteSpaces(170);
                 }},
        DrawCase{"StrokeMacroWithAFill",
                 [](Display& d) {
                   d.Plot(At(400, 200), kBlack);
                   d.DrawStrokeMacro("c0 r20 u20 l20 d20 be4 p14,0");
                 }}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// On the text screen the region covers the cells as a frame paints them.
TEST(DrawingMarksTest, TextScreenCellsAreMarked) {
  Display d;
  d.SetTextMode();
  Frame before;
  RenderFrame(d, before);
  d.TakeChanged();
  d.SetTextPosition(24, 70);
  d.WriteText("FAREWELL, AND THANK YOU", false);
  Frame after;
  RenderFrame(d, after);
  PixelSet changed;
  for (int y = 0; y < after.height; ++y) {
    for (int x = 0; x < after.width; ++x) {
      const auto at = static_cast<std::size_t>(y * after.width + x);
      if (before.pixels[at] != after.pixels[at]) changed.insert({x, y});
    }
  }
  ASSERT_FALSE(changed.empty());
  EXPECT_TRUE(Covers(Areas(d.Changed(), kTextScreenHeight), changed));
}

}  // namespace
}  // namespace crossword

// Where the picture goes: the size of a new window, and the picture's place in any window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/window_layout.h"

namespace crossword::sdl {
namespace {

TEST(SdlWindowLayoutTest, NewWindowTakesTheLargestWholeScaleThatFits) {
  struct Case {
    int usableWidth, usableHeight, frameWidth, frameHeight;
    int scale;
  };
  const Case cases[] = {
      {640, 480, 0, 0, 1},   {1279, 959, 0, 0, 1},  {1280, 960, 0, 0, 2},  {1280, 1024, 0, 0, 2},
      {1920, 1040, 0, 0, 2}, {1366, 738, 0, 0, 1},  {2560, 1400, 0, 0, 2}, {2560, 1440, 0, 0, 3},
      {3840, 2120, 0, 0, 4}, {1920, 1440, 0, 0, 3}, {1919, 1440, 0, 0, 2},  // width decides
      {1280, 960, 0, 30, 1}, {1280, 990, 2, 30, 1}, {1282, 990, 2, 30, 2},  // with the window's frame
      {320, 200, 0, 0, 1},   {0, 0, 0, 0, 1},                               // never below 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InitialScale(c.usableWidth, c.usableHeight, c.frameWidth, c.frameHeight), c.scale)
        << c.usableWidth << "x" << c.usableHeight << " frame " << c.frameWidth << "x" << c.frameHeight;
  }
}

TEST(SdlWindowLayoutTest, PictureIsCentredAtAWholeScaleWithBlackAround) {
  struct Case {
    int width, height;
    PictureArea area;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},
      {1300, 1000, {10, 20, 1280, 960}},
      {1279, 959, {319, 239, 640, 480}},
      {700, 480, {30, 0, 640, 480}},
      {640, 1000, {0, 260, 640, 480}},
      {2560, 1440, {320, 0, 1920, 1440}},
      {3840, 2160, {640, 120, 2560, 1920}},
      // Smaller than the picture: as large as fits, still 4:3.
      {320, 240, {0, 0, 320, 240}},
      {400, 400, {0, 50, 400, 300}},
      {600, 300, {100, 0, 400, 300}},
      {639, 480, {0, 0, 639, 479}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlacePicture(c.width, c.height), c.area) << c.width << "x" << c.height;
}

TEST(SdlWindowLayoutTest, PictureAlwaysFitsAndKeepsItsShape) {
  for (int width = 100; width <= 4000; width += 37) {
    for (int height = 100; height <= 3000; height += 29) {
      const PictureArea a = PlacePicture(width, height);
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      ASSERT_GE(a.x, 0);
      ASSERT_GE(a.y, 0);
      ASSERT_LE(a.x + a.width, width);
      ASSERT_LE(a.y + a.height, height);
      // Centred to within the pixel an odd border leaves over.
      ASSERT_LE(std::abs((width - a.width - a.x) - a.x), 1);
      ASSERT_LE(std::abs((height - a.height - a.y) - a.y), 1);
      if (width >= kPictureWidth && height >= kPictureHeight) {
        ASSERT_EQ(a.width % kPictureWidth, 0);
        ASSERT_EQ(a.width / kPictureWidth, a.height / kPictureHeight);
        ASSERT_EQ(a.height % kPictureHeight, 0);
        // The next whole scale would not fit.
        const int next = a.width / kPictureWidth + 1;
        ASSERT_TRUE(kPictureWidth * next > width || kPictureHeight * next > height);
      } else {
        ASSERT_LE(std::abs(a.width * 3 - a.height * 4), 4);
        ASSERT_TRUE(a.width == width || a.height == height);
      }
    }
  }
}

}  // namespace
}  // namespace crossword::sdl

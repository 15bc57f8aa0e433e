// The picture as canvas pixels, converted area by area.
#include "platform/web/frame_pixels.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "machine/colours.h"

namespace crossword::web {
namespace {

Frame Blank(int width, int height, std::uint8_t colour = kBlack) {
  Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(static_cast<std::size_t>(width * height), colour);
  return frame;
}

TEST(FramePixelsTest, EveryColourNumberIsItsPaletteColourInRgbaOrder) {
  Frame frame = Blank(16, 1);
  for (int x = 0; x < 16; ++x) frame.pixels[x] = static_cast<std::uint8_t>(x);
  FramePixels pixels;
  pixels.Convert(frame, {0, 0, 16, 1});
  for (int x = 0; x < 16; ++x) {
    const std::uint8_t* p = pixels.Rgba() + 4 * x;
    EXPECT_EQ(p[0], kPalette[x].r) << x;
    EXPECT_EQ(p[1], kPalette[x].g) << x;
    EXPECT_EQ(p[2], kPalette[x].b) << x;
    EXPECT_EQ(p[3], 255) << x;
  }
}

std::uint8_t RedAt(const FramePixels& pixels, int x, int y) {
  return pixels.Rgba()[4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width()) + x)];
}

TEST(FramePixelsTest, ConvertsOnlyTheAreaGiven) {
  FramePixels pixels;
  Frame frame = Blank(8, 10);
  pixels.Convert(frame, {0, 0, 8, 10});
  frame.pixels[3 * 8 + 7] = kYellow;
  frame.pixels[6 * 8 + 0] = kRed;
  pixels.Convert(frame, {4, 2, 4, 3});  // holds (7, 3), not (0, 6)
  EXPECT_EQ(RedAt(pixels, 7, 3), kPalette[kYellow].r);
  EXPECT_EQ(RedAt(pixels, 0, 6), kPalette[kBlack].r);
  // An area reaching past the picture converts the part on it.
  pixels.Convert(frame, {-4, 5, 8, 20});
  EXPECT_EQ(RedAt(pixels, 0, 6), kPalette[kRed].r);
}

TEST(FramePixelsTest, NewSizeTakesPixelsOfItsOwnSize) {
  FramePixels pixels;
  pixels.Convert(Blank(640, 480, kWhite), {0, 0, 640, 480});
  pixels.Convert(Blank(640, 400), {0, 0, 640, 400});
  EXPECT_EQ(pixels.Width(), 640);
  EXPECT_EQ(pixels.Height(), 400);
  EXPECT_EQ(RedAt(pixels, 639, 399), kPalette[kBlack].r);
  // Back to the graphics picture: nothing of the white one before is kept.
  pixels.Convert(Blank(640, 480), {0, 0, 1, 1});
  EXPECT_EQ(RedAt(pixels, 639, 479), 0);
}

}  // namespace
}  // namespace crossword::web

// The picture as canvas pixels, and the band of rows sent to the canvas.
#include "platform/web/frame_pixels.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/colours.h"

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
  pixels.Take(frame);
  for (int x = 0; x < 16; ++x) {
    const std::uint8_t* p = pixels.Rgba() + 4 * x;
    EXPECT_EQ(p[0], kPalette[x].r) << x;
    EXPECT_EQ(p[1], kPalette[x].g) << x;
    EXPECT_EQ(p[2], kPalette[x].b) << x;
    EXPECT_EQ(p[3], 255) << x;
  }
}

TEST(FramePixelsTest, SendsOnlyTheRowsThatChanged) {
  FramePixels pixels;
  Frame frame = Blank(8, 10);
  EXPECT_EQ(pixels.Take(frame), (RowBand{0, 10}));  // the first picture whole
  EXPECT_EQ(pixels.Take(frame), (RowBand{}));       // the same again: nothing
  frame.pixels[3 * 8 + 7] = kYellow;
  frame.pixels[6 * 8 + 0] = kRed;
  EXPECT_EQ(pixels.Take(frame), (RowBand{3, 4}));
  EXPECT_EQ(pixels.Rgba()[4 * (6 * 8)], kPalette[kRed].r);
  frame.pixels[9 * 8 + 2] = kWhite;
  EXPECT_EQ(pixels.Take(frame), (RowBand{9, 1}));
}

TEST(FramePixelsTest, NewSizeSendsTheWholePicture) {
  FramePixels pixels;
  pixels.Take(Blank(640, 480));
  EXPECT_EQ(pixels.Take(Blank(640, 400)), (RowBand{0, 400}));
  EXPECT_EQ(pixels.Width(), 640);
  EXPECT_EQ(pixels.Height(), 400);
  // Back to the graphics picture, even one that is black like the last.
  EXPECT_EQ(pixels.Take(Blank(640, 480)), (RowBand{0, 480}));
}

}  // namespace
}  // namespace crossword::web

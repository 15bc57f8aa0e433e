// The desktop icons as make_icon drew them for this build: as large as their neighbours in a
// menu, their square kept on a dark panel, and letters only where they read.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Icon {
  int size = 0;
  std::vector<Rgba> pixels;  // size x size, row by row

  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size + x]; }
};

Icon ReadIcon(int size) {
  const std::string path = std::string(CROSSWORD_ICON_DIR) + "/crossword-" + std::to_string(size) + ".png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Icon icon;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    ADD_FAILURE() << path << ": " << image.message;
    return icon;
  }
  image.format = PNG_FORMAT_RGBA;
  EXPECT_EQ(image.width, static_cast<png_uint_32>(size)) << path;
  EXPECT_EQ(image.height, static_cast<png_uint_32>(size)) << path;
  icon.size = static_cast<int>(image.width);
  icon.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  if (png_image_finish_read(&image, nullptr, icon.pixels.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << path << ": " << image.message;
    icon.size = 0;
  }
  return icon;
}

bool IsLightGrey(const Rgba& p) { return p.a == 255 && p.r == 170 && p.g == 170 && p.b == 170; }
bool IsBlue(const Rgba& p) { return p.a == 255 && p.r == 0 && p.g == 0 && p.b == 170; }

struct IconCase {
  int size;
  int margin;    // transparent pixels on each side
  bool letters;  // the X and W drawn
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.size << " px"; }

class IconTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconTest, FillsItsSquareButForTheMarginWithALightGreyOutline) {
  const IconCase c = GetParam();
  const Icon icon = ReadIcon(c.size);
  ASSERT_EQ(icon.size, c.size);
  const int last = c.size - 1 - c.margin;
  for (int y = 0; y < c.size; ++y) {
    for (int x = 0; x < c.size; ++x) {
      const bool inside = x >= c.margin && x <= last && y >= c.margin && y <= last;
      const Rgba& p = icon.At(x, y);
      if (!inside) {
        ASSERT_EQ(p.a, 0) << "(" << x << ", " << y << ") is in the margin";
      } else if (x == c.margin || x == last || y == c.margin || y == last) {
        ASSERT_TRUE(IsLightGrey(p)) << "(" << x << ", " << y << ") is on the outline";
      } else {
        ASSERT_EQ(p.a, 255) << "(" << x << ", " << y << ") is inside the square";
      }
    }
  }
}

TEST_P(IconTest, HasLettersOnlyWhereTheyRead) {
  const IconCase c = GetParam();
  const Icon icon = ReadIcon(c.size);
  ASSERT_EQ(icon.size, c.size);
  int blue = 0;
  for (const Rgba& p : icon.pixels) blue += IsBlue(p) ? 1 : 0;
  if (c.letters) {
    EXPECT_GT(blue, 0);
  } else {
    EXPECT_EQ(blue, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(HicolorSizes, IconTest,
                         testing::Values(IconCase{16, 1, false}, IconCase{24, 1, true}, IconCase{32, 1, true},
                                         IconCase{48, 3, true}, IconCase{64, 4, true}, IconCase{128, 8, true},
                                         IconCase{256, 16, true}),
                         [](const testing::TestParamInfo<IconCase>& info) {
                           return "Size" + std::to_string(info.param.size);
                         });

}  // namespace

// make_icon: the desktop icon, cut from a picture of the title page.
//
//   make_icon TITLE.png ICON.png SIZE
//
// Takes the red title lettering out of the 640x480 title page that crossword-replay wrote,
// centres it on a black square and scales it to SIZE x SIZE pixels (an RGB PNG), each output
// pixel the average of the source pixels it covers, mixed in linear light.
//
// Exit status: 0 written; 1 the picture could not be read or written, or holds no lettering;
// 2 bad command line.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/colours.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
constexpr int kChannels = 3;
// The lettering fills this share of the icon's width; the rest is a black margin.
constexpr double kFill = 0.9;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;  // rows of RGB triples
};

bool ReadPicture(const char* path, Picture& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) {
    error = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WritePicture(const char* path, const Picture& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr) == 0) {
    error = image.message;
    return false;
  }
  return true;
}

// Which pixels are the lettering, and the rectangle around them.
struct Mask {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<bool> on;  // width x height, row by row

  bool At(int px, int py) const {
    if (px < 0 || py < 0 || px >= width || py >= height) return false;
    return on[static_cast<std::size_t>(py) * width + px];
  }
};

bool FindLettering(const Picture& picture, Mask& mask) {
  const crossword::Rgb red = crossword::kPalette[crossword::kRed];
  auto isRed = [&](int x, int y) {
    const png_byte* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * kChannels];
    return p[0] == red.r && p[1] == red.g && p[2] == red.b;
  };
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!isRed(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return false;
  mask.x = left;
  mask.y = top;
  mask.width = right - left + 1;
  mask.height = bottom - top + 1;
  mask.on.assign(static_cast<std::size_t>(mask.width) * mask.height, false);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x)
      mask.on[static_cast<std::size_t>(y) * mask.width + x] = isRed(left + x, top + y);
  }
  return true;
}

double ToLinear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t FromLinear(double c) {
  const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// The lettering centred in a square of `size` pixels. Each icon pixel covers a square of the
// padded source; the share of it that is lettering sets how much red it gets.
Picture MakeIcon(const Mask& mask, int size) {
  const double side = std::max(mask.width, mask.height) / kFill;  // the padded square, in source pixels
  const double step = side / size;
  const double originX = (mask.width - side) / 2.0;
  const double originY = (mask.height - side) / 2.0;
  constexpr int kSamples = 8;  // per axis, inside each icon pixel
  const crossword::Rgb red = crossword::kPalette[crossword::kRed];
  const double linear[kChannels] = {ToLinear(red.r), ToLinear(red.g), ToLinear(red.b)};

  Picture icon;
  icon.width = size;
  icon.height = size;
  icon.rgb.resize(static_cast<std::size_t>(size) * size * kChannels);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = originX + (x + (sx + 0.5) / kSamples) * step;
          const double py = originY + (y + (sy + 0.5) / kSamples) * step;
          if (mask.At(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)))) ++hits;
        }
      }
      const double cover = static_cast<double>(hits) / (kSamples * kSamples);
      png_byte* out = &icon.rgb[(static_cast<std::size_t>(y) * size + x) * kChannels];
      for (int c = 0; c < kChannels; ++c) out[c] = FromLinear(cover * linear[c]);
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_icon TITLE.png ICON.png SIZE\n");
    return kBadArguments;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[3], &end, 10);
  if (*argv[3] == '\0' || *end != '\0' || size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: the size must be a whole number from 16 to 1024, not %s\n", argv[3]);
    return kBadArguments;
  }
  Picture title;
  std::string error;
  if (!ReadPicture(argv[1], title, error)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], error.c_str());
    return kFailed;
  }
  Mask mask;
  if (!FindLettering(title, mask)) {
    std::fprintf(stderr, "make_icon: %s: no red title lettering in the picture\n", argv[1]);
    return kFailed;
  }
  const Picture icon = MakeIcon(mask, static_cast<int>(size));
  if (!WritePicture(argv[2], icon, error)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[2], error.c_str());
    return kFailed;
  }
  std::printf("make_icon: lettering at %d,%d size %dx%d -> %s (%ldx%ld)\n", mask.x, mask.y, mask.width, mask.height,
              argv[2], size, size);
  return 0;
}

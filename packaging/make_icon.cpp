// make_icon: the desktop icon at one size, drawn from the game's own art.
//
//   make_icon TITLE.png ICON.png SIZE
//
// The icon is one crossword cell as the board draws it (light grey, a black grid line around
// it) holding a red X, on a transparent square. From 48 pixels up the X is the big X of the
// title lettering, cut out of the 640x480 title page that crossword-replay wrote and scaled
// smoothly (each pixel the share of it the lettering covers, mixed in linear light), with the
// clue number 1 in the cell's corner from the game's font. Below 48 pixels that X would blur,
// so the X is the game's font glyph at a whole-number scale, pixel for pixel.
//
// The result is an RGBA PNG of SIZE x SIZE pixels. Exit status: 0 written; 1 the picture could
// not be read or written, or holds no lettering; 2 bad command line.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/code_page_437.h"
#include "display/colours.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
constexpr int kSmallestSize = 16;
constexpr int kLargestSize = 1024;
// From this size up the X is the title lettering's; below it, the font's.
constexpr int kLetteringFrom = 48;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<png_byte> pixels;  // rows of RGB triples or RGBA quadruples
};

bool ReadRgb(const char* path, Picture& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) {
    error = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool WriteRgba(const char* path, const Picture& picture, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path, 0, picture.pixels.data(), 0, nullptr) == 0) {
    error = image.message;
    return false;
  }
  return true;
}

// A shape as a grid of on/off pixels.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> on;  // width x height, row by row

  bool At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return on[static_cast<std::size_t>(y) * width + x];
  }
};

// The big X of the title lettering: the red shape that holds the leftmost red pixel of the
// page (the letters do not touch one another), cropped to its bounding box.
bool FindLetteringX(const Picture& title, Mask& x) {
  const crossword::Rgb red = crossword::kPalette[crossword::kRed];
  auto isRed = [&](int px, int py) {
    const png_byte* p = &title.pixels[(static_cast<std::size_t>(py) * title.width + px) * 3];
    return p[0] == red.r && p[1] == red.g && p[2] == red.b;
  };
  int seedX = -1, seedY = -1;
  for (int px = 0; px < title.width && seedX < 0; ++px) {
    for (int py = 0; py < title.height; ++py) {
      if (isRed(px, py)) {
        seedX = px;
        seedY = py;
        break;
      }
    }
  }
  if (seedX < 0) return false;

  std::vector<bool> in(static_cast<std::size_t>(title.width) * title.height, false);
  std::vector<std::pair<int, int>> work{{seedX, seedY}};
  int left = seedX, right = seedX, top = seedY, bottom = seedY;
  in[static_cast<std::size_t>(seedY) * title.width + seedX] = true;
  while (!work.empty()) {
    const auto [px, py] = work.back();
    work.pop_back();
    left = std::min(left, px);
    right = std::max(right, px);
    top = std::min(top, py);
    bottom = std::max(bottom, py);
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int nx = px + dx, ny = py + dy;
      if (nx < 0 || ny < 0 || nx >= title.width || ny >= title.height) continue;
      const std::size_t at = static_cast<std::size_t>(ny) * title.width + nx;
      if (in[at] || !isRed(nx, ny)) continue;
      in[at] = true;
      work.emplace_back(nx, ny);
    }
  }
  x.width = right - left + 1;
  x.height = bottom - top + 1;
  x.on.assign(static_cast<std::size_t>(x.width) * x.height, false);
  for (int py = 0; py < x.height; ++py) {
    for (int px = 0; px < x.width; ++px)
      x.on[static_cast<std::size_t>(py) * x.width + px] =
          in[static_cast<std::size_t>(top + py) * title.width + left + px];
  }
  return true;
}

// The inked part of a font glyph, cropped to its bounding box.
Mask GlyphMask(unsigned char code) {
  const crossword::data::Glyph& glyph = crossword::data::kCodePage437Font[code];
  int left = crossword::data::kGlyphWidth, right = -1, top = crossword::data::kGlyphHeight, bottom = -1;
  auto inked = [&](int px, int py) { return (glyph[py] & (0x80 >> px)) != 0; };
  for (int py = 0; py < crossword::data::kGlyphHeight; ++py) {
    for (int px = 0; px < crossword::data::kGlyphWidth; ++px) {
      if (!inked(px, py)) continue;
      left = std::min(left, px);
      right = std::max(right, px);
      top = std::min(top, py);
      bottom = std::max(bottom, py);
    }
  }
  Mask mask;
  if (right < 0) return mask;
  mask.width = right - left + 1;
  mask.height = bottom - top + 1;
  mask.on.assign(static_cast<std::size_t>(mask.width) * mask.height, false);
  for (int py = 0; py < mask.height; ++py) {
    for (int px = 0; px < mask.width; ++px)
      mask.on[static_cast<std::size_t>(py) * mask.width + px] = inked(left + px, top + py);
  }
  return mask;
}

double ToLinear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t FromLinear(double c) {
  const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// The icon in linear light with straight alpha; shapes are painted over one another, each with
// the share of every pixel it covers.
class Canvas {
 public:
  explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size) {}

  int Size() const { return size_; }

  void Paint(int x, int y, int colour, double cover) {
    if (x < 0 || y < 0 || x >= size_ || y >= size_ || cover <= 0.0) return;
    const crossword::Rgb rgb = crossword::kPalette[colour];
    Pixel& p = pixels_[static_cast<std::size_t>(y) * size_ + x];
    const double alpha = cover + p.alpha * (1.0 - cover);
    const double source[3] = {ToLinear(rgb.r), ToLinear(rgb.g), ToLinear(rgb.b)};
    for (int c = 0; c < 3; ++c) {
      p.linear[c] = (source[c] * cover + p.linear[c] * p.alpha * (1.0 - cover)) / alpha;
    }
    p.alpha = alpha;
  }

  // A rectangle of whole pixels.
  void FillRect(int left, int top, int width, int height, int colour) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) Paint(x, y, colour, 1.0);
    }
  }

  // A mask scaled by a whole number, pixel for pixel.
  void Stamp(const Mask& mask, int left, int top, int scale, int colour) {
    for (int y = 0; y < mask.height * scale; ++y) {
      for (int x = 0; x < mask.width * scale; ++x) {
        if (mask.At(x / scale, y / scale)) Paint(left + x, top + y, colour, 1.0);
      }
    }
  }

  // A mask scaled to fill the box at (left, top) of side `side` pixels (fractions allowed),
  // keeping its shape and centred in it; each pixel gets the share of it the mask covers.
  void Fit(const Mask& mask, double left, double top, double side, int colour) {
    const double step = std::max(mask.width, mask.height) / side;  // mask pixels per icon pixel
    const double originX = left - (mask.width / step - side) / 2.0;
    const double originY = top - (mask.height / step - side) / 2.0;
    constexpr int kSamples = 8;  // per axis, inside each icon pixel
    for (int y = static_cast<int>(std::floor(top)); y < std::ceil(top + side); ++y) {
      for (int x = static_cast<int>(std::floor(left)); x < std::ceil(left + side); ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const double mx = (x + (sx + 0.5) / kSamples - originX) * step;
            const double my = (y + (sy + 0.5) / kSamples - originY) * step;
            if (mask.At(static_cast<int>(std::floor(mx)), static_cast<int>(std::floor(my)))) ++hits;
          }
        }
        Paint(x, y, colour, static_cast<double>(hits) / (kSamples * kSamples));
      }
    }
  }

  Picture ToRgba() const {
    Picture picture;
    picture.width = size_;
    picture.height = size_;
    picture.pixels.reserve(pixels_.size() * 4);
    for (const Pixel& p : pixels_) {
      for (const double channel : p.linear) picture.pixels.push_back(p.alpha > 0.0 ? FromLinear(channel) : 0);
      picture.pixels.push_back(static_cast<png_byte>(std::lround(p.alpha * 255.0)));
    }
    return picture;
  }

 private:
  struct Pixel {
    double linear[3] = {0.0, 0.0, 0.0};
    double alpha = 0.0;
  };
  int size_;
  std::vector<Pixel> pixels_;
};

// The cell: a transparent margin, the black grid line, the light grey inside.
struct Box {
  int left, top, side;
};

int GridLine(int size) { return std::max(1, static_cast<int>(std::lround(size / 32.0))); }

Box CellInside(int size, int margin) {
  const int line = GridLine(size);
  return {margin + line, margin + line, size - 2 * (margin + line)};
}

// The font glyph's whole scale in a cell, leaving a pixel of grey around it.
int GlyphScale(const Box& inside, const Mask& glyph) {
  return std::max(1, std::min((inside.side - 2) / glyph.width, (inside.side - 2) / glyph.height));
}

// A margin of a sixteenth of the icon; at sizes where the font's X would then have to be drawn
// smaller (24 pixels), the cell fills the icon instead.
int CellMargin(int size, const Mask& fontX) {
  const int margin = std::max(1, size / 16);
  if (size >= kLetteringFrom) return margin;
  return GlyphScale(CellInside(size, 0), fontX) > GlyphScale(CellInside(size, margin), fontX) ? 0 : margin;
}

Box DrawCell(Canvas& canvas, int margin) {
  const int outer = canvas.Size() - 2 * margin;
  canvas.FillRect(margin, margin, outer, outer, crossword::kBlack);
  const Box inside = CellInside(canvas.Size(), margin);
  canvas.FillRect(inside.left, inside.top, inside.side, inside.side, crossword::kLightGrey);
  return inside;
}

// Small sizes: the font's X, pixel for pixel at a whole scale, in the middle of the cell.
void DrawFontX(Canvas& canvas, const Box& inside, const Mask& x) {
  const int scale = GlyphScale(inside, x);
  const int left = inside.left + (inside.side - x.width * scale + 1) / 2;
  const int top = inside.top + (inside.side - x.height * scale + 1) / 2;
  canvas.Stamp(x, left, top, scale, crossword::kRed);
}

// Large sizes: the clue number in the corner as the board places it, the lettering's X in the
// rest of the cell.
void DrawLetteringX(Canvas& canvas, const Box& inside, const Mask& x) {
  const Mask one = GlyphMask('1');
  const int scale = std::max(1, canvas.Size() / 128);
  const int pad = std::max(1, inside.side / 24);
  canvas.Stamp(one, inside.left + pad, inside.top + pad, scale, crossword::kBlack);
  const double numberWidth = pad + one.width * scale;
  const double side = inside.side - numberWidth - 2.0 * pad;
  canvas.Fit(x, inside.left + numberWidth + pad, inside.top + numberWidth + pad, side, crossword::kRed);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_icon TITLE.png ICON.png SIZE\n");
    return kBadArguments;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[3], &end, 10);
  if (*argv[3] == '\0' || *end != '\0' || size < kSmallestSize || size > kLargestSize) {
    std::fprintf(stderr, "make_icon: the size must be a whole number from %d to %d, not %s\n", kSmallestSize,
                 kLargestSize, argv[3]);
    return kBadArguments;
  }
  Picture title;
  std::string error;
  if (!ReadRgb(argv[1], title, error)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], error.c_str());
    return kFailed;
  }
  Mask x;
  if (!FindLetteringX(title, x)) {
    std::fprintf(stderr, "make_icon: %s: no red title lettering in the picture\n", argv[1]);
    return kFailed;
  }
  Canvas canvas(static_cast<int>(size));
  const Mask fontX = GlyphMask('X');
  const Box inside = DrawCell(canvas, CellMargin(canvas.Size(), fontX));
  if (size >= kLetteringFrom) {
    DrawLetteringX(canvas, inside, x);
  } else {
    DrawFontX(canvas, inside, fontX);
  }
  if (!WriteRgba(argv[2], canvas.ToRgba(), error)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[2], error.c_str());
    return kFailed;
  }
  std::printf("make_icon: lettering X %dx%d -> %s (%ldx%ld)\n", x.width, x.height, argv[2], size, size);
  return 0;
}

// make_icon: the desktop icon at one size, drawn from the game's own art.
//
//   make_icon ICON.png SIZE
//
// The icon is a corner of the board: a small crossword grid as the board draws it, light grey
// letter cells and black squares between black grid lines, with the letters X and W typed
// across its first row in the board's blue, from the game's font. Two by two cells below 64
// pixels, three by three from there up; at 16 pixels the cells stay empty, as a letter in a
// cell of four or five pixels would not read. Everything is whole pixels: the letters at a
// whole-number scale of the font, or, in cells too small for the font's 7x10 capitals (16 and
// 24 pixels), the font's own pixels picked row by row and column by column, so nothing blurs.
// The transparent margin is one pixel up to 32 pixels and a sixteenth of the icon above, so
// that the icon is as large as its neighbours in a menu; a light grey outline around the black
// frame keeps the square's shape on a dark panel, where black would vanish.
//
// The result is an RGBA PNG of SIZE x SIZE pixels. Exit status: 0 written; 1 the picture could
// not be written; 2 bad command line.

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/code_page_437.h"
#include "icon_art/ink_box.h"
#include "machine/colours.h"

namespace {

constexpr int kBadArguments = 2;
constexpr int kFailed = 1;
constexpr int kSmallestSize = 16;
constexpr int kLargestSize = 1024;
// From this size up the grid has three cells a side; below it two.
constexpr int kThreeCellsFrom = 64;
constexpr int kOnePixelMarginUpTo = 32;  // up to this size the transparent margin is one pixel,
constexpr int kMarginDivisor = 16;       // above it SIZE / 16 on each side
constexpr int kLineDivisor = 64;         // grid lines and the outline are SIZE / 64 pixels thick, at least one
constexpr char kBlackSquare = '#';       // in the cell patterns below
constexpr char kEmptyCell = ' ';

// The cells row by row: a letter, an empty letter cell or a black square.
constexpr std::array<std::string_view, 2> kTwoByTwo{"XW", " #"};
// At the smallest size a cell is four or five pixels, too small for a letter to read: the
// corner's cells alone.
constexpr std::array<std::string_view, 2> kTwoByTwoEmpty{"  ", " #"};
constexpr int kLettersFrom = 24;
constexpr std::array<std::string_view, 3> kThreeByThree{"XW#", " # ", "#  "};

// A shape as a grid of on/off pixels.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> on;  // width x height, row by row

  bool At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return on[static_cast<std::size_t>(y) * width + x];
  }
};

// The inked part of a font glyph, cropped to its bounding box.
Mask GlyphMask(unsigned char code) {
  const crossword::data::Glyph& glyph = crossword::data::kCodePage437Font[code];
  auto inked = [&](int px, int py) { return (glyph[py] & (0x80 >> px)) != 0; };
  const crossword::icon_art::InkBox box =
      crossword::icon_art::FindInk(crossword::data::kGlyphWidth, crossword::data::kGlyphHeight, inked);
  Mask mask;
  if (box.Empty()) return mask;
  mask.width = box.Width();
  mask.height = box.Height();
  mask.on.assign(static_cast<std::size_t>(mask.width) * mask.height, false);
  for (int py = 0; py < mask.height; ++py) {
    for (int px = 0; px < mask.width; ++px)
      mask.on[static_cast<std::size_t>(py) * mask.width + px] = inked(box.left + px, box.top + py);
  }
  return mask;
}

// The mask at most width x height pixels: the rows and columns nearest to evenly spaced
// points, kept as they are, so that the result is still whole pixels of the font.
Mask PickPixels(const Mask& mask, int width, int height) {
  Mask out;
  out.width = std::min(width, mask.width);
  out.height = std::min(height, mask.height);
  out.on.assign(static_cast<std::size_t>(out.width) * out.height, false);
  for (int y = 0; y < out.height; ++y) {
    const int fromY = (2 * y + 1) * mask.height / (2 * out.height);
    for (int x = 0; x < out.width; ++x) {
      const int fromX = (2 * x + 1) * mask.width / (2 * out.width);
      out.on[static_cast<std::size_t>(y) * out.width + x] = mask.At(fromX, fromY);
    }
  }
  return out;
}

// The icon as palette colours; kNoColour is transparent.
class Canvas {
 public:
  explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size, crossword::kNoColour) {}

  int Size() const { return size_; }

  void FillRect(int left, int top, int width, int height, int colour) {
    for (int y = std::max(0, top); y < std::min(size_, top + height); ++y) {
      for (int x = std::max(0, left); x < std::min(size_, left + width); ++x) {
        pixels_[static_cast<std::size_t>(y) * size_ + x] = colour;
      }
    }
  }

  // A mask scaled by a whole number, pixel for pixel.
  void Stamp(const Mask& mask, int left, int top, int scale, int colour) {
    for (int y = 0; y < mask.height * scale; ++y) {
      for (int x = 0; x < mask.width * scale; ++x) {
        if (mask.At(x / scale, y / scale)) FillRect(left + x, top + y, 1, 1, colour);
      }
    }
  }

  bool WritePng(const char* path, std::string& error) const {
    std::vector<png_byte> rgba;
    rgba.reserve(pixels_.size() * 4);
    for (const int colour : pixels_) {
      if (colour == crossword::kNoColour) {
        rgba.insert(rgba.end(), {0, 0, 0, 0});
      } else {
        const crossword::Rgb rgb = crossword::kPalette[colour];
        rgba.insert(rgba.end(), {rgb.r, rgb.g, rgb.b, 255});
      }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size_);
    image.height = static_cast<png_uint_32>(size_);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr) == 0) {
      error = image.message;
      return false;
    }
    return true;
  }

 private:
  int size_;
  std::vector<int> pixels_;
};

// A letter in the middle of a cell at (left, top): at the largest whole scale that leaves a
// pixel of grey around it, else at scale 1 filling the cell, else with the font's pixels picked
// to fit the cell.
void DrawLetter(Canvas& canvas, char letter, int left, int top, int cell) {
  Mask glyph = GlyphMask(static_cast<unsigned char>(letter));
  int scale = std::min((cell - 2) / glyph.width, (cell - 2) / glyph.height);
  if (scale < 1) {
    scale = 1;
    glyph = PickPixels(glyph, cell, cell);
  }
  const int x = left + (cell - glyph.width * scale + 1) / 2;
  const int y = top + (cell - glyph.height * scale + 1) / 2;
  canvas.Stamp(glyph, x, y, scale, crossword::kBlue);
}

int Margin(int size) { return size <= kOnePixelMarginUpTo ? 1 : size / kMarginDivisor; }

// The grid inside the margin and the outline: a light grey square of the icon's size less the
// margin, a black square inside it, and the cells cut into that. What the cells and lines leave
// over widens the black frame on both sides alike, or, when it is odd, the middle line of two
// cells; so the grid stays symmetric and the margin the same on every side.
void DrawGrid(Canvas& canvas) {
  const int size = canvas.Size();
  const bool three = size >= kThreeCellsFrom;
  const int cells = three ? 3 : 2;
  const int line = std::max(1, size / kLineDivisor);
  const int outer = Margin(size);
  canvas.FillRect(outer, outer, size - 2 * outer, size - 2 * outer, crossword::kLightGrey);
  const int margin = outer + line;
  const int inside = size - 2 * margin;
  int cell = (inside - (cells + 1) * line) / cells;
  int leftOver = inside - cells * cell - (cells + 1) * line;
  int middleLine = line;
  if (leftOver % 2 != 0) {
    if (cells == 2) {
      ++middleLine;
      --leftOver;
    } else {
      --cell;
      leftOver += cells;
    }
  }
  const int frame = line + leftOver / 2;
  canvas.FillRect(margin, margin, inside, inside, crossword::kBlack);
  for (int row = 0; row < cells; ++row) {
    const std::string_view pattern =
        three ? kThreeByThree[row] : (size >= kLettersFrom ? kTwoByTwo[row] : kTwoByTwoEmpty[row]);
    for (int column = 0; column < cells; ++column) {
      const char what = pattern[column];
      if (what == kBlackSquare) continue;
      // With two cells the second starts after the middle line; with three every line is alike.
      const int step = cells == 2 ? cell + middleLine : cell + line;
      const int left = margin + frame + column * step;
      const int top = margin + frame + row * step;
      canvas.FillRect(left, top, cell, cell, crossword::kLightGrey);
      if (what != kEmptyCell) DrawLetter(canvas, what, left, top, cell);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon ICON.png SIZE\n");
    return kBadArguments;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[2], &end, 10);
  if (*argv[2] == '\0' || *end != '\0' || size < kSmallestSize || size > kLargestSize) {
    std::fprintf(stderr, "make_icon: the size must be a whole number from %d to %d, not %s\n", kSmallestSize,
                 kLargestSize, argv[2]);
    return kBadArguments;
  }
  Canvas canvas(static_cast<int>(size));
  DrawGrid(canvas);
  std::string error;
  if (!canvas.WritePng(argv[1], error)) {
    std::fprintf(stderr, "make_icon: %s: %s\n", argv[1], error.c_str());
    return kFailed;
  }
  return 0;
}

#include "display/display.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/code_page_437.h"
#include "display/programming_error.h"

namespace crossword {
namespace {

// Resolved points are kept within this range so that no later arithmetic can overflow; the
// game's points all lie within a few hundred pixels of the screen.
constexpr int kCoordinateLimit = 1 << 24;

int ClampCoordinate(double v) {
  return static_cast<int>(std::clamp(v, -static_cast<double>(kCoordinateLimit), static_cast<double>(kCoordinateLimit)));
}

// Nearest integer, halves to the even integer (170.5 gives 170, 171.5 gives 172).
double RoundHalfEven(double v) {
  double r = std::round(v);
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return r;
}

void RequireColour(int colour, const char* operation) {
  if (colour < 0 || colour > 15) Fail(operation, "colour " + std::to_string(colour) + " is not 0-15");
}

// Each byte of a glyph as its eight pixels in screen order, 1 for a set bit (the leftmost is
// the high bit) and 0 for a clear one: times a colour number it is the row of a cell drawn in
// that colour on black.
static_assert(kBlack == 0 && kCellWidth == 8);
constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < masks.size(); ++bits) {
    std::array<std::uint8_t, kCellWidth> row{};
    for (int x = 0; x < kCellWidth; ++x) row[x] = (bits & (0x80U >> x)) != 0 ? 1 : 0;
    masks[bits] = std::bit_cast<std::uint64_t>(row);
  }
  return masks;
}();

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

std::uint64_t LoadWord(const std::uint8_t* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Whether any byte of `word` is 0.
constexpr bool HasZeroByte(std::uint64_t word) { return ((word - kEveryByte) & ~word & (kEveryByte << 7)) != 0; }

// The first x in [from, to] whose pixel is not `value`, or to + 1; eight pixels at a time.
int FirstOtherThan(const std::uint8_t* row, int from, int to, std::uint8_t value) {
  const std::uint64_t all = kEveryByte * value;
  int x = from;
  while (x + 8 <= to + 1 && LoadWord(row + x) == all) x += 8;
  while (x <= to && row[x] == value) ++x;
  return x;
}

// The first x in [from, to] whose pixel is `value`, or to + 1.
int FirstEqual(const std::uint8_t* row, int from, int to, std::uint8_t value) {
  if (from > to) return to + 1;
  const void* found = std::memchr(row + from, value, static_cast<std::size_t>(to - from + 1));
  return found == nullptr ? to + 1 : static_cast<int>(static_cast<const std::uint8_t*>(found) - row);
}

// The last x in [from, to] whose pixel is `value`, or from - 1; eight pixels at a time.
int LastEqual(const std::uint8_t* row, int from, int to, std::uint8_t value) {
  const std::uint64_t all = kEveryByte * value;
  int x = to;
  while (x - 7 >= from && !HasZeroByte(LoadWord(row + x - 7) ^ all)) x -= 8;
  while (x >= from && row[x] != value) --x;
  return x;
}

}  // namespace

// --- modes -------------------------------------------------------------------------------

void Display::SetGraphicsMode() {
  mode_ = DisplayMode::kGraphics;
  pixels_.fill(kBlack);
  state_ = GraphicsState{};
  AfterViewport();
  changed_.AddAll();
  Touch();
}

void Display::SetTextMode() {
  mode_ = DisplayMode::kText;
  text_.fill(TextCell{});
  state_.textAttribute = 7;
  state_.textRow = 1;
  state_.textColumn = 1;
  changed_.AddAll();
  Touch();
}

void Display::RequireGraphics(const char* operation) const {
  if (mode_ != DisplayMode::kGraphics) Fail(operation, "needs graphics mode");
}

void Display::RequireMode(const char* operation) const {
  if (mode_ == DisplayMode::kNone) Fail(operation, "no display mode set");
}

// --- viewport and window mapping ----------------------------------------------------------

void Display::SetViewport(int x1, int y1, int x2, int y2, int fill, int border) {
  RequireGraphics("SetViewport");
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2 || x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight) {
    Fail("SetViewport", "invalid corners (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" +
                            std::to_string(x2) + "," + std::to_string(y2) + ")");
  }
  if (fill != kNoColour) RequireColour(fill, "SetViewport");
  if (border != kNoColour) RequireColour(border, "SetViewport");

  state_.viewport = {x1, y1, x2, y2};
  state_.viewportOrigin = {x1, y1};
  state_.viewportSet = true;
  if (fill != kNoColour) {
    for (int y = y1; y <= y2; ++y) {
      std::fill_n(&pixels_[Index(x1, y)], x2 - x1 + 1, static_cast<std::uint8_t>(fill));
    }
    MarkChanged(x1, y1, x2, y2);
    state_.penColour = fill;
  }
  if (border != kNoColour) {
    // The border lies one pixel outside the viewport and is not clipped to it.
    const Rect screen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    auto put = [&](int x, int y) {
      if (screen.Contains(x, y)) pixels_[Index(x, y)] = static_cast<std::uint8_t>(border);
    };
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
      put(x, y1 - 1);
      put(x, y2 + 1);
    }
    for (int y = y1 - 1; y <= y2 + 1; ++y) {
      put(x1 - 1, y);
      put(x2 + 1, y);
    }
    MarkChanged(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    state_.penColour = border;
  }
  AfterViewport();
  Touch();
}

void Display::ResetViewport() {
  RequireGraphics("ResetViewport");
  state_.viewport = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
  state_.viewportOrigin = {0, 0};
  state_.viewportSet = false;
  AfterViewport();
}

// Shared by every operation that sets or clears a viewport: the pen goes to the viewport's
// centre and the stroke macros start again from 1:1 without a turn.
void Display::AfterViewport() {
  const Rect& v = state_.viewport;
  state_.lastPoint = {v.x1 + (v.x2 - v.x1 + 1) / 2, v.y1 + (v.y2 - v.y1 + 1) / 2};
  state_.stroke = StrokeState{};
  if (state_.mapping.on) {
    RecomputeMapping();
    state_.worldLastPoint = WorldOf(state_.lastPoint);
  }
}

void Display::SetWindowMapping(float wx1, float wy1, float wx2, float wy2, Orientation orientation) {
  RequireGraphics("SetWindowMapping");
  if (wx1 > wx2) std::swap(wx1, wx2);
  if (wy1 > wy2) std::swap(wy1, wy2);
  if (wx1 == wx2 || wy1 == wy2) Fail("SetWindowMapping", "the world rectangle is empty");
  WindowMapping& m = state_.mapping;
  m.on = true;
  m.wx1 = wx1;
  m.wy1 = wy1;
  m.wx2 = wx2;
  m.wy2 = wy2;
  m.orientation = orientation;
  RecomputeMapping();
  state_.worldLastPoint = WorldOf(state_.lastPoint);
}

void Display::ResetWindowMapping() {
  RequireGraphics("ResetWindowMapping");
  state_.mapping.on = false;
}

void Display::RecomputeMapping() {
  WindowMapping& m = state_.mapping;
  const Rect& v = state_.viewport;
  m.sx = (v.x2 - v.x1) / (m.wx2 - m.wx1);
  m.sy = (v.y2 - v.y1) / (m.wy2 - m.wy1);
}

WorldPoint Display::WorldOf(PixelPoint physical) const {
  const WindowMapping& m = state_.mapping;
  const double dx = (physical.x - state_.viewportOrigin.x) / m.sx;
  const double dy = (physical.y - state_.viewportOrigin.y) / m.sy;
  const double y = m.orientation == Orientation::kYDown ? m.wy1 + dy : m.wy2 - dy;
  return {static_cast<float>(m.wx1 + dx), static_cast<float>(y)};
}

// Turns a point argument into a physical pixel and leaves the last point there.
PixelPoint Display::Resolve(Point p) {
  GraphicsState& s = state_;
  PixelPoint physical;
  if (s.mapping.on) {
    const WindowMapping& m = s.mapping;
    WorldPoint w{p.x, p.y};
    if (p.relative) w = {s.worldLastPoint.x + p.x, s.worldLastPoint.y + p.y};
    s.worldLastPoint = w;
    const double y = m.orientation == Orientation::kYDown ? (w.y - m.wy1) * m.sy : (m.wy2 - w.y) * m.sy;
    physical = {ClampCoordinate(s.viewportOrigin.x + RoundHalfEven((w.x - m.wx1) * m.sx)),
                ClampCoordinate(s.viewportOrigin.y + RoundHalfEven(y))};
  } else {
    const PixelPoint base = p.relative ? s.lastPoint : s.viewportOrigin;
    physical = {ClampCoordinate(base.x + RoundHalfEven(p.x)), ClampCoordinate(base.y + RoundHalfEven(p.y))};
  }
  s.lastPoint = physical;
  return physical;
}

int Display::ColourOrCurrent(int colour, const char* operation) const {
  if (colour == kNoColour) return state_.currentColour;
  RequireColour(colour, operation);
  return colour;
}

// --- points, lines and boxes ----------------------------------------------------------------

void Display::SetPixelClipped(int x, int y, int colour) {
  if (state_.viewport.Contains(x, y)) pixels_[Index(x, y)] = static_cast<std::uint8_t>(colour);
}

// Both end pixels included; the game draws only 0, 45 and 90 degree lines, for which this is
// the plain run of pixels between the ends. The whole of a diagonal line's box counts as
// changed.
Rect Display::RasterLine(PixelPoint a, PixelPoint b, int colour) {
  const Rect& v = state_.viewport;
  if (a.y == b.y) {
    if (a.y < v.y1 || a.y > v.y2) return kNothingMarked;
    const int lo = std::max(std::min(a.x, b.x), v.x1);
    const int hi = std::min(std::max(a.x, b.x), v.x2);
    if (lo <= hi) std::fill_n(&pixels_[Index(lo, a.y)], hi - lo + 1, static_cast<std::uint8_t>(colour));
    return {lo, a.y, hi, a.y};
  }
  if (std::max(a.x, b.x) < v.x1 || std::min(a.x, b.x) > v.x2 || std::max(a.y, b.y) < v.y1 ||
      std::min(a.y, b.y) > v.y2) {
    return kNothingMarked;  // wholly outside
  }
  const Rect box{std::max(std::min(a.x, b.x), v.x1), std::max(std::min(a.y, b.y), v.y1),
                 std::min(std::max(a.x, b.x), v.x2), std::min(std::max(a.y, b.y), v.y2)};
  if (a.x == b.x) {
    for (int y = box.y1; y <= box.y2; ++y) pixels_[Index(a.x, y)] = static_cast<std::uint8_t>(colour);
    return box;
  }
  const int dx = std::abs(b.x - a.x);
  const int dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1;
  const int sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (int x = a.x, y = a.y;;) {
    SetPixelClipped(x, y, colour);
    if (x == b.x && y == b.y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  return box;
}

void Display::Plot(Point p, int colour) {
  RequireGraphics("Plot");
  const int c = ColourOrCurrent(colour, "Plot");
  const PixelPoint at = Resolve(p);
  state_.penColour = c;
  ++generation_;
  if (!state_.viewport.Contains(at.x, at.y)) return;
  pixels_[Index(at.x, at.y)] = static_cast<std::uint8_t>(c);
  changed_.AddPixel(at.x, at.y);
}

void Display::DrawLine(Point end, int colour) {
  RequireGraphics("DrawLine");
  const int c = ColourOrCurrent(colour, "DrawLine");
  const PixelPoint a = state_.lastPoint;
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  Touch(RasterLine(a, b, c));
}

void Display::DrawLine(Point start, Point end, int colour) {
  RequireGraphics("DrawLine");
  const int c = ColourOrCurrent(colour, "DrawLine");
  const PixelPoint a = Resolve(start);
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  Touch(RasterLine(a, b, c));
}

void Display::DrawBox(Point start, Point end, int colour) {
  RequireGraphics("DrawBox");
  const int c = ColourOrCurrent(colour, "DrawBox");
  const PixelPoint a = Resolve(start);
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  const Rect top = RasterLine({a.x, a.y}, {b.x, a.y}, c);
  const Rect bottom = RasterLine({a.x, b.y}, {b.x, b.y}, c);
  const Rect left = RasterLine({a.x, a.y}, {a.x, b.y}, c);
  const Rect right = RasterLine({b.x, a.y}, {b.x, b.y}, c);
  Touch(Union(Union(top, bottom), Union(left, right)));
}

void Display::FillBox(Point start, Point end, int colour) {
  RequireGraphics("FillBox");
  const int c = ColourOrCurrent(colour, "FillBox");
  const PixelPoint a = Resolve(start);
  const PixelPoint b = Resolve(end);
  state_.penColour = c;
  const Rect& v = state_.viewport;
  const int x1 = std::max(std::min(a.x, b.x), v.x1);
  const int x2 = std::min(std::max(a.x, b.x), v.x2);
  const int y1 = std::max(std::min(a.y, b.y), v.y1);
  const int y2 = std::min(std::max(a.y, b.y), v.y2);
  for (int y = y1; y <= y2 && x1 <= x2; ++y) {
    std::fill_n(&pixels_[Index(x1, y)], x2 - x1 + 1, static_cast<std::uint8_t>(c));
  }
  Touch({x1, y1, x2, y2});
}

// --- flood fill ---------------------------------------------------------------------------

void Display::FloodFill(Point seed, int paint, int border) {
  RequireGraphics("FloodFill");
  const int p = ColourOrCurrent(paint, "FloodFill");
  const int b = border == kNoColour ? p : ColourOrCurrent(border, "FloodFill");
  const PixelPoint at = Resolve(seed);
  state_.penColour = p;
  FloodFillPhysical(at, p, b);
  Touch();
}

// A span fill bounded by colour `border` and the viewport. A span that was already entirely
// the paint colour is not examined further; that is what lets a fill bounded by another colour
// stop, and it also means such a fill does not go on past a row that needed no paint.
void Display::FloodFillPhysical(PixelPoint seed, int paint, int border) {
  const Rect& v = state_.viewport;
  if (!v.Contains(seed.x, seed.y) || pixels_[Index(seed.x, seed.y)] == border) return;

  const auto b = static_cast<std::uint8_t>(border);
  const auto p = static_cast<std::uint8_t>(paint);

  struct Span {
    int left, right;
  };
  // Widens the run at (x, y) to its maximal span and paints it; reports whether any pixel changed.
  auto paintSpan = [&](int x, int y, bool& changed) {
    std::uint8_t* row = &pixels_[Index(0, y)];
    const int l = LastEqual(row, v.x1, x - 1, b) + 1;
    const int r = FirstEqual(row, x + 1, v.x2, b) - 1;
    changed = FirstOtherThan(row, l, r, p) <= r;
    if (changed) {
      std::memset(row + l, p, static_cast<std::size_t>(r - l + 1));
      MarkChanged(l, y, r, y);
    }
    return Span{l, r};
  };

  std::vector<FillTask>& work = fillWork_;
  work.clear();
  bool changed = false;
  const Span first = paintSpan(seed.x, seed.y, changed);
  work.push_back({first.left, first.right, seed.y, -1});
  work.push_back({first.left, first.right, seed.y, +1});

  while (!work.empty()) {
    const FillTask t = work.back();
    work.pop_back();
    const int y = t.y + t.direction;
    if (y < v.y1 || y > v.y2) continue;
    const std::uint8_t* row = &pixels_[Index(0, y)];
    // Each run of the examined columns that is not border, left to right.
    for (int x = FirstOtherThan(row, t.left, t.right, b); x <= t.right;) {
      const Span s = paintSpan(x, y, changed);
      if (changed) {
        work.push_back({s.left, s.right, y, t.direction});
        // Parts that reach more than one pixel past the examined span go back the other way,
        // around obstacles.
        if (s.left < t.left - 1) work.push_back({s.left, t.left - 2, y, -t.direction});
        if (s.right > t.right + 1) work.push_back({t.right + 2, s.right, y, -t.direction});
      }
      x = FirstOtherThan(row, s.right + 1, t.right, b);
    }
  }
}

// --- clearing -----------------------------------------------------------------------------

void Display::ClearScreen(int mode) {
  RequireGraphics("ClearScreen");
  if (mode != kNoColour && mode != 1) Fail("ClearScreen", "mode " + std::to_string(mode) + " is not none or 1");
  if (state_.viewportSet) {
    const Rect& v = state_.viewport;
    for (int y = v.y1; y <= v.y2; ++y) std::fill_n(&pixels_[Index(v.x1, y)], v.x2 - v.x1 + 1, kBlack);
    MarkChanged(v.x1, v.y1, v.x2, v.y2);
  } else {
    pixels_.fill(kBlack);
    changed_.AddAll();
    if (mode == kNoColour) {
      state_.textRow = 1;
      state_.textColumn = 1;
    }
  }
  state_.penColour = state_.currentColour;
  AfterViewport();
  Touch();
}

// --- colours and text ---------------------------------------------------------------------

void Display::SetColour(int colour) {
  RequireGraphics("SetColour");
  RequireColour(colour, "SetColour");
  state_.currentColour = colour;
}

void Display::SetTextColours(int foreground, int background) {
  if (mode_ != DisplayMode::kText) Fail("SetTextColours", "needs text mode");
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    Fail("SetTextColours",
         "colours " + std::to_string(foreground) + " on " + std::to_string(background) + " are outside 0-31 on 0-15");
  }
  state_.textAttribute =
      static_cast<std::uint8_t>((background & 7) * 16 + (foreground & 15) + (foreground >= 16 ? 128 : 0));
}

void Display::SetTextPosition(int row, int column) {
  RequireMode("SetTextPosition");
  if (row < 1 || row > TextRows() || column < 1 || column > kTextColumns) {
    Fail("SetTextPosition",
         "row " + std::to_string(row) + ", column " + std::to_string(column) + " is outside the screen");
  }
  state_.textRow = row;
  state_.textColumn = column;
}

void Display::WriteText(std::string_view text, bool endLine) {
  RequireMode("WriteText");
  // A string that does not fit on the rest of the row starts on the next one.
  const auto columnsLeft = static_cast<std::size_t>(kTextColumns - state_.textColumn + 1);
  if (state_.textColumn != 1 && text.size() > columnsLeft) NewLine();
  PutCharacters(text);
  if (endLine) NewLine();
  Touch();
}

void Display::WriteSpaces(int count) {
  RequireMode("WriteSpaces");
  if (count < 0) Fail("WriteSpaces", "negative count " + std::to_string(count));
  static constexpr std::string_view kSpaces{
      "                                                                                ", kTextColumns};
  for (int left = count; left > 0; left -= kTextColumns) PutCharacters(kSpaces.substr(0, std::min(left, kTextColumns)));
  Touch();
}

void Display::WriteNumber2(int number) {
  if (number < 0 || number > 99) Fail("WriteNumber2", std::to_string(number) + " is not 0-99");
  const char digits[2] = {number < 10 ? ' ' : static_cast<char>('0' + number / 10),
                          static_cast<char>('0' + number % 10)};
  WriteText(std::string_view(digits, 2), false);
}

void Display::NewLine() {
  state_.textColumn = 1;
  if (state_.textRow < TextRows()) {
    ++state_.textRow;
  } else {
    ScrollTextUp();
  }
}

void Display::PutCharacters(std::string_view text) {
  while (!text.empty()) {
    if (state_.textColumn > kTextColumns) NewLine();
    // The run that fits on this row, painted cell by cell and marked once.
    const int row = state_.textRow;
    const int first = state_.textColumn;
    const int count = std::min(static_cast<int>(text.size()), kTextColumns - first + 1);
    for (int i = 0; i < count; ++i)
      PaintCell(row, first + i, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]));
    MarkChanged((first - 1) * kCellWidth, (row - 1) * kCellHeight, (first + count - 1) * kCellWidth - 1,
                row * kCellHeight - 1);
    state_.textColumn += count;
    text.remove_prefix(static_cast<std::size_t>(count));
  }
}

void Display::PaintCell(int row, int column, std::uint8_t code) {
  if (mode_ == DisplayMode::kText) {
    text_[(row - 1) * kTextColumns + column - 1] = {code, state_.textAttribute};
    return;
  }
  // Graphics mode: an opaque cell, the glyph in the current colour on black.
  const data::Glyph& glyph = data::kCodePage437Font[code];
  const auto fg = static_cast<std::uint64_t>(state_.currentColour);
  const int x0 = (column - 1) * kCellWidth;
  const int y0 = (row - 1) * kCellHeight;
  for (int gy = 0; gy < kCellHeight; ++gy) {
    const std::uint64_t pixels = kGlyphRowMasks[glyph[gy]] * fg;
    std::memcpy(&pixels_[Index(x0, y0 + gy)], &pixels, sizeof pixels);
  }
}

// Only reached when a line is ended on the last row, which the game never does.
void Display::ScrollTextUp() {
  changed_.AddAll();
  if (mode_ == DisplayMode::kText) {
    std::copy(text_.begin() + kTextColumns, text_.end(), text_.begin());
    std::fill(text_.end() - kTextColumns, text_.end(), TextCell{});
    return;
  }
  const int rowBytes = kScreenWidth * kCellHeight;
  std::copy(pixels_.begin() + rowBytes, pixels_.end(), pixels_.begin());
  std::fill(pixels_.end() - rowBytes, pixels_.end(), kBlack);
}

}  // namespace crossword

// The one drawing surface of the game: 640x480 pixels of colour numbers with a text layer of
// 80x30 cells, and the 80x25 colour text screen that the game leaves behind at the end.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/changed_region.h"
#include "machine/colours.h"
#include "machine/stroke_macro.h"
#include "machine/stroke_state.h"

namespace crossword {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextColumns = 80;
inline constexpr int kGraphicsTextRows = 30;
inline constexpr int kTextModeRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

enum class DisplayMode { kNone, kGraphics, kText };
enum class Orientation { kYDown, kYUp };

// A point argument: absolute, or relative to the last point. Integer points are exact in a
// float, so one type serves integer, real and world coordinates.
struct Point {
  float x = 0;
  float y = 0;
  bool relative = false;
};
constexpr Point At(float x, float y) { return {x, y, false}; }
constexpr Point Relative(float dx, float dy) { return {dx, dy, true}; }

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(PixelPoint, PixelPoint) = default;
};

struct Rect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  friend bool operator==(Rect, Rect) = default;
};

struct WindowMapping {
  bool on = false;
  double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
  Orientation orientation = Orientation::kYDown;
  double sx = 1, sy = 1;
};

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  friend bool operator==(TextCell, TextCell) = default;
};

struct WorldPoint {
  float x = 0;
  float y = 0;
};

// Everything the drawing operations leave behind for the next one.
struct GraphicsState {
  Rect viewport{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  PixelPoint viewportOrigin{0, 0};
  bool viewportSet = false;
  WindowMapping mapping;
  PixelPoint lastPoint{kScreenWidth / 2, kScreenHeight / 2};
  WorldPoint worldLastPoint;
  int currentColour = kWhite;
  int penColour = kWhite;
  StrokeState stroke;
  int textRow = 1;
  int textColumn = 1;
  std::uint8_t textAttribute = 7;
};

using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;
using TextScreen = std::array<TextCell, kTextColumns * kTextModeRows>;

class Display {
 public:
  void SetGraphicsMode();
  void SetTextMode();

  void SetViewport(int x1, int y1, int x2, int y2, int fill = kNoColour, int border = kNoColour);
  void ResetViewport();
  void SetWindowMapping(float wx1, float wy1, float wx2, float wy2, Orientation orientation);
  void ResetWindowMapping();

  void Plot(Point p, int colour = kNoColour);
  // Lines and boxes from the last point to `end`, or between two points.
  void DrawLine(Point end, int colour = kNoColour);
  void DrawLine(Point start, Point end, int colour = kNoColour);
  void DrawBox(Point start, Point end, int colour = kNoColour);
  void FillBox(Point start, Point end, int colour = kNoColour);
  void FloodFill(Point seed, int paint = kNoColour, int border = kNoColour);
  // mode is kNoColour (none) or 1.
  void ClearScreen(int mode = kNoColour);

  void SetColour(int colour);
  void SetTextColours(int foreground, int background);
  void SetTextPosition(int row, int column);
  void WriteText(std::string_view text, bool endLine);
  void WriteSpaces(int count);
  void WriteNumber2(int number);

  // Interprets a stroke macro from the last point. `variables` are the integer variables a
  // colour reference ("c=" + type byte 2 + handle) can name; the handle is an index into it.
  void DrawStrokeMacro(std::string_view macro, std::span<const std::int16_t> variables = {});

  DisplayMode Mode() const { return mode_; }
  const GraphicsState& State() const { return state_; }
  const Pixels& Surface() const { return pixels_; }
  std::uint8_t Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  const TextScreen& Text() const { return text_; }
  const TextCell& TextAt(int row, int column) const { return text_[(row - 1) * kTextColumns + column - 1]; }
  // The pixels changed since the last TakeChanged (of the graphics surface, or of the text
  // screen as a frame paints it); a change of mode marks everything.
  const ChangedRegion& Changed() const { return changed_; }
  ChangedRegion TakeChanged() { return std::exchange(changed_, ChangedRegion{}); }

 private:
  static int Index(int x, int y) { return y * kScreenWidth + x; }
  void RequireGraphics(const char* operation) const;
  void RequireMode(const char* operation) const;
  // Every drawing operation ends here with the box of pixels it changed (empty: x1 > x2), which
  // goes into the changed region. The box travels in registers; operations made of several
  // parts grow it with Union or, across calls, in marked_ and end with Touch().
  void Touch(const Rect& changed) { changed_.Add(changed.x1, changed.y1, changed.x2, changed.y2); }
  void Touch() {
    Touch(marked_);
    marked_ = kNothingMarked;
  }
  // The smallest box holding both; a few compares.
  static Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
  }
  void MarkChanged(const Rect& box) { marked_ = Union(marked_, box); }
  void MarkChanged(int x1, int y1, int x2, int y2) { MarkChanged({x1, y1, x2, y2}); }
  static constexpr Rect kNothingMarked{kScreenWidth, kScreenHeight, -1, -1};

  PixelPoint Resolve(Point p);
  int ColourOrCurrent(int colour, const char* operation) const;
  void AfterViewport();
  WorldPoint WorldOf(PixelPoint physical) const;
  void RecomputeMapping();

  void SetPixelClipped(int x, int y, int colour);
  // Draws the line clipped to the viewport and returns the box it changed.
  Rect RasterLine(PixelPoint a, PixelPoint b, int colour);
  void FloodFillPhysical(PixelPoint seed, int paint, int border);

  int TextRows() const { return mode_ == DisplayMode::kText ? kTextModeRows : kGraphicsTextRows; }
  void NewLine();
  // Writes `text` from the text position on, going on at the next row when a row is full.
  void PutCharacters(std::string_view text);
  // Paints one cell; the caller marks it changed.
  void PaintCell(int row, int column, std::uint8_t code);
  void ScrollTextUp();

  DisplayMode mode_ = DisplayMode::kNone;
  GraphicsState state_;
  Pixels pixels_{};
  TextScreen text_{};
  ChangedRegion changed_;
  Rect marked_ = kNothingMarked;

  // Scratch space kept from call to call, so that fills and macros allocate nothing once the
  // largest has run. Nothing in them outlives the call that fills them.
  struct FillTask {
    int left, right, y, direction;
  };
  std::vector<FillTask> fillWork_;
  std::vector<StrokeCommand> strokeCommands_;
};

}  // namespace crossword

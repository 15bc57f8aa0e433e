// The span flood fill and its row scans, eight pixels at a time.
#include "machine/display.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace crossword {
namespace {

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
}  // namespace crossword

// The text layer: text colours, the text position (the cursor) and writing characters in
// either mode.
#include "machine/display.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/code_page_437.h"
#include "machine/bit_cast.h"
#include "machine/programming_error.h"

namespace crossword {
namespace {

// Each byte of a glyph as its eight pixels in screen order, 1 for a set bit (the leftmost is
// the high bit) and 0 for a clear one: times a colour number it is the row of a cell drawn in
// that colour on black.
static_assert(kBlack == 0 && kCellWidth == 8);
constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = [] {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < masks.size(); ++bits) {
    std::array<std::uint8_t, kCellWidth> row{};
    for (int x = 0; x < kCellWidth; ++x) row[x] = (bits & (0x80U >> x)) != 0 ? 1 : 0;
    masks[bits] = BitCast<std::uint64_t>(row);
  }
  return masks;
}();

}  // namespace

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

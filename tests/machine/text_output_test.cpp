/*
 * Checks text written in graphics mode, pixel by pixel against the font, and in text mode, by the
 * stored character and attribute. Rows and columns count from 1, on lines of 80 columns. A test
 * sets a mode and a position, writes, then reads the cells and the cursor back from the Display.
 * Several tests turn on the cursor resting at column 81 after a full row: the move to the next row
 * waits until another character is written.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/code_page_437.h"
#include "machine/display.h"
#include "support/display_fixture.h"

namespace crossword {
namespace {

// True when the 8x16 cell at (row, column) shows `code` in colour `fg` on black.
bool CellShows(const Display& d, int row, int column, std::uint8_t code, int fg) {
  const data::Glyph& glyph = data::kCodePage437Font[code];
  for (int gy = 0; gy < kCellHeight; ++gy) {
    for (int gx = 0; gx < kCellWidth; ++gx) {
      // The highest bit of a glyph row is its leftmost pixel, so gx 0 tests 0x80 and gx 7 tests
      // 0x01.
      const bool set = (glyph[gy] & (0x80U >> gx)) != 0;
      const int want = set ? fg : kBlack;
      // Cells count from 1 and pixels from 0: column 4 starts at x 24 and row 24 at y 368.
      if (d.Pixel((column - 1) * kCellWidth + gx, (row - 1) * kCellHeight + gy) != want) return false;
    }
  }
  return true;
}

struct Cursor {
  int row;
  int column;
};

Cursor CursorOf(const Display& d) { return {d.State().textRow, d.State().textColumn}; }

TEST(TextOutputTest, CellsAreOpaqueInTheCurrentColour) {
  Display d;
  testing::SetUpBoard(d);
  d.SetColour(kYellow);
  d.SetTextPosition(24, 4);
  d.WriteText("29", false);
  EXPECT_TRUE(CellShows(d, 24, 4, '2', kYellow));
  EXPECT_TRUE(CellShows(d, 24, 5, '9', kYellow));
  d.SetTextPosition(24, 4);
  d.WriteText("  ", false);
  EXPECT_TRUE(CellShows(d, 24, 4, ' ', kYellow));  // black cells on the grey board
  EXPECT_TRUE(CellShows(d, 24, 5, ' ', kYellow));
  // x 23 is the last pixel left of column 4, so the write has not spilled over its cell.
  EXPECT_EQ(d.Pixel(3 * 8 - 1, 23 * 16), kLightGrey);
  // Text is neither clipped nor mapped: row 1 lies above the board viewport.
  d.SetTextPosition(1, 1);
  d.WriteText("A", false);
  EXPECT_TRUE(CellShows(d, 1, 1, 'A', kYellow));
}

TEST(TextOutputTest, ThirtyTwoBlanksClearThirtyTwoCells) {
  Display d;
  testing::SetUpBoard(d);
  d.SetTextPosition(28, 8);
  d.WriteSpaces(32);
  for (int column = 8; column <= 39; ++column) EXPECT_TRUE(CellShows(d, 28, column, ' ', 15));
  // x 312 is the first pixel of column 40, just after the last blank, and must still show the
  // board.
  EXPECT_EQ(d.Pixel(40 * 8 - 8, 27 * 16), kLightGrey);
  EXPECT_EQ(CursorOf(d).column, 40);
}

// Ten characters from column 75 would need columns 75 to 84. The string is not split: it moves as
// a whole to row 6, the rest of row 5 stays black, and the cursor ends at column 11.
TEST(TextOutputTest, AStringThatDoesNotFitStartsOnTheNextRow) {
  Display d;
  d.SetGraphicsMode();
  d.SetTextPosition(5, 75);
  d.WriteText("0123456789", false);
  EXPECT_TRUE(CellShows(d, 6, 1, '0', 15));
  EXPECT_TRUE(CellShows(d, 6, 10, '9', 15));
  EXPECT_TRUE(CellShows(d, 5, 75, ' ', 15));
  EXPECT_EQ(CursorOf(d).row, 6);
  EXPECT_EQ(CursorOf(d).column, 11);
}

// Columns 71 to 80 hold the ten characters exactly, which is the limit before the string would
// move down.
TEST(TextOutputTest, AStringThatExactlyFitsStaysOnItsRow) {
  Display d;
  d.SetGraphicsMode();
  d.SetTextPosition(5, 71);
  d.WriteText("0123456789", false);
  EXPECT_TRUE(CellShows(d, 5, 80, '9', 15));
  EXPECT_EQ(CursorOf(d).row, 5);
  EXPECT_EQ(CursorOf(d).column, 81);
}

TEST(TextOutputTest, AFullRowLeavesTheCursorAtColumn81WithoutScrolling) {
  Display d;
  d.SetTextMode();
  d.SetTextPosition(1, 1);
  d.WriteText("top", false);
  d.SetTextPosition(24, 1);
  d.WriteText(std::string(80, 'x'), false);
  EXPECT_EQ(CursorOf(d).row, 24);
  EXPECT_EQ(CursorOf(d).column, 81);
  // The t is still in row 1, so filling row 24 has not scrolled the screen.
  EXPECT_EQ(d.TextAt(1, 1).character, 't');
  EXPECT_EQ(d.TextAt(24, 80).character, 'x');
  EXPECT_EQ(d.TextAt(25, 1).character, ' ');
  d.SetTextPosition(3, 21);
  EXPECT_EQ(CursorOf(d).row, 3);
  EXPECT_EQ(CursorOf(d).column, 21);
}

TEST(TextOutputTest, ACharacterAtColumn81GoesToTheNextRow) {
  Display d;
  d.SetTextMode();
  d.SetTextPosition(2, 80);
  d.WriteText("a", false);
  EXPECT_EQ(CursorOf(d).column, 81);
  // The cursor rests at column 81, so this blank goes to row 3, column 1, and leaves the cursor at
  // column 2.
  d.WriteSpaces(1);
  EXPECT_EQ(d.TextAt(3, 1).character, ' ');
  EXPECT_EQ(CursorOf(d).row, 3);
  EXPECT_EQ(CursorOf(d).column, 2);
}

TEST(TextOutputTest, EndOfLineMovesToTheNextRowsStart) {
  Display d;
  d.SetTextMode();
  d.SetTextPosition(11, 54);
  // The true argument ends the line after the text, which is why the cursor goes to row 12 and not
  // to column 65.
  d.WriteText("  Want To  ", true);
  EXPECT_EQ(CursorOf(d).row, 12);
  EXPECT_EQ(CursorOf(d).column, 1);
}

TEST(TextOutputTest, WriteNumber2RightAlignsInTwoColumns) {
  struct Case {
    int number;
    const char* shown;
  };
  for (const Case c : {Case{9, " 9"}, Case{29, "29"}, Case{0, " 0"}, Case{50, "50"}}) {
    Display d;
    d.SetTextMode();
    d.SetTextPosition(24, 4);
    d.WriteNumber2(c.number);
    EXPECT_EQ(d.TextAt(24, 4).character, c.shown[0]) << c.number;
    EXPECT_EQ(d.TextAt(24, 5).character, c.shown[1]) << c.number;
    // Two cells from column 4 end at column 6, so no blank follows the number.
    EXPECT_EQ(CursorOf(d).column, 6);
  }
}

TEST(TextModeTest, StartsBlankLightGreyOnBlack) {
  Display d;
  // Graphics mode comes first so that the blank screen is the work of the mode change.
  d.SetGraphicsMode();
  d.SetTextMode();
  for (const TextCell& cell : d.Text()) ASSERT_EQ(cell, (TextCell{' ', 7}));
  EXPECT_EQ(CursorOf(d).row, 1);
  EXPECT_EQ(CursorOf(d).column, 1);
}

// The attribute holds the colour in its low four bits, the background modulo 8 in bits 4 to 6, and
// bit 7 for colours from 16 up. So 15 on 9 is 1 * 16 + 15 = 31, and 18 on 1 is 0x80 + 0x10 + 2 =
// 0x92.
TEST(TextModeTest, TextColoursMakeTheAttributeByte) {
  struct Case {
    int fg, bg;
    std::uint8_t attribute;
  };
  for (const Case c : {Case{15, 9, 31}, Case{2, 4, 66}, Case{12, 9, 0x1C}, Case{7, 4, 0x47}, Case{18, 1, 0x92}}) {
    Display d;
    d.SetTextMode();
    d.SetTextColours(c.fg, c.bg);
    d.SetTextPosition(1, 1);
    d.WriteText("\xB2", false);
    EXPECT_EQ(d.TextAt(1, 1), (TextCell{178, c.attribute})) << c.fg << " on " << c.bg;
  }
}

}  // namespace
}  // namespace crossword

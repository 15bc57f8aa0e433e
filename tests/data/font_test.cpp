#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "data/code_page_437.h"

namespace crossword::data {
namespace {

int SetPixels(const Glyph& g) {
  int n = 0;
  for (const std::uint8_t row : g) n += std::popcount(row);
  return n;
}

TEST(FontTest, DenseShadeLeavesAGapInEveryRow) {
  // A fill bounded by another colour relies on every row of this glyph still holding a
  // pixel that is not the foreground.
  for (const std::uint8_t row : kCodePage437Font[178]) EXPECT_NE(row, 0xFF);
  EXPECT_GT(SetPixels(kCodePage437Font[178]), 64);
}

TEST(FontTest, BlankAndFullCells) {
  EXPECT_EQ(SetPixels(kCodePage437Font[' ']), 0);
  EXPECT_EQ(SetPixels(kCodePage437Font[0]), 0);
  EXPECT_EQ(SetPixels(kCodePage437Font[219]), 128);
}

TEST(FontTest, DoubleLinesReachTheCellEdges) {
  // 205 is the double horizontal line and 186 the double vertical one: they join cell to cell.
  const Glyph& horizontal = kCodePage437Font[205];
  int fullRows = 0;
  for (const std::uint8_t row : horizontal) fullRows += row == 0xFF ? 1 : 0;
  EXPECT_EQ(fullRows, 2);
  const Glyph& vertical = kCodePage437Font[186];
  for (const std::uint8_t row : vertical) EXPECT_EQ(row, vertical[0]);
  EXPECT_EQ(std::popcount(vertical[0]), 4);
}

TEST(FontTest, ArrowsAreFourDifferentGlyphs) {
  std::set<Glyph> arrows;
  for (int code = 24; code <= 27; ++code) {
    EXPECT_GT(SetPixels(kCodePage437Font[code]), 8) << code;
    arrows.insert(kCodePage437Font[code]);
  }
  EXPECT_EQ(arrows.size(), 4U);
}

TEST(FontTest, PrintableCharactersAreDistinct) {
  std::set<Glyph> seen;
  for (int code = 33; code <= 126; ++code) EXPECT_TRUE(seen.insert(kCodePage437Font[code]).second) << code;
}

TEST(CodePageTest, MapsCodesToTheirCharacters) {
  struct Case {
    int code;
    char32_t unicode;
  };
  for (const Case c :
       {Case{65, U'A'}, Case{24, U'\u2191'}, Case{25, U'\u2193'}, Case{26, U'\u2192'}, Case{27, U'\u2190'},
        Case{178, U'\u2593'}, Case{201, U'\u2554'}, Case{205, U'\u2550'}, Case{186, U'\u2551'}, Case{188, U'\u255D'},
        Case{181, U'\u2561'}, Case{198, U'\u255E'}, Case{127, U'\u2302'}, Case{0, U' '}}) {
    EXPECT_EQ(kCodePage437ToUnicode[c.code], c.unicode) << c.code;
  }
}

}  // namespace
}  // namespace crossword::data

/*
 * Checks that letters written as .puz bytes read back the same, and that damaged bytes are refused
 * or taken with a warning. The failure tests start from good WritePuz output and change one byte
 * or cut the end off before calling ReadPuz. A broken layout or grid gives a refusal; wrong
 * checksums alone give a warning.
 */
#include "formats/puz.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/issue_sheet.h"

namespace crossword::formats {
namespace {

using Letters = std::array<char, kCellCount>;

// The header takes 0x34 = 52 bytes, then come the solution and the player's grid, 13 * 13 = 169
// cells each, black cells included.
constexpr std::size_t kGrids = 0x34, kCells = 169;

// Letters are numbered over the open cells, not the grid: index 0 is row 1, column 3, after two
// black cells.
Letters SomeLetters() {
  Letters letters;
  letters.fill(kEmptyCell);
  letters[0] = 'W';
  letters[44] = 'Z';
  letters[124] = 'P';
  return letters;
}

// The zero-ended texts after the two grids.
std::vector<std::string> Texts(const std::string& bytes) {
  std::vector<std::string> texts;
  std::size_t at = kGrids + 2 * kCells;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\0', at);
    texts.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  return texts;
}

TEST(Puz, GivesBackTheLettersItWrote) {
  const ImportedLetters read = ReadPuz(WritePuz(SomeLetters()));
  ASSERT_TRUE(read.Taken()) << read.refusal;
  EXPECT_EQ(read.letters, SomeLetters());
  EXPECT_TRUE(read.warning.empty()) << read.warning;
}

TEST(Puz, HoldsTheGridsAndTheCluesInNumberOrder) {
  const std::string bytes = WritePuz(SomeLetters());
  // The explicit length keeps the closing zero in the comparison; the literal alone would stop
  // before it.
  EXPECT_EQ(bytes.substr(2, 12), std::string("ACROSS&DOWN\0", 12));
  EXPECT_EQ(bytes[0x2C], 13);
  EXPECT_EQ(bytes[0x2E], 58);
  EXPECT_EQ(bytes.substr(kGrids, 13), "..WAIT.PINE..");
  EXPECT_EQ(bytes.substr(kGrids + kCells, 13), "..W---.----..");
  const std::vector<std::string> texts = Texts(bytes);
  ASSERT_EQ(texts.size(), 3U + 58U + 1U);
  EXPECT_EQ(texts[0], "The DAVENFOLD Crossword VOL I - 7, March 27, 1995");
  EXPECT_EQ(texts[1], "Brindlemoor Press");
  // 1 Across, 1 Down, 2 Down, ... 5 Across before 5 Down.
  EXPECT_EQ(texts[3], "Pause");
  EXPECT_EQ(texts[4], "Bleach");
  EXPECT_EQ(texts[5], "Help");
  EXPECT_EQ(texts[8], "Cone-bearing tree");
  EXPECT_EQ(texts[9], "Mountain lion");
  EXPECT_EQ(texts[60], "Rope fiber");
}

struct Damage {
  const char* name;
  std::string bytes;
  const char* says;
};

std::string With(std::string bytes, std::size_t at, char c) {
  bytes.at(at) = c;
  return bytes;
}

TEST(Puz, RefusesAnotherPuzzleADamagedFileAndABadCellWhole) {
  const std::string good = WritePuz(SomeLetters());
  const std::size_t texts = kGrids + 2 * kCells;
  // The checksums are not redone after a change, so these cases also show that a bad grid is
  // refused, not merely warned about.
  const Damage cases[] = {
      {"no header", good.substr(0, 20), "not a .puz file"},
      {"another magic", With(good, 3, 'X'), "not a .puz file"},
      {"another size", With(good, 0x2C, 15), "not 13 by 13"},
      {"grids cut short", good.substr(0, kGrids + kCells), "grids end early"},
      {"texts cut short", good.substr(0, texts + 10), "texts end early"},
      {"another clue count", With(good, 0x2E, 57), "57 clues"},
      {"scrambled", With(good, 0x32, 4), "scrambled"},
      {"another solution", With(good, kGrids + 2, 'M'), "solution differs at row 1, column 3"},
      {"a block moved", With(good, kGrids + 1, 'A'), "black cells differ at row 1, column 2"},
      {"a digit", With(good, kGrids + kCells + 3, '7'), "row 1, column 4 holds something that is not a letter"},
      {"a letter in a block", With(good, kGrids + kCells, 'A'), "letter in the black cell at row 1, column 1"},
  };
  for (const Damage& c : cases) {
    const ImportedLetters read = ReadPuz(c.bytes);
    EXPECT_FALSE(read.Taken()) << c.name;
    EXPECT_NE(read.refusal.find(c.says), std::string::npos) << c.name << ": " << read.refusal;
  }
}

TEST(Puz, TakesTheLettersOfAFileWithWrongChecksumsAndSaysSo) {
  const std::string good = WritePuz(SomeLetters());
  // Each of the four checksums wrong in turn, and a letter changed behind them.
  for (const std::size_t at : {std::size_t{0}, std::size_t{0x0E}, std::size_t{0x10}, std::size_t{0x17}}) {
    // Flipping bits with a nonzero mask changes the byte whatever it was.
    const ImportedLetters read = ReadPuz(With(good, at, static_cast<char>(good[at] ^ 0x55)));
    ASSERT_TRUE(read.Taken()) << read.refusal;
    EXPECT_NE(read.warning.find("checksums are wrong"), std::string::npos) << at;
  }
  // Offset 3 in the player's grid is row 1, column 4, the second open cell, so the small k arrives
  // in letters[1] as a capital.
  const ImportedLetters edited = ReadPuz(With(good, kGrids + kCells + 3, 'k'));
  ASSERT_TRUE(edited.Taken()) << edited.refusal;
  EXPECT_EQ(edited.letters[1], 'K');
  EXPECT_FALSE(edited.warning.empty());
}

}  // namespace
}  // namespace crossword::formats

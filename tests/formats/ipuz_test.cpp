/*
 * Checks that letters written as ipuz text come back unchanged, and that a damaged text or another
 * puzzle is refused with a message that says why. Most cases take the writer's own output and
 * change one spot in it by text search, so they depend on its exact spacing as well as on the
 * reader. The rest try format detection, the count of differing cells and the JSON reader by
 * itself.
 */
#include "formats/ipuz.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/issue_sheet.h"
#include "formats/json_reader.h"
#include "model/grid.h"

namespace crossword::formats {
namespace {

using Letters = std::array<char, kCellCount>;

Letters Empty() {
  Letters letters;
  letters.fill(kEmptyCell);
  return letters;
}

// Other tests lean on these values: W and X land in row 1, columns 3 and 4, where the refusal
// cases look for them, and the difference count expects exactly four letters.
Letters SomeLetters() {
  Letters letters = Empty();
  letters[0] = 'W';
  letters[1] = 'X';
  letters[62] = 'Q';
  letters[124] = 'P';
  return letters;
}

// Replaces the first `from` after `after` in `text`.
std::string Edited(std::string text, const std::string& after, const std::string& from, const std::string& to) {
  // An empty `after` is found at 0, so the search covers the whole text. If either string is
  // missing, `at` is npos and the replace below throws, which ends the test instead of letting it
  // pass on unedited text.
  const std::size_t at = text.find(from, text.find(after));
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(Ipuz, GivesBackTheLettersItWrote) {
  Letters full;
  // Cells count from 1 and the array from 0, so cell 1 fills full[0].
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const GridCell at = CellPosition(cell);
    full[static_cast<std::size_t>(cell - 1)] = SolutionAt(at.row, at.column);
  }
  for (const Letters& letters : {Empty(), SomeLetters(), full}) {
    const ImportedLetters read = ReadIpuz(WriteIpuz(letters));
    ASSERT_TRUE(read.Taken()) << read.refusal;
    EXPECT_EQ(read.letters, letters);
    EXPECT_TRUE(read.warning.empty());
  }
}

TEST(Ipuz, HoldsTheIssueAsJson) {
  std::string error;
  const std::optional<JsonValue> root = ReadJson(WriteIpuz(SomeLetters()), error);
  ASSERT_TRUE(root) << error;
  EXPECT_EQ(root->Member("version")->text, "http://ipuz.org/v2");
  EXPECT_EQ(root->Member("kind")->items.at(0).text, "http://ipuz.org/crossword#1");
  EXPECT_EQ(root->Member("date")->text, "03/27/1995");
  const JsonValue& puzzle = *root->Member("puzzle");
  EXPECT_EQ(puzzle.items[0].items[0].text, "#");
  EXPECT_EQ(puzzle.items[0].items[2].number, 1);    // CellIndex 1 starts 1 Across and 1 Down
  EXPECT_EQ(puzzle.items[12].items[7].number, 50);  // the last number
  EXPECT_EQ(puzzle.items[0].items[3].number, 2);
  const JsonValue& saved = *root->Member("saved");
  EXPECT_EQ(saved.items[0].items[2].text, "W");
  EXPECT_TRUE(saved.items[0].items[4].Is(JsonValue::Kind::kNumber));  // empty
  const JsonValue& across = *root->Member("clues")->Member("Across");
  // Stops the test here if clues are missing, before items[0] is read. A clue is a pair, its
  // number first and its text second.
  ASSERT_EQ(across.items.size(), 29U);
  EXPECT_EQ(across.items[0].items[1].text, "Pause");
  EXPECT_EQ(root->Member("clues")->Member("Down")->items[28].items[0].number, 46);
}

TEST(Ipuz, TakesSmallLettersAsCapitalsAndOtherEmptyForms) {
  std::string text = WriteIpuz(Empty());
  const std::string savedAt = "\"saved\"";
  text = Edited(text, savedAt, R"(["#", "#", 0)", R"(["#", "#", "w")");
  // Must follow the edit above: with cell 1 already "w", the first "0, 0" is cells 2 and 3, so
  // null goes to letters[1] and "" to letters[2].
  text = Edited(text, savedAt, "0, 0", "null, \"\"");
  const ImportedLetters read = ReadIpuz(text);
  ASSERT_TRUE(read.Taken()) << read.refusal;
  EXPECT_EQ(read.letters[0], 'W');
  EXPECT_EQ(read.letters[1], kEmptyCell);
}

TEST(Ipuz, ReadsAFileWithoutSavedLettersAsAnEmptyBoard) {
  // The letters stay in the file under a name the reader does not look for, so the JSON is still
  // valid.
  const std::string text = Edited(WriteIpuz(SomeLetters()), "", "\"saved\"", "\"other\"");
  const ImportedLetters read = ReadIpuz(text);
  ASSERT_TRUE(read.Taken()) << read.refusal;
  EXPECT_EQ(read.letters, Empty());
}

struct Refusal {
  const char* name;
  std::string text;
  const char* says;
};

TEST(Ipuz, RefusesAnotherPuzzleADamagedFileAndABadCellWhole) {
  const std::string good = WriteIpuz(SomeLetters());
  // Never closed, so the depth limit must be met before the text runs out, or the message would be
  // another one.
  std::string deep(100, '[');
  // Rows and columns in the messages count from 1. Edits to saved cells start at "saved" because
  // the solution grid holds a quoted W too.
  const Refusal cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "it is damaged"},
      {"not JSON", "{ nonsense", "it is damaged"},
      {"too deep", "{\"a\": " + deep, "nested too deep"},
      {"another kind", Edited(good, "", "crossword#1", "sudoku#1"), "not an ipuz crossword"},
      {"no version", Edited(good, "", "\"version\"", "\"versio\""), "not an ipuz crossword"},
      {"another size", Edited(good, "", "\"width\": 13", "\"width\": 15"), "not 13 by 13"},
      {"a block moved", Edited(good, "\"puzzle\"", R"(["#", "#", 1)", R"(["#", 0, 1)"),
       "black cells differ at row 1, column 2"},
      {"another solution", Edited(good, "\"solution\"", "\"W\"", "\"M\""), "solution differs at row 1, column 3"},
      {"no solution", Edited(good, "", "\"solution\"", "\"solutio\""), "no 13-by-13 solution"},
      {"a digit", Edited(good, "\"saved\"", "\"W\"", "\"7\""), "row 1, column 3 holds something that is not a letter"},
      {"two letters", Edited(good, "\"saved\"", "\"W\"", "\"WA\""), "row 1, column 3"},
      {"a number", Edited(good, "\"saved\"", "\"X\"", "5"), "row 1, column 4"},
      {"a letter in a block", Edited(good, "\"saved\"", R"(["#", "#")", R"(["A", "#")"),
       "letter in the black cell at row 1, column 1"},
      {"a short saved row", Edited(good, "\"saved\"", R"(["#", "#", )", R"(["#", )"), "not a 13-by-13 grid"},
  };
  for (const Refusal& c : cases) {
    const ImportedLetters read = ReadIpuz(c.text);
    EXPECT_FALSE(read.Taken()) << c.name;
    EXPECT_NE(read.refusal.find(c.says), std::string::npos) << c.name << ": " << read.refusal;
  }
}

TEST(ImportedLetters, KnowsTheFormatByNameAndByContent) {
  EXPECT_EQ(FormatOfName("a/b.IPUZ"), FileFormat::kIpuz);
  EXPECT_EQ(FormatOfName("b.puz"), FileFormat::kPuz);
  EXPECT_EQ(FormatOfName("b.pdf"), FileFormat::kPdf);
  EXPECT_EQ(FormatOfName("ruzud7.sav"), FileFormat::kUnknown);
  EXPECT_EQ(FormatOfName("puz"), FileFormat::kUnknown);
  EXPECT_EQ(FormatOfBytes(" \n{"), FileFormat::kIpuz);
  EXPECT_EQ(FormatOfBytes("\xEF\xBB\xBF{"), FileFormat::kIpuz);
  // The length is given because the text ends in a NUL: 2 + 11 + 1 = 14 bytes. The literal is
  // split so that the A and C of ACROSS are not read as more digits of \x02.
  EXPECT_EQ(FormatOfBytes(std::string("\x01\x02"
                                      "ACROSS&DOWN\0",
                                      14)),
            FileFormat::kPuz);
  EXPECT_EQ(FormatOfBytes("WAIT"), FileFormat::kUnknown);
  EXPECT_FALSE(ReadLetters("WAIT\r\n 1 \r\n").Taken());
  EXPECT_NE(ReadLetters(std::string(kMostImportBytes + 1, ' ')).refusal.find("too large"), std::string::npos);
  EXPECT_TRUE(ReadLetters(WriteIpuz(SomeLetters())).Taken());
}

TEST(ImportedLetters, CountsTheCellsThatDiffer) {
  EXPECT_EQ(DifferingCells(Empty(), Empty()), 0);
  EXPECT_EQ(DifferingCells(Empty(), SomeLetters()), 4);
  Letters other = SomeLetters();
  // Replaces W, so one letter against another counts as one cell.
  other[0] = 'A';
  EXPECT_EQ(DifferingCells(other, SomeLetters()), 1);
}

TEST(JsonReader, ReadsEscapesAndRefusesWhatIsNotJson) {
  std::string error;
  // The raw string leaves the escapes to the reader. The pair d83d de00 joins into U+1F600, four
  // bytes in UTF-8.
  const auto value = ReadJson(R"({"a": "\u00e9\ud83d\ude00\n", "b": [1.5e2, true, null]})", error);
  ASSERT_TRUE(value) << error;
  EXPECT_EQ(value->Member("a")->text, "\xC3\xA9\xF0\x9F\x98\x80\n");
  EXPECT_EQ(value->Member("b")->items[0].number, 150);
  // Among these are half a surrogate pair, a second value after the first, and a real line break
  // inside a string.
  for (const char* bad : {"", "{", "[1,]", R"({"a" 1})", R"("\ud800")", R"("\x")", "01x", "[1] 2", "\"a\nb\"", "tru"}) {
    EXPECT_FALSE(ReadJson(bad, error)) << bad;
  }
}

}  // namespace
}  // namespace crossword::formats

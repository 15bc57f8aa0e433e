// Checks the issue's content against the rules it must keep: the solution
// spells every clue's answer along the grid, the printed numbers follow the
// numbering rule, and the texts and the signature fit the places they are
// drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/publisher_texts.h"
#include "data/puzzle.h"
#include "data/signature.h"

namespace crossword::data {
namespace {

// ---------------------------------------------------------------------------
// Grid helpers, computed from GridPattern alone.

bool IsWhite(int row, int column) {
  // The range tests come before the indexing, so a neighbour outside the grid counts as black; the
  // run searches rely on this at the edges.
  return row >= 0 && row < kGridSize && column >= 0 && column < kGridSize && GridPattern[row][column] == '.';
}

// A word's place in the grid: its printed number, its first cell counted from 0, and its length in
// cells. The direction is not kept; it follows from the list that holds the run.
struct Run {
  int number;
  int row;
  int column;
  int length;
};

// Both lists are in rising order of number, which lets the tests pair entry i with entry i of the
// clue tables. A cell that begins two runs puts the same number in both lists.
struct Numbering {
  std::vector<Run> across;
  std::vector<Run> down;
  int printedNumbers = 0;
};

// The usual rule: in reading order, a cell gets the next number when it
// begins an Across run or a Down run (of two cells or more).
Numbering NumberGrid() {
  Numbering result;
  for (int row = 0; row < kGridSize; ++row) {
    for (int column = 0; column < kGridSize; ++column) {
      if (!IsWhite(row, column)) continue;
      // A run begins where the cell before is black or outside and the cell after is white. Row 0,
      // column 2 has a black cell on its left and the edge above, so it can begin a run both ways.
      const bool across = !IsWhite(row, column - 1) && IsWhite(row, column + 1);
      const bool down = !IsWhite(row - 1, column) && IsWhite(row + 1, column);
      if (!across && !down) continue;
      // The number is taken once per cell, before either list is filled, so an Across and a Down
      // run from the same cell share it.
      const int number = ++result.printedNumbers;
      if (across) {
        int length = 0;
        while (IsWhite(row, column + length)) ++length;
        result.across.push_back({number, row, column, length});
      }
      if (down) {
        // The count ends at a black cell or at the grid's edge, where IsWhite turns false.
        int length = 0;
        while (IsWhite(row + length, column)) ++length;
        result.down.push_back({number, row, column, length});
      }
    }
  }
  return result;
}

// The solution letter of a cell: position 2c+2 of its row, counted from 1.
char SolutionAt(int row, int column) { return SolutionRows[row][2 * column + 1]; }

// Steps along the row for Across and down the column for Down. `across` must match the list the
// run came from, or the letters are read in the wrong direction.
std::string ReadRun(const Run& run, bool across) {
  std::string word;
  for (int k = 0; k < run.length; ++k) {
    word += across ? SolutionAt(run.row, run.column + k) : SolutionAt(run.row + k, run.column);
  }
  return word;
}

std::string Lower(std::string_view text) {
  std::string result(text);
  // The cast matters: std::tolower is undefined for a negative value other than EOF, and a plain
  // char may be negative.
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

// Drops spaces at both ends and keeps those inside. A text of nothing but spaces gives an empty
// string, which the width test uses to find blank lines.
std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  // For "  AB " first is 2 and last is 3, so 3 - 2 + 1 = 2 characters are kept.
  return std::string(text.substr(first, last - first + 1));
}

std::vector<const Clue*> AllClues() {
  std::vector<const Clue*> clues;
  clues.reserve(AcrossClues.size() + DownClues.size());
  // The loop variable must stay a reference: the address of a copy would dangle as soon as the
  // loop moved on.
  for (const Clue& clue : AcrossClues) clues.push_back(&clue);
  for (const Clue& clue : DownClues) clues.push_back(&clue);
  return clues;
}

// ---------------------------------------------------------------------------
// Grid and numbering

TEST(GridPatternTest, HasTheIssuesShapeAndSymmetry) {
  int white = 0;
  for (int row = 0; row < kGridSize; ++row) {
    // The row's length is settled before its cells are indexed, because operator[] makes no bounds
    // check.
    ASSERT_EQ(GridPattern[row].size(), static_cast<size_t>(kGridSize)) << "row " << row;
    for (int column = 0; column < kGridSize; ++column) {
      const char cell = GridPattern[row][column];
      ASSERT_TRUE(cell == '#' || cell == '.') << "row " << row << " column " << column;
      white += cell == '.';
      EXPECT_EQ(cell, GridPattern[row][kGridSize - 1 - column]) << "left-right, row " << row;
      EXPECT_EQ(cell, GridPattern[kGridSize - 1 - row][column]) << "top-bottom, row " << row;
    }
  }
  EXPECT_EQ(white, kCellCount);
  // CellIndex 1 is row 0, column 2; CellIndex 125 is row 12, column 10.
  EXPECT_EQ(GridPattern[0].find('.'), 2u);
  // With 12 as the last column, the left-right mirror of column 2 is column 10.
  EXPECT_EQ(GridPattern[12].rfind('.'), 10u);
}

TEST(ClueNumberingTest, TablesFollowTheNumberingRule) {
  const Numbering numbering = NumberGrid();
  EXPECT_EQ(numbering.printedNumbers, 50);
  // These sizes are asserted, not just expected, because the loop below indexes both lists up to
  // kClueCount.
  ASSERT_EQ(numbering.across.size(), static_cast<size_t>(kClueCount));
  ASSERT_EQ(numbering.down.size(), static_cast<size_t>(kClueCount));
  for (int i = 0; i < kClueCount; ++i) {
    EXPECT_EQ(AcrossNumbers[i], numbering.across[i].number) << "Across ClueIndex " << i + 1;
    EXPECT_EQ(DownNumbers[i], numbering.down[i].number) << "Down ClueIndex " << i + 1;
    // Stricter than NumberGrid, which also numbers runs of two cells: here a word needs at least
    // three.
    EXPECT_GE(numbering.across[i].length, 3) << "Across " << numbering.across[i].number;
    EXPECT_GE(numbering.down[i].length, 3) << "Down " << numbering.down[i].number;
  }
}

// ---------------------------------------------------------------------------
// Solution

TEST(SolutionTest, EveryRunSpellsTheAnswerOfItsClue) {
  const Numbering numbering = NumberGrid();
  ASSERT_EQ(numbering.across.size(), static_cast<size_t>(kClueCount));
  ASSERT_EQ(numbering.down.size(), static_cast<size_t>(kClueCount));
  for (int i = 0; i < kClueCount; ++i) {
    // A wrong letter, a wrong length or a clue out of order all show up here, since the word is
    // read from the grid and compared whole with the answer at the same index.
    EXPECT_EQ(ReadRun(numbering.across[i], true), AcrossClues[i].answer) << numbering.across[i].number << " Across";
    EXPECT_EQ(ReadRun(numbering.down[i], false), DownClues[i].answer) << numbering.down[i].number << " Down";
  }
}

TEST(SolutionRowsTest, FollowTheTextFormat) {
  for (int row = 0; row < kGridSize; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::string_view text = SolutionRows[row];
    // One leading space, then a cell and a separator for each of 13 columns: 1 + 13 * 2 = 27.
    ASSERT_EQ(text.size(), 27u);
    EXPECT_EQ(text[0], ' ');
    for (int column = 0; column < kGridSize; ++column) {
      const char cell = text[2 * column + 1];
      if (IsWhite(row, column)) {
        EXPECT_TRUE(cell >= 'A' && cell <= 'Z') << "column " << column;
      } else {
        EXPECT_EQ(cell, '0') << "column " << column;
      }
      // Separator after the column: "0" only between the black corner
      // cells of rows 0 and 12 (positions 3 and 25, counted from 1).
      const int position = 2 * column + 3;
      // Column 0 gives position 3, between the cells of columns 0 and 1; column 11 gives position
      // 25, between those of columns 11 and 12. Column 12 gives 27, the closing space.
      const bool cornerSeparator = (row == 0 || row == kGridSize - 1) && (position == 3 || position == 25);
      EXPECT_EQ(text[position - 1], cornerSeparator ? '0' : ' ') << "position " << position;
    }
  }
  EXPECT_EQ(SolutionRows[0].substr(0, 4), " 000");
  // Index 23 is the cell of column 11, since 2 * 11 + 1 = 23; after it come the separator, the
  // cell of column 12 and the closing space.
  EXPECT_EQ(SolutionRows[12].substr(23), "000 ");
}

// ---------------------------------------------------------------------------
// Clues

TEST(ClueTextTest, LengthsFitTheCluePanel) {
  size_t longest = 0;
  for (const Clue* clue : AllClues()) {
    EXPECT_GE(clue->text.size(), 3u) << clue->text;
    EXPECT_LE(clue->text.size(), 31u) << clue->text;
    longest = std::max(longest, clue->text.size());
  }
  // The limit in the loop would also pass if every clue were short; this demands one that takes
  // the full 31 characters.
  EXPECT_EQ(longest, 31u);
}

TEST(ClueTextTest, IssueFixesTwoClues) {
  EXPECT_EQ(AcrossClues[0].text, "Pause");
  EXPECT_EQ(AcrossClues[0].answer.size(), 4u);
  EXPECT_EQ(AcrossNumbers[0], 1);
  // The tables are indexed from 0, so this is the eleventh Down clue, and its printed number is
  // 12.
  EXPECT_EQ(DownClues[10].text, "Vex");
  EXPECT_EQ(DownClues[10].answer.size(), 4u);
  EXPECT_EQ(DownNumbers[10], 12);
}

TEST(ClueTextTest, AnswersAreDistinctCapitalWords) {
  std::set<std::string_view> seen;
  for (const Clue* clue : AllClues()) {
    EXPECT_TRUE(std::all_of(clue->answer.begin(), clue->answer.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        << clue->answer;
    // insert reports false for a word already in the set, so an answer may not return in the other
    // direction either.
    EXPECT_TRUE(seen.insert(clue->answer).second) << "repeated answer " << clue->answer;
  }
  EXPECT_EQ(seen.size(), 2u * kClueCount);
}

// The answer without a common ending (HANDED -> HAND), when four letters or
// more remain.
std::string Stem(const std::string& answer) {
  // The first ending that fits wins, so ES is tried before S and ED before D. TIMED is too short
  // to lose ED, as 5 is less than 2 + 4, but it can lose D and gives TIME.
  for (std::string_view ending : {"ING", "ED", "ES", "ER", "LY", "S", "D"}) {
    // The length test stands first because the sizes are unsigned: subtracting a longer ending
    // from a short answer would wrap round.
    if (answer.size() >= ending.size() + 4 &&
        answer.compare(answer.size() - ending.size(), ending.size(), ending) == 0) {
      return answer.substr(0, answer.size() - ending.size());
    }
  }
  return answer;
}

// Splits a text into upper-cased runs of letters. Any other character ends a word, so "Don't"
// gives DON and T.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  // A text that ends in a letter has no character after it to close the last word, so it is added
  // here.
  if (!word.empty()) words.push_back(word);
  return words;
}

TEST(ClueTextTest, NoClueGivesAwayItsAnswer) {
  for (const Clue* clue : AllClues()) {
    const std::string answer(clue->answer);
    // Searches the whole text and not word by word, so an answer hidden inside a longer word is
    // found too.
    EXPECT_EQ(Lower(clue->text).find(Lower(answer)), std::string::npos) << '"' << clue->text << "\" holds " << answer;
    const std::string stem = Stem(answer);
    for (const std::string& word : Words(clue->text)) {
      // rfind from position 0 can match only at the start of the word: with the stem HAND, HANDLE
      // fails the test and SECONDHAND does not.
      EXPECT_NE(word.rfind(stem, 0), 0u) << '"' << clue->text << "\" holds the root of " << answer;
      // A longer clue word inside the answer is a piece of it (CAT in TOMCAT).
      if (word.size() >= 4) {
        // Shorter words are let through because one such as THE may stand inside an answer by
        // chance.
        EXPECT_EQ(answer.find(word), std::string::npos) << '"' << clue->text << "\" holds part of " << answer;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Publisher texts

TEST(PublisherTextTest, FixedWidthLinesHaveTheirWidths) {
  struct Case {
    const char* name;
    std::string_view text;
    size_t width;
  };
  const Case cases[] = {
      {"notice row 16", NoticePublisherLines[0], 26},
      {"notice row 17", NoticePublisherLines[1], 26},
      {"farewell row 7", FarewellPublisherLines[0], 34},
      {"farewell row 8", FarewellPublisherLines[1], 34},
      {"farewell row 9", FarewellPublisherLines[2], 34},
      {"farewell row 10", FarewellPublisherLines[3], 34},
      {"farewell row 11", FarewellPublisherLines[4], 34},
      {"title ownership line", TitleOwnershipLine, 33},
      {"title reproduction notice", TitleReproductionNotice, 70},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.text.size(), c.width) << c.name;
    EXPECT_FALSE(Trim(c.text).empty()) << c.name;
  }
  for (std::string_view line : NoticePublisherLines) {
    EXPECT_EQ(line.front(), ' ') << '"' << line << '"';
    EXPECT_EQ(line.back(), ' ') << '"' << line << '"';
  }
}

TEST(PublisherTextTest, OnePublisherOnNoticeFarewellAndSignature) {
  // The lines are padded to different widths in different places, so they are compared without
  // their outer spaces.
  const std::string name = Trim(NoticePublisherLines[0]);
  const std::string address = Trim(NoticePublisherLines[1]);
  EXPECT_EQ(Trim(FarewellPublisherLines[0]), name);
  EXPECT_EQ(Trim(FarewellPublisherLines[4]), "e-Mail: " + address);
  EXPECT_NE(address.find('@'), std::string::npos);
  // Without this the subtraction below could wrap round for a short address, and substr would
  // throw.
  ASSERT_GE(address.size(), 8u);
  EXPECT_EQ(address.substr(address.size() - 8), ".example");
  EXPECT_NE(std::string(TitleOwnershipLine).find(name), std::string::npos);

  std::string signature;
  for (const SignatureGlyph& glyph : SignatureText) signature += glyph.character;
  std::string upperName = name;
  for (char& c : upperName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(signature, upperName + " 1995.");
}

TEST(PublisherTextTest, FreewareLinesAreCentredOnTheTitlePage) {
  EXPECT_EQ(TitleFreewareLines[0].row, 18);
  EXPECT_EQ(TitleFreewareLines[1].row, 19);
  for (const TitleLine& line : TitleFreewareLines) {
    SCOPED_TRACE(std::string(line.text));
    ASSERT_FALSE(line.text.empty());
    const int left = line.column - 1;
    // What is left of the 80 columns. A text of 33 characters at column 24 has 23 free on the left
    // and 24 on the right, and the odd column is allowed to fall on either side.
    const int right = 80 - left - static_cast<int>(line.text.size());
    EXPECT_GE(left, 0);
    EXPECT_GE(right, 0);
    EXPECT_LE(std::abs(left - right), 1);
    // Spaces at the ends would count as text and let a line pass as centred while its visible part
    // stood to one side.
    EXPECT_NE(line.text.front(), ' ');
    EXPECT_NE(line.text.back(), ' ');
  }
}

// ---------------------------------------------------------------------------
// Signature: the macros are traced unturned, one unit a pixel, y upwards
// negative; the turn by -90 degrees lays x along the run and -y across it.

struct Trace {
  // The pen, in units from the start point. It is carried from one macro to the next when Follow
  // is called again with the same trace.
  int x = 0;
  int y = 0;
  // A set, because strokes cross and share end points; a pixel drawn twice counts once.
  std::set<std::pair<int, int>> drawn;
  std::vector<std::pair<int, int>> fills;
  int colourCommands = 0;
  int turns = 0;
  bool lastMoveBlind = false;
};

// Reads an optional sign and digits, and leaves i on the first character after them. Blanks are
// skipped between digits too, so "1 0" reads as 10. With no digit the test fails and the result is
// 0.
int ReadNumber(std::string_view macro, size_t& i) {
  while (i < macro.size() && (macro[i] == ' ' || macro[i] == '\t')) ++i;
  int sign = 1;
  if (i < macro.size() && (macro[i] == '-' || macro[i] == '+')) sign = macro[i++] == '-' ? -1 : 1;
  int value = 0;
  bool any = false;
  while (i < macro.size() &&
         (std::isdigit(static_cast<unsigned char>(macro[i])) || macro[i] == ' ' || macro[i] == '\t')) {
    if (macro[i] != ' ' && macro[i] != '\t') {
      value = value * 10 + (macro[i] - '0');
      any = true;
    }
    ++i;
  }
  EXPECT_TRUE(any) << "number missing in \"" << macro << '"';
  return sign * value;
}

// Follows the macro from the trace's pen, adding the pixels it draws.
void Follow(std::string_view macro, Trace& t) {
  // The two prefixes last for one move: b moves without drawing, n draws but leaves the pen where
  // it was.
  bool blind = false;
  bool stay = false;
  size_t i = 0;
  while (i < macro.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(macro[i++])));
    int dx = 0;
    int dy = 0;
    // Inside the switch, continue goes on to the next command, while break leads to the move code
    // below; so only the eight directions reach it.
    switch (c) {
      case ' ':
      case '\t': continue;
      case 'b': blind = true; continue;
      case 'n': stay = true; continue;
      case 'c':
        ++t.colourCommands;
        ReadNumber(macro, i);
        continue;
      // The scale is read past but not applied, so a unit stays one pixel.
      case 's': ReadNumber(macro, i); continue;
      case 't':
        EXPECT_EQ(std::tolower(static_cast<unsigned char>(macro[i])), 'a');
        ++i;
        // The turn is counted but not applied: the trace stays unturned whatever angle follows.
        ++t.turns;
        ReadNumber(macro, i);
        continue;
      case 'p':
        ReadNumber(macro, i);
        EXPECT_EQ(macro[i], ',');
        ++i;
        ReadNumber(macro, i);
        t.fills.emplace_back(t.x, t.y);
        continue;
      case 'u': dy = -1; break;
      case 'd': dy = 1; break;
      case 'l': dx = -1; break;
      case 'r': dx = 1; break;
      case 'e':
        dx = 1;
        dy = -1;
        break;
      case 'f':
        dx = 1;
        dy = 1;
        break;
      case 'g':
        dx = -1;
        dy = 1;
        break;
      case 'h':
        dx = -1;
        dy = -1;
        break;
      default: ADD_FAILURE() << "unknown command '" << c << "' in \"" << macro << '"'; return;
    }
    // Looks ahead without moving i. A letter or the end of the macro means a move of one unit: "r
    // u3" goes 1 right and 3 up, "r12" goes 12 right.
    size_t next = i;
    while (next < macro.size() && macro[next] == ' ') ++next;
    const bool counted = next < macro.size() && !std::isalpha(static_cast<unsigned char>(macro[next]));
    const int count = counted ? ReadNumber(macro, i) : 1;
    if (!blind) {
      // Both ends are drawn: "r3" from x 0 covers x 0 to 3, four pixels for three units.
      for (int k = 0; k <= count; ++k) t.drawn.emplace(t.x + dx * k, t.y + dy * k);
    }
    if (!stay) {
      t.x += dx * count;
      t.y += dy * count;
    }
    // Must be saved before the next line clears the prefix.
    t.lastMoveBlind = blind;
    blind = stay = false;
  }
}

Trace TraceOf(std::string_view macro) {
  Trace t;
  Follow(macro, t);
  return t;
}

// Pairs compare by their first part, so the smallest pair holds the smallest x. These four helpers
// need at least one drawn pixel, since the search of an empty set returns its end.
int MinX(const Trace& t) { return std::min_element(t.drawn.begin(), t.drawn.end())->first; }
int MaxX(const Trace& t) { return std::max_element(t.drawn.begin(), t.drawn.end())->first; }
int MinY(const Trace& t) {
  // y needs its own comparison, because the usual order of pairs looks at x first.
  return std::min_element(t.drawn.begin(), t.drawn.end(), [](auto a, auto b) { return a.second < b.second; })->second;
}
int MaxY(const Trace& t) {
  return std::max_element(t.drawn.begin(), t.drawn.end(), [](auto a, auto b) { return a.second < b.second; })->second;
}

// True when no path of undrawn pixels leads from the point out of the
// drawing's bounding box: the point lies inside a closed outline.
bool Enclosed(const Trace& t, std::pair<int, int> point) {
  // Spreads from the point through undrawn pixels. A point on the outline itself does not count as
  // enclosed.
  if (t.drawn.count(point)) return false;
  std::set<std::pair<int, int>> seen{point};
  std::vector<std::pair<int, int>> todo{point};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    // An undrawn pixel on the edge of the bounding box means the outline is open. This test also
    // keeps the search within the box, so it ends.
    if (x <= MinX(t) || x >= MaxX(t) || y <= MinY(t) || y >= MaxY(t)) return false;
    // Four neighbours and no diagonals: an outline whose pixels touch only at their corners still
    // holds the fill.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const std::pair<int, int> n{x + dx, y + dy};
      if (!t.drawn.count(n) && seen.insert(n).second) todo.push_back(n);
    }
  }
  return true;
}

TEST(SignatureTest, FrameIsNineteenLongAndFifteenHigh) {
  const Trace frame = TraceOf(SignatureFrame);
  EXPECT_EQ(MinX(frame), 0);
  EXPECT_EQ(MaxX(frame), 18);
  EXPECT_EQ(MinY(frame), -14);
  EXPECT_EQ(MaxY(frame), 0);
  EXPECT_EQ(frame.colourCommands, 1);
}

TEST(SignatureTest, CapitalCStandsInsideTheInnerFrame) {
  Trace t = TraceOf(SignatureFrame);
  // The frame's pixels are set aside and cleared, but the pen and the counts stay, so the C is
  // followed from where the frame leaves off and can be measured alone.
  const std::set<std::pair<int, int>> framePixels = t.drawn;
  t.drawn.clear();
  Follow(SignatureCapitalC, t);
  ASSERT_FALSE(t.drawn.empty());
  EXPECT_EQ(t.colourCommands, 1) << "the C sets no colour of its own";
  // The inner frame runs at x 1 and 17, y -1 and -13; keep a unit of room.
  EXPECT_GE(MinX(t), 3);
  EXPECT_LE(MaxX(t), 15);
  EXPECT_GE(MinY(t), -12);
  EXPECT_LE(MaxY(t), -2);
  // Eight units between the lowest and the highest row make nine rows of pixels.
  EXPECT_EQ(MaxY(t) - MinY(t), 8) << "8 units high, like the text";
  for (const auto& pixel : t.drawn) EXPECT_EQ(framePixels.count(pixel), 0u);
  EXPECT_TRUE(t.lastMoveBlind);
  EXPECT_GT(t.x, 18) << "the text starts past the frame";
  EXPECT_EQ(t.y, MaxY(t)) << "the text's baseline is the C's";
}

TEST(SignatureTest, GlyphsKeepTheTextGeometry) {
  std::map<char, std::string_view> macroOf;
  for (const SignatureGlyph& glyph : SignatureText) {
    SCOPED_TRACE(std::string("'") + glyph.character + "' " + std::string(glyph.macro));
    const Trace t = TraceOf(glyph.macro);
    EXPECT_EQ(t.colourCommands, 0);
    EXPECT_EQ(t.turns, 0);
    EXPECT_TRUE(t.lastMoveBlind) << "ends with a blind move to the next character";
    EXPECT_EQ(t.y, 0) << "the next character starts on the baseline";
    // emplace keeps the macro already stored for a character, so a later glyph is compared with
    // the first one.
    const auto [known, inserted] = macroOf.emplace(glyph.character, glyph.macro);
    EXPECT_EQ(known->second, glyph.macro) << "one glyph per character";
    if (glyph.character == ' ') {
      EXPECT_TRUE(t.drawn.empty());
      EXPECT_GT(t.x, 0);
      continue;
    }
    ASSERT_FALSE(t.drawn.empty());
    EXPECT_GE(MinX(t), 0);
    EXPECT_GT(t.x, MaxX(t)) << "the next character starts past this one";
    EXPECT_EQ(MaxY(t), 0);
    if (glyph.character == '.') {
      ASSERT_EQ(t.fills.size(), 1u);
      EXPECT_NE(std::string(glyph.macro).find("p4,4"), std::string::npos);
      // A fill started outside a closed outline would spread over the board.
      EXPECT_TRUE(Enclosed(t, t.fills[0])) << "the fill stays inside the dot";
      EXPECT_GE(MinY(t), -3) << "a small dot";
    } else {
      EXPECT_TRUE(t.fills.empty());
      EXPECT_EQ(MinY(t), -8) << "capitals and digits are 8 units high";
    }
  }
}

TEST(SignatureTest, WholeSignatureFitsBesideTheGrid) {
  // The pieces are joined so that a single trace carries the pen through the whole signature.
  std::string macro = std::string(SignatureTurn) + std::string(SignatureFrame) + std::string(SignatureCapitalC);
  for (const SignatureGlyph& glyph : SignatureText) macro += glyph.macro;
  macro += SignatureTurnBack;
  EXPECT_EQ(SignatureTurn, "ta-90");
  EXPECT_EQ(SignatureTurnBack, "ta0");

  const Trace t = TraceOf(macro);
  EXPECT_EQ(t.turns, 2);
  EXPECT_EQ(t.colourCommands, 1);
  // Once turned, x runs down the screen: at the limit below, MaxX is 227 and the last pixel lies
  // at 119 + 227 = 346.
  EXPECT_GE(MinX(t), 0);
  // From the start point at screen y 119, the last pixel must stay above 347.
  EXPECT_LE(MaxX(t) + 1, 228) << "length along the run";
  // Across the run the strip is 15 pixels wide (board x 326 to 340).
  EXPECT_GE(MinY(t), -14);
  // From -14 to 0 there are 15 values, one for each column of the strip.
  EXPECT_LE(MaxY(t), 0);
}

}  // namespace
}  // namespace crossword::data

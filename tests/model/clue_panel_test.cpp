/*
 * Checks the two clue lines below the board, one for across and one for down, by sending keys to a
 * running game and comparing its board state with the text and colours on the screen. Plus and
 * minus page through the clues of the active direction, and either bracket switches direction.
 * ExpectAcross and ExpectDown do the comparing, with the row that should be bright as an argument;
 * the other line must be dark grey.
 */
#include "model/clue_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "data/puzzle.h"
#include "support/game_harness.h"
#include "support/screen_text.h"

namespace crossword {
namespace {

using testing::GameHarness;
using testing::ReadText;
using testing::TextColour;

constexpr int kAcrossRow = 24;
constexpr int kDownRow = 28;

// What a clue line shows: the two-column number and the 32 columns of text.
std::string ShownNumber(const Display& d, int row) { return ReadText(d, row, 4, 2); }
std::string ShownClue(const Display& d, int row) { return ReadText(d, row, 8, 32); }

// Fills the clue up to the 32 columns of its line. A clue must not be longer, as the unsigned
// subtraction would wrap round to a huge count.
std::string Padded(std::string_view clue) { return std::string(clue) + std::string(32 - clue.size(), ' '); }

// Right-aligns in two columns, so 9 becomes " 9".
std::string Number2(int n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

class CluePanelTest : public ::testing::Test {
 protected:
  void SetUp() override { h.StartOnBoard(); }
  void ExpectAcross(int index, int brightRow) {
    // Clue indexes count from 1 and the tables from 0.
    const int number = data::AcrossNumbers[index - 1];
    EXPECT_EQ(h.game.board.acrossIndex, index);
    EXPECT_EQ(h.game.board.acrossNumber, number);
    EXPECT_EQ(ShownNumber(h.display, kAcrossRow), Number2(number));
    EXPECT_EQ(ShownClue(h.display, kAcrossRow), Padded(data::AcrossClues[index - 1].text));
    EXPECT_EQ(LineColour(kAcrossRow), brightRow == kAcrossRow ? kYellow : kDarkGrey);
  }
  void ExpectDown(int index, int brightRow) {
    const int number = data::DownNumbers[index - 1];
    EXPECT_EQ(h.game.board.downIndex, index);
    EXPECT_EQ(ShownNumber(h.display, kDownRow), Number2(number));
    EXPECT_EQ(ShownClue(h.display, kDownRow), Padded(data::DownClues[index - 1].text));
    EXPECT_EQ(LineColour(kDownRow), brightRow == kDownRow ? kYellow : kDarkGrey);
  }
  // The colour of a line's number and text, -1 when they differ.
  int LineColour(int row) const {
    const int number = TextColour(h.display, row, 4, 2);
    return number == TextColour(h.display, row, 8, 32) ? number : -1;
  }
  GameHarness h;
};

TEST_F(CluePanelTest, StartsOnAcrossOneWithDownOneDim) {
  ExpectAcross(1, kAcrossRow);
  ExpectDown(1, kAcrossRow);
  EXPECT_EQ(data::AcrossClues[0].text, "Pause");
}

TEST_F(CluePanelTest, PlusAndMinusWrapAroundAcross) {
  // Stepping back from the first clue wraps to the last, index 29, which has number 50; the plus
  // below wraps forward again.
  h.ContinueText("-");
  ExpectAcross(29, kAcrossRow);
  EXPECT_EQ(h.game.board.acrossNumber, 50);
  h.ContinueText("+");
  ExpectAcross(1, kAcrossRow);
  h.ContinueText("++");
  ExpectAcross(3, kAcrossRow);
  ExpectDown(1, kAcrossRow);
}

TEST_F(CluePanelTest, PlusAndMinusWrapAroundDown) {
  h.ContinueText("[-");
  // The bracket makes down active first, so the minus in the same input pages down and leaves
  // across at 1.
  ExpectDown(29, kDownRow);
  EXPECT_EQ(h.game.board.downNumber, 46);
  h.ContinueText("+");
  ExpectDown(1, kDownRow);
  ExpectAcross(1, kDownRow);
}

// Comparing all 32 columns catches letters left over from a longer clue. Down still stands at 1
// when its loop begins, so the first minus wraps to 29 and the count runs back to 1.
TEST_F(CluePanelTest, EveryClueShowsWithoutTraceOfTheOneBefore) {
  for (int index = 2; index <= 29; ++index) {
    h.ContinueText("+");
    ExpectAcross(index, kAcrossRow);
  }
  h.ContinueText("]");
  for (int index = 29; index >= 1; --index) {
    h.ContinueText("-");
    ExpectDown(index, kDownRow);
  }
}

TEST_F(CluePanelTest, ToggleKeepsEachDirectionsClue) {
  h.ContinueText("+++");
  h.ContinueText("[");
  ExpectDown(1, kDownRow);
  ExpectAcross(4, kDownRow);
  // Down goes from 1 to 29 and then to 28, while across keeps its index 4.
  h.ContinueText("--");
  h.ContinueText("]");
  ExpectAcross(4, kAcrossRow);
  ExpectDown(28, kAcrossRow);
  // Two switches cancel out, and exactly one direction must be active afterwards.
  h.ContinueText("[[");
  ExpectAcross(4, kAcrossRow);
  EXPECT_EQ(h.game.board.acrossActive + h.game.board.downActive, 1);
}

TEST_F(CluePanelTest, LeavesTheTextColourYellow) {
  for (const char* keys : {"+", "-", "[", "]"}) {
    h.ContinueText(keys);
    // The inactive line is drawn in dark grey, so yellow must be set again by the time the keys
    // are handled.
    EXPECT_EQ(h.display.State().currentColour, kYellow) << keys;
  }
}

TEST_F(CluePanelTest, PlayLeavesTheCluesAlone) {
  h.ContinueText("++[");
  const std::string across = ShownClue(h.display, kAcrossRow);
  const std::string down = ShownClue(h.display, kDownRow);
  h.Continue({testing::kRightKey, testing::kDownKey});
  h.ContinueText("ab c");
  EXPECT_EQ(ShownClue(h.display, kAcrossRow), across);
  EXPECT_EQ(ShownClue(h.display, kDownRow), down);
  // The down line was made active before the moves and letters, and must still be the bright one.
  EXPECT_EQ(LineColour(kDownRow), kYellow);
  EXPECT_EQ(h.game.board.cursorCell, 11) << "paging never moves the cursor";
}

}  // namespace
}  // namespace crossword

/*
 * Plays scripted runs of the game and checks how they end: the farewell screen, the answer to the
 * Save prompt, the keyboard lock flags, and the host's close and terminate events. A script is
 * queued on a GameHarness and Run plays it; a status of 0 means the run came to its end, and -1
 * that it stopped waiting for another key. The files, display, keyboard flags and game state stay
 * readable on the harness afterwards. The NumLock test looks at the flags in the middle of play
 * and then finishes the same game with RunMainLoop and QuitGame.
 */
#include "lifecycle/quit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/publisher_texts.h"
#include "lifecycle/progress_file.h"
#include "support/game_harness.h"
#include "support/screen_text.h"

namespace crossword {
namespace {

using testing::GameHarness;
using Kind = KeyEvent::Kind;

const KeyEvent kNumLockKey{Kind::kToggleNumLock, 0};
const KeyEvent kCloseRequest{Kind::kClose, 0};
const KeyEvent kTerminate{Kind::kTerminate, 0};

// Rows and columns count from 1. The bytes are the raw character codes of the cells, so
// box-drawing characters are compared as codes such as 0xC9 and not as Unicode.
std::string RowText(const Display& d, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) text += static_cast<char>(d.TextAt(row, c).character);
  return text;
}

TEST(FarewellTest, FillsTheTextScreenAsDesigned) {
  GameHarness h;
  // The space leaves the title page, Esc brings up the Save prompt and n declines it, which leads
  // to the farewell screen.
  h.Text(" ").Keys({testing::kEscKey}).Text("n");
  ASSERT_EQ(h.Run(), 0);
  const Display& d = h.display;
  ASSERT_EQ(d.Mode(), DisplayMode::kText);
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const TextCell cell = d.TextAt(row, column);
      // Columns 21 to 62 are the 42 cells that the row reads of the box below take in; row 14
      // likewise has 67 - 17 + 1 = 51 cells of its own.
      const bool inBox = row >= 3 && row <= 12 && column >= 21 && column <= 62;
      const bool comments = row == 14 && column >= 17 && column <= 67;
      if (!inBox && !comments) {
        // Code 178 is the dark shade block and 0x42 is green on red. ASSERT stops at the first
        // wrong cell, so a broken background does not report nearly two thousand failures.
        ASSERT_EQ(cell, (TextCell{178, 0x42})) << row << "," << column;
      }
    }
  }
  // The pattern ends at row 24; the last row is blank in attribute 7, the plain grey on black.
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(d.TextAt(25, column), (TextCell{' ', 7}));
  // One blank, a corner, 38 double lines, a corner and one blank make 42 cells. The blanks at
  // columns 21 and 62 belong to the box, so the background pattern must not show there.
  EXPECT_EQ(RowText(d, 3, 21, 42), " \xC9" + std::string(38, '\xCD') + "\xBB ");
  EXPECT_EQ(RowText(d, 12, 21, 42), " \xC8" + std::string(38, '\xCD') + "\xBC ");
  EXPECT_EQ(d.TextAt(3, 22).attribute, 0x47);
  EXPECT_EQ(RowText(d, 4, 25, 34), "      The DAVENFOLD Crossword     ");
  EXPECT_EQ(RowText(d, 6, 25, 34), "                by                ");
  // Rows 7 to 11 hold the five publisher lines. Each must be exactly 34 characters long, padding
  // included, because the whole strip from column 25 to 58 is compared.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(RowText(d, 7 + i, 25, 34), std::string(data::FarewellPublisherLines[i]));
  for (int row = 4; row <= 11; ++row) {
    EXPECT_EQ(d.TextAt(row, 22), (TextCell{186, 0x47})) << row;
    EXPECT_EQ(d.TextAt(row, 23), (TextCell{' ', 0x47})) << "red beside the blue strip, row " << row;
    // Columns 25 and 58 are the two ends of the blue strip, light red on blue (0x1C); columns 23
    // and 60 on either side must still be red.
    EXPECT_EQ(d.TextAt(row, 25).attribute, 0x1C) << row;
    EXPECT_EQ(d.TextAt(row, 58).attribute, 0x1C) << row;
    EXPECT_EQ(d.TextAt(row, 60).attribute, 0x47) << row;
  }
  EXPECT_EQ(RowText(d, 14, 17, 51), "            Your Comments Are Welcome              ");
  EXPECT_EQ(d.TextAt(14, 30).attribute, 0x1F);
  // The text position is left at the start of row 24, below the drawing.
  EXPECT_EQ(d.State().textRow, 24);
  EXPECT_EQ(d.State().textColumn, 1);
}

TEST(SavePromptTest, YesSavesAndNoLeavesTheFile) {
  // One byte for each of the 125 cells, 0xFF where a cell is empty, then the cursor line. As no
  // stored game is offered, the script can go straight from the title page to typing.
  const std::string old = std::string(125, '\xFF') + "\r\n 9 \r\n";  // offers nothing
  GameHarness yes;
  yes.fs.files[kSaveFileName] = old;
  yes.Text(" Z").Keys({testing::kEscKey}).Text("y");
  ASSERT_EQ(yes.Run(), 0);
  // The first byte is cell 1. The Z lands there although the old file names cell 9, so the cursor
  // of a file that is not offered is not taken over.
  EXPECT_EQ(yes.fs.files.at(kSaveFileName).substr(0, 1), "Z");

  GameHarness no;
  no.fs.files[kSaveFileName] = old;
  no.Text(" Z").Keys({testing::kEscKey}).Text("N");
  ASSERT_EQ(no.Run(), 0);
  // The whole file is compared, so even rewriting it with an equal board but another cursor line
  // would fail.
  EXPECT_EQ(no.fs.files.at(kSaveFileName), old);
}

// The lock flags at the start, the lock keys pressed in play, and the flags expected before and
// after quitting.
struct LockCase {
  const char* name;
  std::uint8_t startFlags;
  std::vector<KeyEvent> duringPlay;
  std::uint8_t flagsInPlay;
  std::uint8_t flagsAtEnd;
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class NumLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(NumLockTest, IsOffForPlayAndRestoredByInvertingItsBit) {
  const LockCase& c = GetParam();
  GameHarness h(c.startFlags);
  h.Text(" ");
  for (const KeyEvent k : c.duringPlay) h.Keys({k});
  // The keys run out with the board up, so the flags read next are those that hold during play.
  h.Run();
  EXPECT_EQ(h.keyboard.ReadKeyboardFlags(), c.flagsInPlay);
  h.Keys({testing::kEscKey, CharacterEvent('n')});
  try {
    // Goes on with the game that Run left: Esc ends the main loop and QuitGame's Save prompt takes
    // the n. OutOfKeys would mean that one of them wanted a further key.
    RunMainLoop(h.game, h.unsaved, h.around.observer);
    QuitGame(h.game, h.progress);
  } catch (const testing::OutOfKeys&) {
    FAIL() << "the quit did not finish";
  }
  EXPECT_EQ(h.keyboard.ReadKeyboardFlags(), c.flagsAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NumLockTest,
    ::testing::Values(
        LockCase{"OnAtStart", kNumLockBit, {}, 0, kNumLockBit}, LockCase{"OffAtStart", 0, {}, 0, 0},
        LockCase{"SwitchedOnDuringPlay", kNumLockBit, {kNumLockKey}, kNumLockBit, 0},
        LockCase{"CapsLockStaysAsItIs", kCapsLockBit | kNumLockBit, {}, kCapsLockBit, kCapsLockBit | kNumLockBit},
        LockCase{"CapsLockSwitchedByThePlayer", 0, {{Kind::kToggleCapsLock, 0}}, kCapsLockBit, kCapsLockBit}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

TEST(KeypadDuringPlayTest, EightMovesUpWhenNumLockWasOnAtStart) {
  GameHarness h(kNumLockBit);
  // With NumLock off, a keypad 8 works as an up arrow. Had it been left on, the two 8s would
  // arrive as digits and not move the cursor.
  h.Text(" ").Keys({testing::kDownKey, {Kind::kKeypad, '8'}, {Kind::kKeypad, '8'}});
  h.Run();
  EXPECT_EQ(h.game.board.cursorCell, 118);
  EXPECT_EQ(h.game.numLockWasOn, 1);
}

// A script whose last event is a close or terminate request, and the state the run must then be
// in.
struct CloseCase {
  const char* name;
  bool withSave;               // a saved game is offered at the start
  std::vector<KeyEvent> keys;  // from the first key of the run
  bool ends;                   // the run ends (at the farewell screen) without more keys
  bool savePromptUp;           // otherwise: the Save prompt waits
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseRequestTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseRequestTest, LosesNothingAndRestoresTheLocks) {
  const CloseCase& c = GetParam();
  const std::string old = "LOB" + std::string(122, '\xFF') + "\r\n 2 \r\n";
  // NumLock starts on, so finding it on at the end proves that it was put back after being off for
  // play.
  GameHarness h(kNumLockBit);
  if (c.withSave) h.fs.files[kSaveFileName] = old;
  for (const KeyEvent k : c.keys) h.Keys({k});
  const int status = h.Run();
  if (c.ends) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(h.display.Mode(), DisplayMode::kText);
    EXPECT_EQ(h.keyboard.ReadKeyboardFlags(), kNumLockBit) << "NumLock is back on";
  } else {
    EXPECT_EQ(status, -1);
    // Compares presence with the expected value, so a prompt that is wrongly up fails as well as
    // one that is missing.
    EXPECT_EQ(testing::ReadText(h.display, 13, 54, 9) == "  Save?  ", c.savePromptUp);
  }
  // No script answers Yes, so a stored game must be unchanged to the byte, and where there was
  // none no progress file may appear.
  if (c.withSave) {
    EXPECT_EQ(h.fs.files.at(kSaveFileName), old);
  } else {
    EXPECT_EQ(h.fs.files.count(kSaveFileName), 0U);
  }
}

const KeyEvent kSpace = CharacterEvent(' ');
const KeyEvent kLetter = CharacterEvent('K');
const KeyEvent kSolution = CharacterEvent('/');

// A close request ends the run at once where no letter can have been typed, but during play it
// only brings up the Save prompt. A terminate request ends the run from any of the places tried
// here, without waiting for an answer.
INSTANTIATE_TEST_SUITE_P(
    Places, CloseRequestTest,
    ::testing::Values(
        CloseCase{"AtTheTitlePage", false, {kCloseRequest}, true, false},
        CloseCase{"AtTheContinuePrompt", true, {kSpace, kCloseRequest}, true, false},
        CloseCase{"DuringPlay", false, {kSpace, kLetter, kCloseRequest}, false, true},
        CloseCase{"DuringTheSolutionView", false, {kSpace, kLetter, kSolution, kCloseRequest}, false, true},
        CloseCase{"AtTheSavePromptIsNoAnswer",
                  true,
                  {kSpace, CharacterEvent('c'), kLetter, testing::kEscKey, kCloseRequest},
                  false,
                  true},
        CloseCase{"TerminateDuringPlay", true, {kSpace, CharacterEvent('c'), kLetter, kTerminate}, true, false},
        CloseCase{"TerminateAtTheSavePrompt",
                  true,
                  {kSpace, CharacterEvent('c'), kLetter, testing::kEscKey, kTerminate},
                  true,
                  false},
        CloseCase{"TerminateDuringTheSolutionView", false, {kSpace, kSolution, kTerminate}, true, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// Whether the run ended because the host asked: then the window need not wait at the farewell.
TEST(ClosedByHostTest, TellsAHostClosedRunFromAnEscapedOne) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> keys;
    bool withSave;
    int closedByHost;
  };
  // What counts is who asked first. A close in play followed by y or n still gives 1, while after
  // Esc the player has already asked to quit, so a close at the prompt leaves 0.
  const Case cases[] = {
      {"CloseAtTheTitlePage", {kCloseRequest}, false, 1},
      {"CloseAtTheContinuePrompt", {CharacterEvent(' '), kCloseRequest}, true, 1},
      {"CloseDuringPlayThenYes", {CharacterEvent(' '), kCloseRequest, CharacterEvent('y')}, false, 1},
      {"CloseDuringPlayThenNo", {CharacterEvent(' '), kCloseRequest, CharacterEvent('n')}, false, 1},
      {"TerminateDuringPlay", {CharacterEvent(' '), kTerminate}, false, 1},
      {"EscThenYes", {CharacterEvent(' '), testing::kEscKey, CharacterEvent('y')}, false, 0},
      {"EscThenCloseThenNo", {CharacterEvent(' '), testing::kEscKey, kCloseRequest, CharacterEvent('n')}, false, 0},
  };
  for (const Case& c : cases) {
    GameHarness h;
    if (c.withSave) h.fs.files[kSaveFileName] = "LOB" + std::string(122, '\xFF') + "\r\n 2 \r\n";
    for (const KeyEvent k : c.keys) h.Keys({k});
    EXPECT_EQ(h.Run(), 0) << c.name;
    EXPECT_EQ(h.display.Mode(), DisplayMode::kText) << c.name;
    EXPECT_EQ(h.game.closedByHost, c.closedByHost) << c.name;
  }
}

TEST(SavePromptAfterCloseTest, StillSaves) {
  GameHarness h;
  // Yes must save the typed K just as it does when the prompt was opened with Esc.
  h.Text(" K").Keys({kCloseRequest}).Text("y");
  EXPECT_EQ(h.Run(), 0);
  EXPECT_EQ(h.fs.files.at(kSaveFileName).substr(0, 1), "K");
}

}  // namespace
}  // namespace crossword

/*
 * Plays keys into a running game through GameHarness and checks what they do to the board and to
 * the pixels. The usual path is StartOnBoard, a copy of the surface, some keys through Continue or
 * ContinueText, then a comparison of both the screen and game.board, because a key could get one
 * right and the other wrong. Typed letters go into the cell under the cursor, which stays put
 * until an arrow moves it, so several characters typed in a row all land in cell 1.
 */
#include "flow/key_dispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/display_fixture.h"
#include "support/game_harness.h"
#include "support/screen_facts.h"

namespace crossword {
namespace {

using testing::GameHarness;

TEST(KeyDispatchTest, UpperCasingTouchesOnlyLetters) {
  EXPECT_EQ(UpperCaseKey("a"), "A");
  EXPECT_EQ(UpperCaseKey("z"), "Z");
  EXPECT_EQ(UpperCaseKey("["), "[");
  // The explicit length 2 is needed: built from the bare literal, the string would end at the
  // leading NUL and be empty.
  EXPECT_EQ(UpperCaseKey(std::string("\0\x48", 2)), std::string("\0\x48", 2));
  EXPECT_EQ(UpperCaseKey(""), "");
}

TEST(LetterEntryTest, LetterAInCellOneIsTheWorkedGlyphInBlue) {
  GameHarness h;
  h.StartOnBoard();
  const Pixels before = h.display.Surface();
  h.ContinueText("A");
  testing::PixelSet expected;
  // Adds the pixels of a stroke, both ends included, since the end is tested after the insert.
  // Each step moves x and y by the sign of what is left, so 72,80 to 76,76 gives 72,80, 73,79,
  // 74,78, 75,77 and 76,76. A slanted stroke must be at 45 degrees to come out straight.
  auto run = [&expected](int x1, int y1, int x2, int y2) {
    for (int x = x1, y = y1;; x += (x2 > x) - (x2 < x), y += (y2 > y) - (y2 < y)) {
      expected.insert({x, y});
      if (x == x2 && y == y2) break;
    }
  };
  run(72, 88, 72, 80);
  run(72, 83, 80, 83);
  run(72, 80, 76, 76);
  run(76, 76, 80, 80);
  run(80, 80, 80, 88);
  EXPECT_EQ(testing::ChangedPixels(before, h.display), expected);
  for (const auto& [x, y] : expected) EXPECT_EQ(h.display.Pixel(x, y), kBlue);
  EXPECT_EQ(h.game.board.Letter(1), 'A');
  EXPECT_EQ(h.game.board.cursorCell, 1) << "typing does not move the cursor";
}

TEST(LetterEntryTest, LowerCaseEntersTheCapital) {
  GameHarness lower;
  lower.StartOnBoard();
  lower.ContinueText("q");
  GameHarness upper;
  upper.StartOnBoard();
  upper.ContinueText("Q");
  EXPECT_EQ(lower.game.board.Letter(1), 'Q');
  EXPECT_EQ(lower.display.Surface(), upper.display.Surface());
}

TEST(LetterEntryTest, TypingOverALetterLeavesNoTraceOfIt) {
  // The second letter replaces the first in cell 1, so the screen must equal that of a game in
  // which the second letter alone was typed.
  for (const char* sequence : {"WI", "MM", "BO", "QJ"}) {
    GameHarness over;
    over.StartOnBoard();
    over.ContinueText(sequence);
    GameHarness fresh;
    fresh.StartOnBoard();
    fresh.ContinueText(std::string(1, sequence[1]));
    EXPECT_EQ(over.display.Surface(), fresh.display.Surface()) << sequence;
    EXPECT_EQ(over.game.board.Letter(1), sequence[1]);
  }
}

TEST(LetterEntryTest, EveryLetterFitsItsCellAndErasesCompletely) {
  // Each glyph in each of a few cells of different rows; erasing restores the cell exactly.
  for (const int moves : {0, 7, 60}) {
    GameHarness h;
    h.StartOnBoard();
    for (int i = 0; i < moves; ++i) h.Continue({testing::kRightKey});
    const Pixels empty = h.display.Surface();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      h.ContinueText(std::string(1, letter));
      const testing::Bounds glyph = testing::BoundsOfColour(h.display, {0, 59, 639, 479}, kBlue);
      ASSERT_FALSE(glyph.Empty()) << letter;
      const int left = h.game.board.cursorX + 1;
      // Scales the cursor's y by 420/479 and adds the top row, 59. A cursorY of 35 gives 33 * 420
      // / 479 = 28.93, rounded to 29, hence row 88, the lowest row of the A in cell 1.
      const int bottom = 59 + static_cast<int>(std::lround((h.game.board.cursorY - 2) * 420.0 / 479.0));
      EXPECT_GE(glyph.x1, left) << letter;
      EXPECT_LE(glyph.x2, left + 11) << letter;
      EXPECT_EQ(glyph.y2, bottom) << letter << ": every glyph has a stroke on its bottom row";
      EXPECT_GE(glyph.y1, bottom - 12) << letter;
      h.ContinueText(" ");
      // Stops at the first leftover pixel, because the next letters are measured and compared
      // against the same empty surface.
      ASSERT_EQ(testing::ChangedPixels(empty, h.display).size(), 0U) << letter << " after " << moves;
    }
  }
}

TEST(EraseTest, SpaceOnAnEmptyCellChangesNothingVisible) {
  GameHarness h;
  h.StartOnBoard();
  const Pixels before = h.display.Surface();
  h.ContinueText(" ");
  EXPECT_EQ(h.display.Surface(), before);
  EXPECT_EQ(h.game.board.Letter(1), kEmptyCell);
}

TEST(EraseTest, SpaceErasesTheLetterAndEmptiesTheCell) {
  GameHarness h;
  h.StartOnBoard();
  const Pixels before = h.display.Surface();
  h.ContinueText("K ");
  EXPECT_EQ(h.display.Surface(), before);
  EXPECT_EQ(h.game.board.Letter(1), kEmptyCell);
}

TEST(KeyTableTest, KeysOutsideTheTableChangeNothing) {
  // The characters include the direct neighbours of the letter ranges: '@' comes just before 'A'
  // and '{' just after 'z'.
  const KeyEvent ignored[] = {CharacterEvent('1'), CharacterEvent('0'), CharacterEvent('!'), CharacterEvent('='),
                              CharacterEvent('{'), CharacterEvent('|'), CharacterEvent('@'), CharacterEvent(13),
                              CharacterEvent(8),   CharacterEvent(9),   CharacterEvent(1),   CharacterEvent('\x82'),
                              ExtendedEvent(59),   ExtendedEvent(68),   ExtendedEvent(71),   ExtendedEvent(79),
                              ExtendedEvent(73),   ExtendedEvent(81),   ExtendedEvent(82),   ExtendedEvent(83)};
  GameHarness h;
  h.StartOnBoard();
  // With a letter in the cell, a key that wrongly erased or overwrote it would show.
  h.ContinueText("E");
  const Pixels before = h.display.Surface();
  const BoardState state = h.game.board;
  for (const KeyEvent key : ignored) {
    h.Continue({key});
    EXPECT_EQ(h.display.Surface(), before) << int{key.code};
  }
  EXPECT_EQ(h.game.board.letters, state.letters);
  EXPECT_EQ(h.game.board.cursorCell, state.cursorCell);
  EXPECT_EQ(h.game.board.acrossIndex, state.acrossIndex);
  EXPECT_EQ(h.game.quitRequested, 0);
}

TEST(KeyTableTest, ArrowsMoveTheMarkAndLeaveLettersAlone) {
  GameHarness h;
  h.StartOnBoard();
  h.ContinueText("X");
  h.Continue({testing::kDownKey});
  EXPECT_EQ(h.game.board.cursorCell, 10);
  EXPECT_EQ(testing::BoundsOfColour(h.display, {0, 59, 325, 479}, kRed), (testing::Bounds{69, 111, 81, 112}));
  // Up undoes the Down from cell 10 to cell 1, then Left and Right cancel out.
  h.Continue({testing::kUpKey, testing::kLeftKey, testing::kRightKey});
  EXPECT_EQ(h.game.board.cursorCell, 1);
  EXPECT_EQ(h.game.board.Letter(1), 'X');
  EXPECT_FALSE(testing::BoundsOfColour(h.display, {69, 74, 82, 89}, kBlue).Empty());
}

TEST(KeyTableTest, EscEndsThePlay) {
  GameHarness h;
  h.StartOnBoard();
  h.Continue({testing::kEscKey});
  EXPECT_EQ(h.game.quitRequested, 1);
}

TEST(KeyTableTest, KeypadFollowsNumLockDuringPlay) {
  GameHarness h;
  h.StartOnBoard();
  // Extended code 80 is Down, which takes the cursor from 1 to 10, so ending on cell 1 proves that
  // keypad 8 moved it back up.
  h.Continue({ExtendedEvent(80), {KeyEvent::Kind::kKeypad, '8'}});
  EXPECT_EQ(h.game.board.cursorCell, 1) << "keypad 8 with NumLock off is Up";
  h.Continue({{KeyEvent::Kind::kToggleNumLock, 0}, {KeyEvent::Kind::kKeypad, '2'}});
  EXPECT_EQ(h.game.board.cursorCell, 1) << "with NumLock on it is the digit 2, which does nothing";
}

}  // namespace
}  // namespace crossword

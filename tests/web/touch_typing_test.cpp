/*
 * Runs the touch-typing functions on boards built in memory and checks where their answers leave
 * the cursor, letters and clue panel. Typing sets up a board with one direction active. The
 * functions under test return an arrow or a list of key events, and Move and Apply carry these out
 * on the board, so the checks look at the outcome and not at the exact keys. Expected cells come
 * from the puzzle's own word tables, which lets several tests walk through all clues or cells.
 */
#include "platform/web/touch_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/puzzle.h"
#include "model/board_state.h"
#include "model/cursor.h"

namespace crossword::web {
namespace {

int Move(int cell, Arrow arrow) {
  switch (arrow) {
    case Arrow::kUp: return NeighbourCell(cell, -1, 0);
    case Arrow::kDown: return NeighbourCell(cell, 1, 0);
    case Arrow::kRight: return NeighbourCell(cell, 0, 1);
    case Arrow::kLeft: return NeighbourCell(cell, 0, -1);
  }
  return 0;
}

// Exactly one of the two active flags is 1, which Apply relies on when it picks the clue index to
// step. The clue indexes keep their defaults, so a test that depends on them sets them itself.
BoardState Typing(Direction direction, int cell) {
  BoardState board;
  board.acrossActive = direction == Direction::kAcross ? 1 : 0;
  board.downActive = 1 - board.acrossActive;
  board.cursorCell = static_cast<std::int16_t>(cell);
  return board;
}

// The key events the game takes for an arrow, Space, "]", "+" and "-", applied to the board's
// cursor, letters and clue panel as the game's key table does.
void Apply(BoardState& board, const KeyEvent& key) {
  // Arrows are matched first and return, because whatever passes this loop must be a character
  // event.
  for (const Arrow arrow : {Arrow::kUp, Arrow::kDown, Arrow::kRight, Arrow::kLeft}) {
    if (key == ArrowKeyEvent(arrow)) {
      board.cursorCell = static_cast<std::int16_t>(Move(board.cursorCell, arrow));
      return;
    }
  }
  // A fatal failure here leaves only Apply; the caller's loop still goes on to its next key.
  ASSERT_EQ(key.kind, KeyEvent::Kind::kCharacter);
  std::int16_t& index = board.acrossActive == 1 ? board.acrossIndex : board.downIndex;
  switch (key.code) {
    case ' ': board.Letter(board.cursorCell) = kEmptyCell; break;
    case ']': std::swap(board.acrossActive, board.downActive); break;
    // Clue indexes run from 1 and wrap. With 29 clues, "+" takes 29 to 29 % 29 + 1 = 1, and "-"
    // takes 1 to (1 + 29 - 2) % 29 + 1 = 29.
    case '+': index = static_cast<std::int16_t>(index % data::kClueCount + 1); break;
    case '-': index = static_cast<std::int16_t>((index + data::kClueCount - 2) % data::kClueCount + 1); break;
    default: FAIL() << "unexpected key " << key.code;
  }
}

TEST(TouchTyping, LettersMoveOnThroughEveryWordAndStopAtItsEnd) {
  for (const Direction direction : {Direction::kAcross, Direction::kDown}) {
    for (int clue = 1; clue <= data::kClueCount; ++clue) {
      const Word& word = WordOfClue(direction, clue);
      BoardState board = Typing(direction, word.cells[0]);
      std::vector<int> visited{board.cursorCell};
      while (const std::optional<Arrow> arrow = ArrowAfterLetter(board)) {
        board.cursorCell = static_cast<std::int16_t>(Move(board.cursorCell, *arrow));
        visited.push_back(board.cursorCell);
        // Stops the loop if an arrow still comes at the word's last cell, where following it could
        // go on without end.
        ASSERT_LE(visited.size(), static_cast<std::size_t>(word.length)) << clue;
      }
      EXPECT_EQ(visited, std::vector<int>(word.Cells().begin(), word.Cells().end())) << clue;
    }
  }
}

TEST(TouchTyping, ACellWithoutAWordThatWayTypesIntoItsOtherWord) {
  int found = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const CellWords& words = WordsOfCell(cell);
    if (words.acrossClue != 0 && words.downClue != 0) continue;
    ++found;
    const Direction missing = words.acrossClue == 0 ? Direction::kAcross : Direction::kDown;
    BoardState board = Typing(missing, cell);
    EXPECT_NE(TypingWord(board).direction, missing) << cell;
    // There is no other word to turn to: the typing direction stays, and no key goes.
    EXPECT_TRUE(TurnDirectionKeys(board).empty()) << cell;
  }
  // Without a cell that lacks one of its words, the loop would check nothing and still pass.
  EXPECT_GT(found, 0);
}

TEST(TouchTyping, BackErasesTheCellBeforeOnAnEmptyCellElseTheCursorsOwn) {
  const Word& word = WordOfClue(Direction::kAcross, 1);
  const struct {
    int position;  // of the cursor in the word, from 1
    bool filled;
    int erased;  // the position erased, where the cursor ends
  } cases[] = {{3, false, 2}, {3, true, 3}, {1, false, 1}, {word.length, true, word.length}};
  for (const auto& c : cases) {
    BoardState board = Typing(Direction::kAcross, word.cells[c.position - 1]);
    // With the whole word filled, an empty cell under the cursor afterwards shows that the keys
    // erased it. Only the case that starts empty at position 1 has nothing to erase.
    for (const int cell : word.Cells()) board.Letter(cell) = 'A';
    if (!c.filled) board.Letter(board.cursorCell) = kEmptyCell;
    for (const KeyEvent& key : BackKeys(board)) Apply(board, key);
    EXPECT_EQ(board.cursorCell, word.cells[c.erased - 1]) << c.position;
    EXPECT_EQ(board.Letter(board.cursorCell), kEmptyCell) << c.position;
  }
}

TEST(TouchTyping, TurningBringsTheCluePanelToTheCursorsOtherWord) {
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const CellWords& words = WordsOfCell(cell);
    if (words.acrossClue == 0 || words.downClue == 0) continue;
    for (const Direction from : {Direction::kAcross, Direction::kDown}) {
      BoardState board = Typing(from, cell);
      // Turning to Across steps from 7 and turning to Down from 29, so both ways round get used:
      // from 7 to clue 25 is 18 steps up but 11 down. "]" has to come before the clue keys, since
      // Apply steps the index of the direction active at that moment.
      board.acrossIndex = 7;
      board.downIndex = 29;
      const std::vector<KeyEvent> keys = TurnDirectionKeys(board);
      for (const KeyEvent& key : keys) Apply(board, key);
      const bool nowAcross = from == Direction::kDown;
      EXPECT_EQ(board.acrossActive, nowAcross ? 1 : 0) << cell;
      EXPECT_EQ(nowAcross ? board.acrossIndex : board.downIndex, nowAcross ? words.acrossClue : words.downClue) << cell;
      // The shorter way round the 29 clues: "]" and at most 14 clue keys.
      EXPECT_LE(keys.size(), 15u) << cell;
      EXPECT_EQ(board.cursorCell, cell);
    }
  }
}

TEST(TouchTyping, TheClueTextNamesTheTypingWordFirstWithItsLetters) {
  const Word& across = WordOfClue(Direction::kAcross, 1);
  BoardState board = Typing(Direction::kAcross, across.cells[1]);
  board.Letter(across.cells[0]) = 'W';
  board.Letter(across.cells[2]) = 'T';
  TypingClue clue = DescribeTypingClue(board);
  std::string expected =
      "1 Across (" + std::to_string(across.length) + ") " + std::string(data::AcrossClues[0].text) + ": W _ T";
  // The first three cells are already in the text as "W _ T"; each further cell is empty and adds
  // one underscore.
  for (int i = 3; i < across.length; ++i) expected += " _";
  EXPECT_EQ(clue.typing, expected);
  const int down = WordsOfCell(across.cells[1]).downClue;
  ASSERT_NE(down, 0);
  EXPECT_EQ(clue.crossing.rfind(std::to_string(WordOfClue(Direction::kDown, down).number) + " Down (", 0), 0u)
      << clue.crossing;
  // Turned to Down, the Down word comes first.
  board.acrossActive = 0;
  board.downActive = 1;
  // The Across letters have not changed, so the same text now has to appear as the crossing word.
  EXPECT_EQ(DescribeTypingClue(board).crossing, expected);
}

}  // namespace
}  // namespace crossword::web

// The words for what the picture shows, from the game's state and the puzzle alone. Letters
// are given as letters, blanks as "blank"; rows and columns count from 1 at the top left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/board_state.h"
#include "model/screen_observer.h"
#include "narration/cell_words.h"

namespace crossword {

// The cursor's row and column, its letter or "empty", and each word it belongs to as the grid
// shows it ("12 Across, letter 2 of 6: G, blank, I, three blanks."); a run of blanks is said
// as its count.
std::string DescribeCursorCell(const BoardState& board);
// How a move stands to the word the player went along before it.
enum class WordChange : std::uint8_t {
  kSame,    // along the same word
  kTurned,  // the other way than before
  kNew,     // into another word the same way
};
// After an arrow key along `along`: into a new word, its clue first, then the place in it and
// the letters of it and of the word crossing it ("5 Across, 4 letters: Cone-bearing tree.
// Letter 4 of 4: P, I, N, blank. 8 Down: six blanks."); turned the other way, the word named
// ("1 Down, letter 2 of 6: ..."); along the same word, the cell, its place and the crossing
// word ("Empty, 3 of 6. 1 Down: W, H, four blanks.").
std::string DescribeMove(const BoardState& board, Direction along, WordChange change);
// Where the go-to-clue key took the cursor: the clue when `withClue`, the row and column, the
// place in the word along `along` and its letters, and the crossing word.
std::string DescribeGoneTo(const BoardState& board, Direction along, bool withClue);
// After a letter typed or erased: the letter (with the one it replaced, `before`) or "Erased."
// ("Already empty." when it was), and the word along `along` as it is now; the 125th letter
// says that every cell is filled.
std::string DescribeEntry(const BoardState& board, char before, Direction along);
// The clue the panel shows bright and its letters ("1 Down, 6 letters: Bleach. G, five
// blanks.").
std::string DescribeActiveClue(const BoardState& board);
// The cell of the first letter of the clue the panel shows bright.
int ActiveClueFirstCell(const BoardState& board);
// The clues of the Across and the Down word under the cursor.
std::string DescribeCursorClues(const BoardState& board);
// The words under the cursor, spelled as entered.
std::string DescribeCursorWords(const BoardState& board);
// The board as it comes up: the bright clue and the cursor's cell.
std::string DescribeBoardArrival(const BoardState& board);
// Where the player is on the board, in short: the cursor's cell and words, the clue shown.
std::string DescribeBoardPlace(const BoardState& board);
// The board's help: how many cells are filled, and the keys in short.
std::string DescribeBoardHelp(const BoardState& board);
// The texts beside the grid: the header, the signature and the notice panel.
std::string DescribeBesideTheGrid();

// The solution's words under the cursor, and the solution row the cursor is on.
std::string DescribeSolutionWords(const BoardState& board);
std::string DescribeSolutionRow(const BoardState& board);

// The texts of the screens that do not change, as they are read on arrival.
std::string DescribeFixedScreen(Screen screen);
// How the screen that does not change is answered: its keys, briefly ("Press Y to save or N
// to leave without saving.").
std::string_view ScreenAnswer(Screen screen);
// The keys of `screen`, game keys and speech keys.
std::string DescribeKeys(Screen screen);

}  // namespace crossword

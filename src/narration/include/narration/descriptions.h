// The words for what the picture shows, from the game's state and the puzzle alone. Letters
// are given as letters, blanks as "blank"; rows and columns count from 1 at the top left.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/board_state.h"
#include "model/screen_observer.h"
#include "narration/cell_words.h"

namespace crossword {

// After a move: the cursor's row and column, its letter or "empty", and each word it belongs
// to as the grid shows it ("12 Across, letter 2 of 6: G, blank, I, blank, blank, blank.").
std::string DescribeCursorCell(const BoardState& board);
// After an arrow key: the cursor's cell, then the clue of the word in `enteredWord` when the
// move went into it from outside.
std::string DescribeMove(const BoardState& board, std::optional<Direction> enteredWord);
// After a letter typed or erased: the letter (with the one it replaced, `before`) or "Erased."
// ("Already empty." when it was), and the cell's words as they are now; the 125th letter says
// that every cell is filled.
std::string DescribeEntry(const BoardState& board, char before);
// The clue the panel shows bright, where its word starts and its letters ("1 Down, 6 letters:
// Bleach. Starts row 1, column 3: blank, ...").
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
// The board's help: how many cells are filled, the texts beside the grid, the notice panel
// and the keys.
std::string DescribeBoardHelp(const BoardState& board);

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

// The words for what the picture shows, from the game's state and the puzzle alone. Letters
// are given as letters, blanks as "blank"; rows and columns count from 1 at the top left.
#pragma once

#include <string>

#include "play/board_state.h"
#include "play/screen_observer.h"

namespace crossword {

// After a move: the cursor's row and column, its letter or "empty", and each word it belongs
// to as the grid shows it ("12 Across, letter 2 of 6: G, blank, I, blank, blank, blank.").
std::string DescribeCursorCell(const BoardState& board);
// After a letter typed or erased: the letter (or "Erased.") and the cell's words as they are now.
std::string DescribeEntry(const BoardState& board);
// The clue the panel shows bright ("1 Down, 6 letters: Bleach.").
std::string DescribeActiveClue(const BoardState& board);
// The clues of the Across and the Down word under the cursor.
std::string DescribeCursorClues(const BoardState& board);
// The words under the cursor, spelled as entered.
std::string DescribeCursorWords(const BoardState& board);
// The board as it comes up: the bright clue and the cursor's cell.
std::string DescribeBoardArrival(const BoardState& board);
// The board in full: the cursor's cell, both clues shown, how many cells are filled, the
// texts beside the grid and the keys.
std::string DescribeBoard(const BoardState& board);

// The solution's words under the cursor, and the solution row the cursor is on.
std::string DescribeSolutionWords(const BoardState& board);
std::string DescribeSolutionRow(const BoardState& board);

// The texts of the screens that do not change, as they are read on arrival.
std::string DescribeFixedScreen(Screen screen);
// The keys of `screen`, game keys and speech keys.
std::string DescribeKeys(Screen screen);

}  // namespace crossword

// Typing with the touch keys as on a phone: a letter moves the cursor on through the word it
// is typed in, a back key steps back and erases, and a second tap on the cursor's cell turns
// the typing direction. Each is the game's own keys (arrows, Space, "]", "+", "-"), which the
// page sends after or instead of the key tapped, so that the picture and the file are those of
// the same keys typed; the game itself still leaves the cursor where a letter was typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/key_queue.h"
#include "model/arrow_route.h"
#include "model/board_state.h"
#include "narration/cell_words.h"

namespace crossword::web {

// The direction the clue panel has active, which is the one letters are typed in.
Direction TypingDirection(const BoardState& board);
// The word that letters typed on the cursor's cell go into: its word in the typing direction,
// or its other word where the cell has none that way.
const Word& TypingWord(const BoardState& board);

// The arrow that takes the cursor on to the next cell of the typing word; none on its last.
std::optional<Arrow> ArrowAfterLetter(const BoardState& board);
// The keys of the back key: on an empty cell after the word's first, the arrow back and Space
// (the cell before is erased); otherwise Space (the cursor's own cell is erased).
std::vector<KeyEvent> BackKeys(const BoardState& board);
// The keys that turn the typing direction on the cursor's cell: "]", then the "+" or "-"
// presses, the fewer, that bring the clue panel to the cursor's word in the new direction.
// None when the cell has a word one way only.
std::vector<KeyEvent> TurnDirectionKeys(const BoardState& board);

// The clue text beside the picture: the typing word first ("12 Across (6) Lamp: W A _ T _ _"),
// then the crossing word on a line of its own, empty when there is none.
struct TypingClue {
  std::string typing;
  std::string crossing;
};
TypingClue DescribeTypingClue(const BoardState& board);

}  // namespace crossword::web

// The pieces the descriptions are built of: numbers, texts as a voice reads them, a word's name,
// its clue and its letters, a cell's place. Each appends to `out`.
#pragma once

#include <string>
#include <string_view>

#include "data/puzzle.h"
#include "model/board_state.h"
#include "narration/cell_words.h"

namespace crossword::phrases {

void AppendNumber(std::string& out, int number);
// A text as the eye reads it: runs of spaces become one, none at the ends.
void AppendCollapsed(std::string& out, std::string_view text);
// A text as a voice should read it: collapsed, with the volume line in words.
void AppendSpoken(std::string& out, std::string_view text);
// A sentence after the last, a space between.
void AppendSentence(std::string& out, std::string_view sentence);
// "12 Across".
void AppendWordName(std::string& out, const Word& word);
// "1 Down, 6 letters: Bleach.", after a space when `out` has words.
void AppendClue(std::string& out, const Word& word);
// "row 1, column 8" of letter cell `cell`, with `row` spelled as given.
void AppendPlace(std::string& out, std::string_view row, int cell);
// "G, blank, I." from the letters entered on the board.
void AppendEntered(std::string& out, const BoardState& board, const Word& word);
// "W, A, I, T." from the solution.
void AppendSolution(std::string& out, const Word& word);

const data::Clue& ClueOf(const Word& word);
// The word of the clue the panel shows bright.
const Word& ActiveWord(const BoardState& board);
int FilledCells(const BoardState& board);

// The words of the cursor's cell, each as "12 Across: " or "12 Across, letter 2 of 6: "
// followed by what `spell` appends.
template <typename Spell>
void AppendCursorWords(std::string& out, const BoardState& board, bool withPlace, Spell spell) {
  const CellWords& words = WordsOfCell(board.cursorCell);
  const auto append = [&](Direction direction, int clue, int place) {
    if (clue == 0) return;
    const Word& word = WordOfClue(direction, clue);
    if (!out.empty()) out += ' ';
    AppendWordName(out, word);
    if (withPlace) {
      out += ", letter ";
      AppendNumber(out, place);
      out += " of ";
      AppendNumber(out, word.length);
    }
    out += ": ";
    spell(word);
  };
  append(Direction::kAcross, words.acrossClue, words.acrossPosition);
  append(Direction::kDown, words.downClue, words.downPosition);
}

}  // namespace crossword::phrases

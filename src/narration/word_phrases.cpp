/*
 * Builds the short phrases that longer descriptions are put together from, each added to the end
 * of a string the caller owns. Numbers, word names and spellings are made here from the grid's
 * words, the clue tables and the letters on the board. Some functions look at what the string
 * already holds to decide whether a space is needed, so the order of calls shapes the result.
 */
#include "narration/word_phrases.h"

#include <algorithm>

#include "data/lifecycle_texts.h"
#include "data/narration_texts.h"
#include "model/grid.h"

namespace crossword::phrases {
namespace {

// The count of a run of blanks as a voice says it; a word has at most 13 letters.
constexpr std::string_view kCountWords[] = {"",      "one",   "two",  "three", "four",   "five",   "six",
                                            "seven", "eight", "nine", "ten",   "eleven", "twelve", "thirteen"};

std::string_view DirectionName(Direction direction) { return direction == Direction::kAcross ? "Across" : "Down"; }

// "W, two blanks, T." from the letters `letterOf` gives for each cell of the word: a run of
// blanks is said as its count.
template <typename LetterOf>
void AppendSpelling(std::string& out, const Word& word, LetterOf letterOf) {
  // The step is taken in the body: one cell for a letter, the whole run for blanks. W, blank,
  // blank, T goes through i = 0, 1 and 3 and gives "W, two blanks, T.".
  for (int i = 0; i < word.length;) {
    if (i > 0) out += ", ";
    const char letter = letterOf(i, word.cells[i]);
    if (letter != kEmptyCell) {
      out += letter;
      ++i;
      continue;
    }
    int run = 1;
    while (i + run < word.length && letterOf(i + run, word.cells[i + run]) == kEmptyCell) ++run;
    if (run == 1) {
      out += data::kBlank;
    } else {
      // `run` is at least 2 here and at most the word's length, so a word longer than 13 cells
      // would need more entries in the table.
      out += kCountWords[run];
      out += ' ';
      out += data::kBlanks;
    }
    i += run;
  }
  out += '.';
}

}  // namespace

// Works for 0 to 999, without leading zeros: 305 gives 3, then 30 % 10 = 0, then 5. A negative
// number or one from 1000 up would give characters that are no digits.
void AppendNumber(std::string& out, int number) {
  if (number >= 100) out += static_cast<char>('0' + number / 100);
  if (number >= 10) out += static_cast<char>('0' + number / 10 % 10);
  out += static_cast<char>('0' + number % 10);
}

void AppendCollapsed(std::string& out, std::string_view text) {
  bool space = false;
  for (const char c : text) {
    if (c == ' ') {
      space = true;
      continue;
    }
    // A space is written only once a further character follows, which drops those at the end.
    // Spaces at the start vanish when `out` is empty or already ends in one; after other text they
    // become a single space.
    if (space && !out.empty() && out.back() != ' ') out += ' ';
    space = false;
    out += c;
  }
}

void AppendSpoken(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  AppendCollapsed(out, text);
  const std::string_view volume = data::kTitleVolume.text;
  // The search begins where this text was added, so earlier words in `out` stay as they are.
  if (const std::size_t at = out.find(volume, start); at != std::string::npos) {
    out.replace(at, volume.size(), data::kVolumeSpoken);
  }
}

void AppendSentence(std::string& out, std::string_view sentence) {
  if (!out.empty()) out += ' ';
  out += sentence;
}

void AppendWordName(std::string& out, const Word& word) {
  AppendNumber(out, word.number);
  out += ' ';
  out += DirectionName(word.direction);
}

void AppendEntered(std::string& out, const BoardState& board, const Word& word) {
  AppendSpelling(out, word, [&board](int /*place*/, int cell) { return board.Letter(cell); });
}

void AppendSolution(std::string& out, const Word& word) {
  // The answer is indexed by the place in the word, not by the grid cell as the entered letters
  // are.
  AppendSpelling(out, word, [&word](int place, int /*cell*/) { return ClueOf(word).answer[place]; });
}

const data::Clue& ClueOf(const Word& word) {
  // Clue indices count from 1, the tables from 0; an index of 0 would read before the table.
  return (word.direction == Direction::kAcross ? data::AcrossClues : data::DownClues)[word.clueIndex - 1];
}

void AppendClue(std::string& out, const Word& word) {
  if (!out.empty()) out += ' ';
  AppendWordName(out, word);
  out += ", ";
  AppendNumber(out, word.length);
  out += " letters: ";
  out += ClueOf(word).text;
  out += '.';
}

const Word& ActiveWord(const BoardState& board) {
  return board.acrossActive == 1 ? WordOfClue(Direction::kAcross, board.acrossIndex)
                                 : WordOfClue(Direction::kDown, board.downIndex);
}

void AppendPlace(std::string& out, std::string_view row, int cell) {
  const GridCell at = CellPosition(cell);
  // `row` brings its own space before the number. Rows and columns count from 0 in the grid and
  // from 1 in speech: row 0, column 7 becomes "row 1, column 8".
  out += row;
  AppendNumber(out, at.row + 1);
  out += ", column ";
  AppendNumber(out, at.column + 1);
}

int FilledCells(const BoardState& board) {
  return static_cast<int>(
      std::count_if(board.letters.begin(), board.letters.end(), [](char c) { return c != kEmptyCell; }));
}

}  // namespace crossword::phrases

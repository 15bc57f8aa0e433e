// The words of the board as the player moves, types and pages: the cursor's cell and words,
// the clues, and the solution under the cursor.
#include <cctype>
#include <string_view>

#include "data/narration_texts.h"
#include "data/puzzle.h"
#include "model/grid.h"
#include "narration/descriptions.h"
#include "narration/word_phrases.h"

namespace crossword {

using namespace phrases;

namespace {

// Room for the longest sentence, a move into a new word with its clue, without regrowing.
constexpr std::size_t kSentenceRoom = 256;

int PlaceInWord(int cell, Direction direction) {
  const CellWords& words = WordsOfCell(cell);
  return direction == Direction::kAcross ? words.acrossPosition : words.downPosition;
}

Direction Other(Direction direction) { return direction == Direction::kAcross ? Direction::kDown : Direction::kAcross; }

// The direction of the cursor's word along `along`, or the other where the cell has none.
Direction WordWay(const BoardState& board, Direction along) {
  return WordsAlong(board.cursorCell, along) != 0 ? along : Other(along);
}

// "letter 2 of 6: G, blank, I, three blanks."
void AppendLetterOf(std::string& out, const BoardState& board, Direction direction) {
  const Word& word = WordOfClue(direction, WordsAlong(board.cursorCell, direction));
  out += "etter ";
  AppendNumber(out, PlaceInWord(board.cursorCell, direction));
  out += " of ";
  AppendNumber(out, word.length);
  out += ": ";
  AppendEntered(out, board, word);
}

// " 8 Down: P, three blanks.", the other word of the cursor's cell, where it has one.
void AppendCrossing(std::string& out, const BoardState& board, Direction along) {
  const int clue = WordsAlong(board.cursorCell, Other(along));
  if (clue == 0) return;
  const Word& word = WordOfClue(Other(along), clue);
  out += ' ';
  AppendWordName(out, word);
  out += ": ";
  AppendEntered(out, board, word);
}

// The cursor's word along `along` with its letters, then the crossing word's: after its clue
// "Letter 1 of 4: ...", else "5 Across, letter 1 of 4: ...".
void AppendPlaceInWords(std::string& out, const BoardState& board, Direction along, bool afterClue) {
  const Direction way = WordWay(board, along);
  if (!out.empty()) out += ' ';
  if (afterClue) {
    out += 'L';
  } else {
    AppendWordName(out, WordOfClue(way, WordsAlong(board.cursorCell, way)));
    out += ", l";
  }
  AppendLetterOf(out, board, way);
  AppendCrossing(out, board, way);
}

void AppendCell(std::string& out, const BoardState& board, std::string_view empty) {
  const char letter = board.Letter(board.cursorCell);
  if (letter == kEmptyCell) {
    out += empty;
  } else {
    out += letter;
  }
}

}  // namespace

std::string DescribeCursorCell(const BoardState& board) {
  std::string out;
  out.reserve(kSentenceRoom);
  AppendPlace(out, "Row ", board.cursorCell);
  out += ": ";
  AppendCell(out, board, data::kEmpty);
  out += '.';
  AppendCursorWords(out, board, true, [&](const Word& word) { AppendEntered(out, board, word); });
  return out;
}

std::string DescribeMove(const BoardState& board, Direction along, WordChange change) {
  std::string out;
  out.reserve(kSentenceRoom);
  if (WordsAlong(board.cursorCell, along) == 0 || change == WordChange::kTurned) {
    // A cell in no word along the move, or a move across the way before: the word named.
    AppendPlaceInWords(out, board, along, false);
    return out;
  }
  if (change == WordChange::kNew) {
    AppendClue(out, WordOfClue(along, WordsAlong(board.cursorCell, along)));
    AppendPlaceInWords(out, board, along, true);
    return out;
  }
  // Along the same word: the cell and its place, then the word that crosses it.
  AppendCell(out, board, data::kEmptyAtStart);
  out += ", ";
  AppendNumber(out, PlaceInWord(board.cursorCell, along));
  out += " of ";
  AppendNumber(out, WordOfClue(along, WordsAlong(board.cursorCell, along)).length);
  out += '.';
  AppendCrossing(out, board, along);
  return out;
}

std::string DescribeGoneTo(const BoardState& board, Direction along, bool withClue) {
  std::string out;
  out.reserve(kSentenceRoom);
  if (withClue) {
    const Direction way = WordWay(board, along);
    AppendClue(out, WordOfClue(way, WordsAlong(board.cursorCell, way)));
    out += ' ';
  }
  AppendPlace(out, "Row ", board.cursorCell);
  out += '.';
  AppendPlaceInWords(out, board, along, false);
  return out;
}

std::string DescribeEntry(const BoardState& board, char before, Direction along) {
  std::string out;
  out.reserve(kSentenceRoom);
  const char letter = board.Letter(board.cursorCell);
  if (letter == kEmptyCell) {
    out += before == kEmptyCell ? data::kAlreadyEmpty : data::kErased;
  } else {
    out += letter;
    if (before != kEmptyCell) {
      out += ' ';
      out += data::kReplaces;
      out += ' ';
      out += before;
    }
    out += '.';
  }
  // The word being filled, as it is now; the crossing one was said as the cursor came.
  const Direction way = WordWay(board, along);
  const Word& word = WordOfClue(way, WordsAlong(board.cursorCell, way));
  out += ' ';
  AppendWordName(out, word);
  out += ": ";
  AppendEntered(out, board, word);
  if (letter != kEmptyCell && before == kEmptyCell && FilledCells(board) == kCellCount) {
    AppendSentence(out, data::kAllFilled);
  }
  return out;
}

std::string DescribeActiveClue(const BoardState& board) {
  std::string out;
  out.reserve(kSentenceRoom);
  const Word& word = ActiveWord(board);
  AppendClue(out, word);
  out += ' ';
  const std::size_t letters = out.size();
  AppendEntered(out, board, word);
  // "Four blanks." begins a sentence.
  out[letters] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[letters])));
  return out;
}

int ActiveClueFirstCell(const BoardState& board) { return ActiveWord(board).cells[0]; }

std::string DescribeCursorClues(const BoardState& board) {
  std::string out;
  const CellWords& words = WordsOfCell(board.cursorCell);
  if (words.acrossClue != 0) AppendClue(out, WordOfClue(Direction::kAcross, words.acrossClue));
  if (words.downClue != 0) AppendClue(out, WordOfClue(Direction::kDown, words.downClue));
  return out;
}

std::string DescribeCursorWords(const BoardState& board) {
  std::string out;
  AppendCursorWords(out, board, false, [&](const Word& word) { AppendEntered(out, board, word); });
  return out;
}

std::string DescribeBoardArrival(const BoardState& board) {
  std::string out(data::kBoardArrival);
  AppendSentence(out, "Clue:");
  const Direction along = board.acrossActive == 1 ? Direction::kAcross : Direction::kDown;
  AppendSentence(out, DescribeGoneTo(board, along, true));
  AppendSentence(out, data::kHelpHint);
  return out;
}

std::string DescribeBoardPlace(const BoardState& board) {
  std::string out = "Board. ";
  out += DescribeCursorCell(board);
  AppendSentence(out, data::kClueShown);
  AppendClue(out, ActiveWord(board));
  return out;
}

std::string DescribeSolutionWords(const BoardState& board) {
  std::string out = "Solution:";
  AppendCursorWords(out, board, false, [&](const Word& word) { AppendSolution(out, word); });
  return out;
}

std::string DescribeSolutionRow(const BoardState& board) {
  const int row = CellPosition(board.cursorCell).row;
  std::string out = "Solution row ";
  AppendNumber(out, row + 1);
  out += ": ";
  // Cell c of a solution row stands at character 1 + 2c; "0" is a black cell.
  const std::string_view line = data::SolutionRows[row];
  for (int column = 0; column < kGridSize; ++column) {
    if (column > 0) out += ", ";
    const char c = line[1 + 2 * column];
    if (c == '0') {
      out += data::kBlack;
    } else {
      out += c;
    }
  }
  out += '.';
  return out;
}

}  // namespace crossword

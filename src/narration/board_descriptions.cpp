// The words of the board as the player moves, types and pages: the cursor's cell and words,
// the clues, and the solution under the cursor.
#include <string_view>

#include "data/narration_texts.h"
#include "data/puzzle.h"
#include "model/grid.h"
#include "narration/descriptions.h"
#include "narration/word_phrases.h"

namespace crossword {

using namespace phrases;

namespace {

// Room for the longest sentence, a move onto a cell in two long words, without regrowing.
constexpr std::size_t kSentenceRoom = 256;

// "Starts row 1, column 8: P, blank, blank, blank."
void AppendWordStart(std::string& out, const BoardState& board, const Word& word) {
  out += ' ';
  AppendPlace(out, "Starts row ", word.cells[0]);
  out += ": ";
  AppendEntered(out, board, word);
}

}  // namespace

std::string DescribeCursorCell(const BoardState& board) {
  std::string out;
  out.reserve(kSentenceRoom);
  AppendPlace(out, "Row ", board.cursorCell);
  out += ": ";
  const char letter = board.Letter(board.cursorCell);
  if (letter == kEmptyCell) {
    out += data::kEmpty;
  } else {
    out += letter;
  }
  out += '.';
  AppendCursorWords(out, board, true, [&](const Word& word) { AppendEntered(out, board, word); });
  return out;
}

std::string DescribeMove(const BoardState& board, std::optional<Direction> enteredWord) {
  std::string out = DescribeCursorCell(board);
  if (!enteredWord) return out;
  const CellWords& words = WordsOfCell(board.cursorCell);
  const int clue = *enteredWord == Direction::kAcross ? words.acrossClue : words.downClue;
  if (clue != 0) AppendClue(out, WordOfClue(*enteredWord, clue));
  return out;
}

std::string DescribeEntry(const BoardState& board, char before) {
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
  AppendCursorWords(out, board, false, [&](const Word& word) { AppendEntered(out, board, word); });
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
  AppendWordStart(out, board, word);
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
  AppendClue(out, ActiveWord(board));
  AppendSentence(out, DescribeCursorCell(board));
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

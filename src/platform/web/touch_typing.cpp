#include "platform/web/touch_typing.h"

#include <cstddef>

#include "data/puzzle.h"

namespace crossword::web {
namespace {

constexpr KeyEvent kSpace = CharacterEvent(' ');
constexpr KeyEvent kTurn = CharacterEvent(']');
constexpr KeyEvent kNextClue = CharacterEvent('+');
constexpr KeyEvent kPreviousClue = CharacterEvent('-');
constexpr int kClues = data::kClueCount;

Direction Other(Direction direction) { return direction == Direction::kAcross ? Direction::kDown : Direction::kAcross; }

int ClueOfCell(int cell, Direction direction) {
  const CellWords& words = WordsOfCell(cell);
  return direction == Direction::kAcross ? words.acrossClue : words.downClue;
}

int PositionInWord(int cell, Direction direction) {
  const CellWords& words = WordsOfCell(cell);
  return direction == Direction::kAcross ? words.acrossPosition : words.downPosition;
}

Arrow Forward(Direction direction) { return direction == Direction::kAcross ? Arrow::kRight : Arrow::kDown; }
Arrow Backward(Direction direction) { return direction == Direction::kAcross ? Arrow::kLeft : Arrow::kUp; }

// "12 Across (6) Lamp: W A _ T _ _"
std::string WordLine(const BoardState& board, const Word& word) {
  const auto& clues = word.direction == Direction::kAcross ? data::AcrossClues : data::DownClues;
  std::string out = std::to_string(word.number);
  out += word.direction == Direction::kAcross ? " Across (" : " Down (";
  out += std::to_string(word.length);
  out += ") ";
  out += clues[static_cast<std::size_t>(word.clueIndex - 1)].text;
  out += ':';
  for (const int cell : word.Cells()) {
    const char letter = board.Letter(cell);
    out += ' ';
    out += letter == kEmptyCell ? '_' : letter;
  }
  return out;
}

}  // namespace

Direction TypingDirection(const BoardState& board) {
  return board.acrossActive == 1 ? Direction::kAcross : Direction::kDown;
}

const Word& TypingWord(const BoardState& board) {
  Direction direction = TypingDirection(board);
  if (ClueOfCell(board.cursorCell, direction) == 0) direction = Other(direction);
  return WordOfClue(direction, ClueOfCell(board.cursorCell, direction));
}

std::optional<Arrow> ArrowAfterLetter(const BoardState& board) {
  const Word& word = TypingWord(board);
  if (PositionInWord(board.cursorCell, word.direction) >= word.length) return std::nullopt;
  return Forward(word.direction);
}

std::vector<KeyEvent> BackKeys(const BoardState& board) {
  const Word& word = TypingWord(board);
  if (board.Letter(board.cursorCell) != kEmptyCell || PositionInWord(board.cursorCell, word.direction) <= 1) {
    return {kSpace};
  }
  return {ArrowKeyEvent(Backward(word.direction)), kSpace};
}

std::vector<KeyEvent> TurnDirectionKeys(const BoardState& board) {
  const Direction next = Other(TypingDirection(board));
  const int clue = ClueOfCell(board.cursorCell, next);
  if (clue == 0 || ClueOfCell(board.cursorCell, TypingDirection(board)) == 0) return {};
  std::vector<KeyEvent> keys{kTurn};
  // The clues wrap round: forwards or backwards, whichever is shorter.
  const int shown = next == Direction::kAcross ? board.acrossIndex : board.downIndex;
  const int forwards = (clue - shown + kClues) % kClues;
  const int backwards = kClues - forwards;
  if (forwards <= backwards) {
    keys.insert(keys.end(), static_cast<std::size_t>(forwards), kNextClue);
  } else {
    keys.insert(keys.end(), static_cast<std::size_t>(backwards), kPreviousClue);
  }
  return keys;
}

TypingClue DescribeTypingClue(const BoardState& board) {
  const Word& word = TypingWord(board);
  TypingClue out{WordLine(board, word), {}};
  const int crossing = ClueOfCell(board.cursorCell, Other(word.direction));
  if (crossing != 0) out.crossing = WordLine(board, WordOfClue(Other(word.direction), crossing));
  return out;
}

}  // namespace crossword::web

// The speech keys that move the cursor: each goes by the arrow keys the game itself would get,
// and only where the arrows end is said.
#include "narration/go_to_moves.h"

#include <string>

#include "data/narration_texts.h"
#include "data/puzzle.h"
#include "machine/keyboard.h"
#include "model/arrow_route.h"
#include "narration/descriptions.h"
#include "narration/narration.h"

namespace crossword {

// Picks a word of the puzzle from a speech key and queues the arrow presses that lead to it; the
// board is only read here. TakeSpeechKey offers each key first to a clue number being typed, then
// to the speech requests. The word found goes to GoToWord, which queues the route from the
// cursor's cell. Between calls, clueNumber_ holds the unfinished number and movesToCome_ the size
// of the route queued; while that is not 0, OnBoardForMoves refuses another move.
const Word* WordNumbered(Direction direction, int number) {
  const auto& numbers = direction == Direction::kAcross ? data::AcrossNumbers : data::DownNumbers;
  for (int i = 0; i < data::kClueCount; ++i) {
    // The table counts from 0 and ClueIndex from 1, hence i + 1.
    if (numbers[i] == number) return &WordOfClue(direction, i + 1);
  }
  return nullptr;
}

// Because clueIndex counts from 1 and the round from 0, start already names the following word:
// after Across 29 it is 29, Down 1; after Down 29 it is 58, which wraps to Across 1. The last step
// reaches the starting word itself.
const Word* NextWordWithEmptyCell(const BoardState& board, Direction direction, int clueIndex) {
  // The words in one round: Across 1 to 29, then Down 1 to 29.
  const int start = (direction == Direction::kAcross ? 0 : data::kClueCount) + clueIndex;
  for (int step = 0; step < 2 * data::kClueCount; ++step) {
    const int at = (start + step) % (2 * data::kClueCount);
    const Word& word =
        WordOfClue(at < data::kClueCount ? Direction::kAcross : Direction::kDown, at % data::kClueCount + 1);
    for (const int cell : word.Cells()) {
      if (board.Letter(cell) == kEmptyCell) return &word;
    }
  }
  return nullptr;
}

int FirstEmptyCell(const BoardState& board, const Word& word) {
  for (const int cell : word.Cells()) {
    if (board.Letter(cell) == kEmptyCell) return cell;
  }
  return word.cells[0];
}

bool Narration::TakeSpeechKey(KeyEvent event, KeyQueue& queue) {
  // The optional is tested, not its number, so a typed 0 still counts as typing. A key that ends
  // the number without answering it goes on below, so F5 can start afresh.
  if (clueNumber_ && TakeClueNumberKey(event, queue)) return true;
  const auto request = SpeechRequestOf(event);
  if (!request) return false;
  switch (*request) {
    case SpeechRequest::kGoToClue: GoToWord(queue, &ActiveWordOfBoard(), false); break;
    case SpeechRequest::kGoToNumber:
      if (!OnBoardForMoves(queue)) break;
      clueNumber_ = 0;
      Say(std::string(data::kClueNumberAsked));
      break;
    case SpeechRequest::kNextEmptyWord: {
      // Checked before the search, which starts from the cursor's present word.
      if (!OnBoardForMoves(queue)) break;
      const Word* word = NextWordWithEmptyCell(board_, along_, WordsAlong(board_.cursorCell, along_));
      if (word == nullptr) {
        Say(std::string(data::kNoEmptyWord));
      } else {
        GoToWord(queue, word, true);
      }
      break;
    }
    default: Request(*request); break;
  }
  return true;
}

bool Narration::TakeClueNumberKey(KeyEvent event, KeyQueue& queue) {
  const bool digit = (event.kind == KeyEvent::Kind::kCharacter || event.kind == KeyEvent::Kind::kKeypad) &&
                     event.code >= '0' && event.code <= '9';
  // A number below 10 takes one more digit, so 99 is the highest; a third digit ends the number.
  if (digit && *clueNumber_ < 10) {
    *clueNumber_ = *clueNumber_ * 10 + (event.code - '0');
    Say(std::to_string(*clueNumber_));
    return true;
  }
  const int number = *clueNumber_;
  clueNumber_.reset();
  // Clearing bit 0x20 makes a small letter capital: 'a' (0x61) becomes 'A' (0x41).
  const char letter = event.kind == KeyEvent::Kind::kCharacter ? static_cast<char>(event.code & ~0x20) : 0;
  // Any other key ends the number and is taken as it would be.
  if (letter != 'A' && letter != 'D') return false;
  const Direction direction = letter == 'A' ? Direction::kAcross : Direction::kDown;
  const Word* word = WordNumbered(direction, number);
  if (word == nullptr) {
    Say("No " + std::to_string(number) + (direction == Direction::kAcross ? " Across." : " Down."));
    return true;
  }
  GoToWord(queue, word, false);
  return true;
}

bool Narration::OnBoardForMoves(const KeyQueue& queue) {
  // A route starts from the cursor's cell only while no key of play waits before it.
  if (screen_ == Screen::kBoard && queue.Size() == 0 && movesToCome_ == 0) return true;
  Say(std::string(data::kMovesOnBoard));
  return false;
}

void Narration::GoToWord(KeyQueue& queue, const Word* word, bool firstEmpty) {
  if (!OnBoardForMoves(queue)) return;
  // Set before the route is tested, since SayGoneTo reads it.
  goneAlong_ = word->direction;
  const int cell = firstEmpty ? FirstEmptyCell(board_, *word) : word->cells[0];
  const std::vector<Arrow> route = ArrowsToCell(board_.cursorCell, cell);
  // Already there: no arrow will follow, so the place is said now.
  if (route.empty()) {
    SayGoneTo();
    return;
  }
  movesToCome_ = static_cast<int>(route.size());
  for (const Arrow arrow : route) queue.Push(ArrowKeyEvent(arrow));
}

void Narration::SayGoneTo() {
  along_ = goneAlong_;
  const ClueName clue{along_, WordsAlong(board_.cursorCell, along_)};
  // The clue just said by the key before is not said again.
  const bool withClue = lastClueSaid_ != clue;
  clueSaid_ = clue;
  Say(DescribeGoneTo(board_, along_, withClue));
}

}  // namespace crossword

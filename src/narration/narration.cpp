#include "narration/narration.h"

#include <utility>

#include "data/narration_texts.h"
#include "display/keyboard.h"
#include "narration/descriptions.h"

namespace crossword {

std::optional<SpeechRequest> SpeechRequestOf(KeyEvent event) {
  if (event.kind != KeyEvent::Kind::kExtended) return std::nullopt;
  switch (event.code) {
    case scan::kF1: return SpeechRequest::kWhereAmI;
    case scan::kF1 + 1: return SpeechRequest::kRepeat;
    case scan::kF1 + 2: return SpeechRequest::kCursorClues;
    case scan::kF1 + 3: return SpeechRequest::kCursorWords;
    default: return std::nullopt;
  }
}

std::string_view ScreenName(Screen screen) {
  switch (screen) {
    case Screen::kTitle: return "title page";
    case Screen::kBoard: return "board";
    case Screen::kContinueOrRenew: return "Continue or Renew question";
    case Screen::kSave: return "Save question";
    case Screen::kSolution: return "solution";
    case Screen::kFarewell: return "farewell screen";
  }
  return {};
}

Narration::Seen Narration::Look() const {
  return {board_.cursorCell, board_.acrossActive, board_.acrossIndex, board_.downIndex};
}

void Narration::Say(std::string message, Urgency urgency) {
  last_ = std::move(message);
  lastUrgency_ = urgency;
  sink_.Say(last_, urgency);
}

void Narration::ScreenShown(Screen screen) {
  screen_ = screen;
  seen_ = Look();
  switch (screen) {
    case Screen::kBoard: Say(DescribeBoardArrival(board_)); break;
    case Screen::kContinueOrRenew:
    case Screen::kSave: Say(DescribeFixedScreen(screen), Urgency::kAssertive); break;
    default: Say(DescribeFixedScreen(screen)); break;
  }
}

void Narration::BoardKeyDone(const std::string& key) {
  const Seen now = Look();
  const Seen before = std::exchange(seen_, now);
  if (screen_ == Screen::kSolution) {
    // The key that ended the solution view came back through the key table's solution entry.
    screen_ = Screen::kBoard;
    Say(std::string(data::kBackToBoard) + " " + DescribeCursorCell(board_));
  } else if (now.cursorCell != before.cursorCell) {
    Say(DescribeCursorCell(board_));
  } else if (now != before) {
    Say(DescribeActiveClue(board_));
  } else if (key == " " || (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z')) {
    Say(DescribeEntry(board_));
  }
  // Any other key changed nothing on the picture, and nothing is said.
}

void Narration::Request(SpeechRequest request) {
  if (!screen_) return;
  const Screen screen = *screen_;
  const bool onGrid = screen == Screen::kBoard || screen == Screen::kSolution;
  switch (request) {
    case SpeechRequest::kRepeat: Say(last_, lastUrgency_); return;
    case SpeechRequest::kWhereAmI:
      if (screen == Screen::kBoard) {
        Say(DescribeBoard(board_));
      } else if (screen == Screen::kSolution) {
        Say(std::string(data::kSolutionShown) + " " + DescribeSolutionRow(board_) + " " + DescribeKeys(screen));
      } else {
        Say(DescribeFixedScreen(screen) + " " + DescribeKeys(screen));
      }
      return;
    case SpeechRequest::kCursorClues:
      if (onGrid) Say(DescribeCursorClues(board_));
      return;
    case SpeechRequest::kCursorWords:
      if (screen == Screen::kBoard) Say(DescribeCursorWords(board_));
      if (screen == Screen::kSolution) Say(DescribeSolutionWords(board_));
      return;
  }
}

}  // namespace crossword

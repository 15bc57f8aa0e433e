#include "narration/narration.h"

#include <algorithm>
#include <utility>

#include "data/narration_texts.h"
#include "machine/keyboard.h"
#include "narration/descriptions.h"

namespace crossword {
namespace {

// The number of letters on the board, as "5 letters.".
std::string LetterCount(const BoardState& board) {
  const auto filled = std::count_if(board.letters.begin(), board.letters.end(), [](char c) { return c != kEmptyCell; });
  std::string out = std::to_string(filled);
  out += filled == 1 ? " letter." : " letters.";
  return out;
}

bool IsLetterKey(const std::string& key) { return key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z'; }

// The direction of the word an arrow key moves along, none for any other key.
std::optional<Direction> MoveAlong(const std::string& key) {
  if (key == ExtendedKey(scan::kLeft) || key == ExtendedKey(scan::kRight)) return Direction::kAcross;
  if (key == ExtendedKey(scan::kUp) || key == ExtendedKey(scan::kDown)) return Direction::kDown;
  return std::nullopt;
}

}  // namespace

std::optional<SpeechRequest> SpeechRequestOf(KeyEvent event) {
  if (event.kind != KeyEvent::Kind::kExtended) return std::nullopt;
  switch (event.code) {
    case scan::kF1: return SpeechRequest::kWhereAmI;
    case scan::kF1 + 1: return SpeechRequest::kRepeat;
    case scan::kF1 + 2: return SpeechRequest::kCursorClues;
    case scan::kF1 + 3: return SpeechRequest::kCursorWords;
    case scan::kF1 + 4: return SpeechRequest::kGoToNumber;
    case scan::kF1 + 5: return SpeechRequest::kNextEmptyWord;
    case scan::kF1 + 6: return SpeechRequest::kBesideTheGrid;
    case scan::kF1 + 7: return SpeechRequest::kGoToClue;
    case scan::kF1 + 8: return SpeechRequest::kHelp;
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
  if (!prefix_.empty()) message = std::exchange(prefix_, {}) + " " + message;
  // Which clue this message said, for the next key: set just before by whoever said one.
  lastClueSaid_ = std::exchange(clueSaid_, {});
  last_ = std::move(message);
  lastUrgency_ = urgency;
  sink_.Say(last_, urgency);
}

void Narration::AddPrefix(std::string_view words) {
  if (!prefix_.empty()) prefix_ += ' ';
  prefix_ += words;
}

void Narration::ScreenShown(Screen screen) {
  screen_ = screen;
  seen_ = Look();
  movesToCome_ = 0;
  if (screen == Screen::kBoard) {
    cursorLetter_ = board_.Letter(board_.cursorCell);
    along_ = ActiveDirection();
    clueSaid_ = ShownClue();
  }
  switch (screen) {
    case Screen::kBoard: Say(DescribeBoardArrival(board_)); break;
    case Screen::kContinueOrRenew:
    case Screen::kSave: Say(DescribeFixedScreen(screen), Urgency::kAssertive); break;
    case Screen::kFarewell: {
      std::string words = DescribeFixedScreen(screen);
      if (!farewellClosing_.empty()) words += " " + std::string(farewellClosing_);
      Say(std::move(words));
      break;
    }
    default: Say(DescribeFixedScreen(screen)); break;
  }
}

void Narration::Happened(GameEvent event) {
  switch (event) {
    case GameEvent::kSaved: prefix_ = data::kSaved; break;
    case GameEvent::kContinued: prefix_ = std::string(data::kContinued) + " " + LetterCount(board_); break;
    case GameEvent::kRestored: prefix_ = std::string(data::kRestored) + " " + LetterCount(board_); break;
    case GameEvent::kRenewed: prefix_ = data::kRenewed; break;
    // What a save given up or a question answered did: said before the next screen's words.
    case GameEvent::kNotSaved: AddPrefix(data::kNotSaved); break;
    case GameEvent::kKeptOldFile: AddPrefix(data::kKeptOldFile); break;
    case GameEvent::kLettersKept: AddPrefix(data::kLettersKept); break;
    case GameEvent::kLettersLost: AddPrefix(data::kLettersLost); break;
    case GameEvent::kDiscarded: AddPrefix(data::kDiscarded); break;
    case GameEvent::kKeyIgnored:
      if (!screen_) return;
      Say(std::string(ScreenAnswer(*screen_)),
          *screen_ == Screen::kContinueOrRenew || *screen_ == Screen::kSave ? Urgency::kAssertive : Urgency::kPolite);
      break;
  }
}

Direction Narration::ActiveDirection() const {
  return board_.acrossActive == 1 ? Direction::kAcross : Direction::kDown;
}

std::string Narration::AfterBoardKey(const std::string& key, const Seen& before, const Seen& now, char letterBefore) {
  if (now.cursorCell != before.cursorCell) {
    const Direction was = std::exchange(along_, MoveAlong(key).value_or(along_));
    // A move into another word along the way it went says that word's clue first.
    const int clue = WordsAlong(now.cursorCell, along_);
    WordChange change = WordChange::kSame;
    if (clue != 0 && clue != WordsAlong(before.cursorCell, along_)) {
      change = WordChange::kNew;
    } else if (along_ != was) {
      change = WordChange::kTurned;
    }
    return DescribeMove(board_, along_, change);
  }
  if (now != before) {
    along_ = ActiveDirection();
    clueSaid_ = ShownClue();
    return DescribeActiveClue(board_);
  }
  if (key == " " || IsLetterKey(key)) return DescribeEntry(board_, letterBefore, along_);
  return {};
}

Narration::ClueName Narration::ShownClue() const {
  return {ActiveDirection(), board_.acrossActive == 1 ? board_.acrossIndex : board_.downIndex};
}

void Narration::BoardKeyDone(const std::string& key) {
  const Seen now = Look();
  const Seen before = std::exchange(seen_, now);
  const char letterBefore = std::exchange(cursorLetter_, board_.Letter(board_.cursorCell));
  if (screen_ == Screen::kSolution) {
    // The key that ended the solution view came back through the key table's solution entry.
    screen_ = Screen::kBoard;
    Say(std::string(data::kBackToBoard) + " " + DescribeCursorCell(board_));
    return;
  }
  if (movesToCome_ > 0) {
    // The arrows of a go-to-clue: only where they end is said.
    if (--movesToCome_ > 0) return;
    SayGoneTo();
    return;
  }
  // An empty key is a wait that ended without one; Esc brings up the Save question.
  if (key.empty() || key == "\x1b") return;
  std::string words = AfterBoardKey(key, before, now, letterBefore);
  // A key that changed nothing says which keys act here.
  Say(words.empty() ? std::string(data::kBoardAnswer) : std::move(words));
}

void Narration::Request(SpeechRequest request) {
  if (!screen_) return;
  const Screen screen = *screen_;
  const bool onGrid = screen == Screen::kBoard || screen == Screen::kSolution;
  switch (request) {
    case SpeechRequest::kRepeat: Say(last_, lastUrgency_); return;
    case SpeechRequest::kWhereAmI:
      if (screen == Screen::kBoard) {
        Say(DescribeBoardPlace(board_));
      } else if (screen == Screen::kSolution) {
        Say(std::string(data::kSolutionShown) + " " + DescribeSolutionRow(board_) + " " +
            std::string(data::kSolutionAnswer));
      } else if (screen == Screen::kTitle) {
        Say("Title page. " + std::string(data::kTitleAnswer) + " " + std::string(data::kHelpHint));
      } else if (screen == Screen::kFarewell) {
        Say("Farewell screen. " + std::string(farewellClosing_));
      } else {
        Say(DescribeFixedScreen(screen), Urgency::kAssertive);
      }
      return;
    case SpeechRequest::kHelp:
      if (screen == Screen::kBoard) {
        Say(DescribeBoardHelp(board_));
      } else if (screen == Screen::kFarewell) {
        Say(std::string(farewellClosing_) + " " + DescribeKeys(screen));
      } else {
        Say(std::string(ScreenAnswer(screen)) + " " + DescribeKeys(screen));
      }
      return;
    case SpeechRequest::kCursorClues:
      if (onGrid) Say(DescribeCursorClues(board_));
      return;
    case SpeechRequest::kCursorWords:
      if (screen == Screen::kBoard) Say(DescribeCursorWords(board_));
      if (screen == Screen::kSolution) Say(DescribeSolutionWords(board_));
      return;
    case SpeechRequest::kBesideTheGrid:
      Say(onGrid ? DescribeBesideTheGrid() : std::string(data::kBesideTheGridOnBoard));
      return;
    case SpeechRequest::kGoToClue:
    case SpeechRequest::kGoToNumber:
    case SpeechRequest::kNextEmptyWord: Say(std::string(data::kMovesOnBoard)); return;
  }
}

}  // namespace crossword

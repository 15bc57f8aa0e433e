// The words beside the picture: how the answers and the saved game are told, the speech keys,
// and the promise that the words never change the game.
#include "narration/narration.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/puzzle.h"
#include "flow/game_run.h"
#include "lifecycle/progress_questions.h"
#include "lifecycle/unsaved_letters.h"
#include "machine/programming_error.h"
#include "model/arrow_route.h"
#include "model/grid.h"
#include "narration/cell_words.h"
#include "narration/descriptions.h"
#include "narration/spoken_run.h"
#include "platform/headless/replay_tokens.h"
#include "support/game_harness.h"

namespace crossword {
namespace {

using namespace testing;

TEST(NarrationTest, SavedGameAsksThenSaysHowItWasAnswered) {
  SpokenRun first({"x", "Right", "A", "Esc", "Y"});
  const std::string saved = first.fs.files.at(kSaveFileName);
  const std::string prompt = "! Want To Continue OR Renew? Press C to continue the saved game or R to renew it.";

  SpokenRun continued({"x", "q", "C"}, saved);
  EXPECT_EQ(continued.transcript.said,
            (std::vector<std::string>{
                kTitle, prompt, "! Press C to continue the saved game or R to renew it.",
                "Saved game continued, 1 letter. The board: 13 by 13 cells. Clue: 1 Across, 4 letters: Pause. Row 1, "
                "column 4. 1 Across, letter 2 of 4: blank, A, two blanks. 2 Down: A, two blanks. " +
                    kHelpHint}));

  SpokenRun renewed({"x", "R"}, saved);
  ASSERT_EQ(renewed.transcript.said.size(), 3U);
  EXPECT_EQ(renewed.transcript.said[1], prompt);
  EXPECT_EQ(renewed.transcript.said[2], "Board cleared. " + kArrival);
}

// Every answer that saves nothing says, in one sentence before the next screen's words, what
// was done with the letters.
TEST(NarrationTest, AnswersThatSaveNothingSayWhatWasDone) {
  using Step = testing::FakeFileSystem::Step;
  SavedBoard kept;
  kept.letters.fill(kEmptyCell);
  kept.letters[0] = 'W';
  struct Case {
    const char* name;
    std::string savedGame;
    std::optional<SavedBoard> restored;
    std::function<void(SpokenRun&)> setUp;
    std::size_t message;  // which message, counted from the end
    std::string starts;
  };
  const auto failingSave = [](bool keepsCopy, int failures) {
    return [keepsCopy, failures](SpokenRun& run) {
      run.around.questions = &run.restoreCopy;
      run.around.settings.keepsUnsavedLetters = keepsCopy;
      run.fs.failAt = Step::kRename;
      run.fs.failuresLeft = failures;
    };
  };
  const Case cases[] = {
      // The copy is written as the Save question comes and fails once, then the save fails.
      {"FailedSaveTheCopyKeeps", "", std::nullopt, failingSave(true, 2), 1,
       "Not saved; the letters are kept for the next start. The DAVENFOLD Crossword."},
      {"FailedSaveNoCopy", "", std::nullopt, failingSave(false, -1), 1,
       "Not saved; the letters are lost. The DAVENFOLD Crossword."},
      {"UnreadableFileKept", "WAIT\r\n 1 \r\n", std::nullopt,
       [](SpokenRun& run) {
         run.around.questions = &run.restoreCopy;
         run.fs.failAt = Step::kOpenForReading;
         run.fs.failure = file_error::kPermissionDenied;
         run.fs.failuresLeft = 1;
       },
       1, "The old file is kept as it was. Not saved; the letters are lost. The DAVENFOLD Crossword."},
      // Asked before the title page: its words come first.
      {"Discarded", "", kept, [](SpokenRun& run) { run.restoreCopy.unsaved = UnsavedLettersAnswer::kDiscard; }, 5,
       "Letters discarded. XWORD."},
  };
  for (const Case& c : cases) {
    SpokenRun run({"x", "q", "Esc", "Y"}, c.savedGame, c.restored, c.setUp);
    const std::vector<std::string>& said = run.transcript.said;
    ASSERT_GE(said.size(), c.message) << c.name;
    EXPECT_TRUE(said[said.size() - c.message].starts_with(c.starts)) << c.name << ": " << said[said.size() - c.message];
  }
}

TEST(NarrationTest, RestoredLettersAreCountedOnArrival) {
  for (const auto& [letters, said] :
       std::vector<std::pair<std::string, std::string>>{{"", "Letters restored, 0 letters. "},
                                                        {"W", "Letters restored, 1 letter. "},
                                                        {"WA", "Letters restored, 2 letters. "}}) {
    SavedBoard restored;
    restored.letters.fill(kEmptyCell);
    std::copy(letters.begin(), letters.end(), restored.letters.begin());
    SpokenRun run({"x"}, "", restored);
    ASSERT_EQ(run.transcript.said.size(), 2U) << letters;
    EXPECT_TRUE(run.transcript.said[1].starts_with(said + "The board: 13 by ")) << run.transcript.said[1];
  }
}

int WordCount(const std::string& words) {
  std::istringstream in(words);
  int count = 0;
  for (std::string word; in >> word;) ++count;
  return count;
}

// F1 is where you are; F9 the keys in short, without the texts beside the grid, which are F7's.
TEST(NarrationTest, WhereAmIHelpAndTheTextsBesideTheGrid) {
  SpokenRun run({"x", "G", "]", "F1", "F9", "F7"});
  const std::vector<std::string>& said = run.transcript.said;
  ASSERT_EQ(said.size(), 7U);
  EXPECT_EQ(said[4],
            "Board. Row 1, column 3: G. 1 Across, letter 1 of 4: G, three blanks. 1 Down, letter 1 of 6: G, five "
            "blanks. Clue shown: 1 Down, 6 letters: Bleach.");
  EXPECT_EQ(said[5], "1 of 125 cells filled. " + DescribeKeys(Screen::kBoard));
  EXPECT_LE(WordCount(said[5]), 60) << said[5];
  EXPECT_NE(said[5].find("Esc quits"), std::string::npos);
  EXPECT_NE(said[5].find(kSpeechKeys), std::string::npos);
  EXPECT_EQ(said[6],
            "Beside the grid: XWORD. The DAVENFOLD Crossword. Volume 1, number 7 March 27, 1995. Copyright "
            "BRINDLEMOOR PRESS 1995. ATTENTION MARKETING EXECUTIVES Your Company's Ad In This Spot Will Echo "
            "Around The World For Info, e-Mail to: Brindlemoor Press mail@brindlemoor.example Or Snail-Mail To "
            "Address Shown At End Of Verad.");
  // The title page tells how to go on within its first 25 words.
  const std::size_t prompt = said[0].find(kTitleAnswer);
  ASSERT_NE(prompt, std::string::npos);
  EXPECT_LE(WordCount(said[0].substr(0, prompt)), 25 - WordCount(kTitleAnswer));
}

std::vector<std::string> ArrowTokens(const std::vector<Arrow>& arrows) {
  std::vector<std::string> tokens;
  for (const Arrow arrow : arrows) {
    switch (arrow) {
      case Arrow::kRight: tokens.emplace_back("Right"); break;
      case Arrow::kLeft: tokens.emplace_back("Left"); break;
      case Arrow::kUp: tokens.emplace_back("Up"); break;
      case Arrow::kDown: tokens.emplace_back("Down"); break;
    }
  }
  return tokens;
}

// The letter keys and arrows that visit every cell once, typing its solution letter.
std::vector<std::string> FillTokens() {
  std::vector<std::string> tokens = {"x"};
  int at = 1;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const std::vector<std::string> route = ArrowTokens(ArrowsToCell(at, cell));
    tokens.insert(tokens.end(), route.begin(), route.end());
    // A typed letter leaves the cursor in its cell, so the next route starts there.
    at = cell;
    const GridCell place = CellPosition(cell);
    // In a solution row the letter of column c stands at index 1 + 2 * c. Cell 1 is in column 2,
    // so index 5 gives its W. The leading 1 makes a string of one character.
    tokens.emplace_back(1, data::SolutionRows[place.row][1 + 2 * place.column]);
  }
  return tokens;
}

TEST(NarrationTest, TheLastEmptyCellFilledSaysSoOnce) {
  std::vector<std::string> tokens = FillTokens();
  SpokenRun full(tokens);
  const std::string all = "All 125 letter cells are filled.";
  const std::vector<std::string>& said = full.transcript.said;
  ASSERT_GE(said.size(), 3U);
  EXPECT_TRUE(said.back().ends_with(" " + all)) << said.back();
  // The last three messages are the letter of cell 124, the arrow to cell 125 and its letter. With
  // only 124 cells filled the sentence must not come yet.
  EXPECT_EQ(said[said.size() - 3].find(all), std::string::npos);
  // A letter typed over another on the full board counts nothing new.
  tokens.emplace_back("Q");
  SpokenRun over(tokens);
  EXPECT_TRUE(over.transcript.said.back().starts_with("Q replaces ")) << over.transcript.said.back();
  EXPECT_EQ(over.transcript.said.back().find(all), std::string::npos);
}

// The go-to keys' run against the same arrows typed after `before`: the picture, the board, the
// file and the cursor on `start` are the same.
void ExpectTheArrowsTyped(const std::vector<std::string>& jumpKeys, const std::vector<std::string>& before, int start,
                          std::size_t numberMessages) {
  SpokenRun jumped(jumpKeys);
  const std::vector<std::string> route = ArrowTokens(ArrowsToCell(1, start));
  ASSERT_GT(route.size(), 1U) << "the word is more than one arrow from the first cell";
  std::vector<std::string> arrowKeys = before;
  arrowKeys.insert(arrowKeys.end(), route.begin(), route.end());
  arrowKeys.insert(arrowKeys.end(), {"Q", "Esc", "Y"});
  SpokenRun typed(arrowKeys);
  EXPECT_EQ(jumped.display.Surface(), typed.display.Surface());
  EXPECT_EQ(jumped.run->Board().letters, typed.run->Board().letters);
  EXPECT_EQ(jumped.fs.files, typed.fs.files);
  EXPECT_EQ(jumped.run->Board().cursorCell, start);
  // One message for the jump, however many arrows it took (and those of the number typed).
  EXPECT_EQ(jumped.transcript.said.size() + route.size() - 1, typed.transcript.said.size() + numberMessages);
}

// The go-to keys move by the game's own arrows: the picture, the board and the file are those
// of the same arrows typed. F8 goes to the clue shown (paged to 13 Across), F5 to the one
// numbered.
TEST(NarrationTest, GoToClueIsTheArrowsTyped) {
  for (const bool byNumber : {false, true}) {
    SCOPED_TRACE(byNumber ? "F5 13 A" : "F8");
    const std::vector<std::string> toThirteenAcross = {"x", "+", "+", "+", "+", "+"};
    std::vector<std::string> jumpKeys = toThirteenAcross;
    if (byNumber) {
      jumpKeys.insert(jumpKeys.end(), {"F5", "1", "3", "A", "Q", "Esc", "Y"});
    } else {
      jumpKeys.insert(jumpKeys.end(), {"F8", "Q", "Esc", "Y"});
    }
    ExpectTheArrowsTyped(jumpKeys, toThirteenAcross, WordOfClue(Direction::kAcross, 6).cells[0], byNumber ? 3 : 0);
  }
}

TEST(NarrationTest, NextEmptyWordWhenEveryCellIsFilled) {
  std::vector<std::string> tokens = FillTokens();
  tokens.emplace_back("F6");
  SpokenRun full(tokens);
  EXPECT_EQ(full.transcript.said.back(), "Every letter cell is filled.");
}

// The speech keys answer beside the game: the picture, the board and the file are what the
// same keys without them leave.
TEST(NarrationTest, SpeechKeysNeverChangeTheGame) {
  // Passes through the title page, the board, the solution view and the save question. The a only
  // closes the solution view and is not typed into the grid.
  const std::vector<std::string> plain = {"x", "Right", "Q", "+", "/", "a", "Down", "Esc", "Y"};
  std::vector<std::string> spoken;
  for (const std::string& key : plain) {
    // The speech keys come before each plain key, so they are tried on every screen the script
    // passes before that key acts on it. F8 is not among them, because it moves the cursor.
    spoken.insert(spoken.end(), {"F1", "F2", "F3", "F4", "F9"});
    spoken.push_back(key);
  }
  SpokenRun without(plain);
  SpokenRun with(spoken);
  EXPECT_EQ(with.display.Surface(), without.display.Surface());
  EXPECT_EQ(with.run->Board().letters, without.run->Board().letters);
  EXPECT_EQ(with.fs.files, without.fs.files);
  // Without this the test would also pass if the speech keys were ignored.
  EXPECT_GT(with.transcript.said.size(), without.transcript.said.size());
}

TEST(NarrationTest, SpeechKeysAreTheirFunctionKeysOnly) {
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1}), SpeechRequest::kWhereAmI);
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 3}), SpeechRequest::kCursorWords);
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 7}), SpeechRequest::kGoToClue);
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 8}), SpeechRequest::kHelp);
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 6}), SpeechRequest::kBesideTheGrid);
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 4}), SpeechRequest::kGoToNumber);
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 5}), SpeechRequest::kNextEmptyWord);
  for (const int other : {9}) {
    EXPECT_FALSE(SpeechRequestOf({KeyEvent::Kind::kExtended, static_cast<std::uint8_t>(scan::kF1 + other)}))
        << "F" << other + 1;
  }
  EXPECT_FALSE(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF11}));
  EXPECT_FALSE(SpeechRequestOf({KeyEvent::Kind::kCharacter, scan::kF1}));
}

// The words are laid out apart from the game's own tables: each must run over the cells that
// spell its answer in the solution.
TEST(CellWordsTest, EveryClueWordSpellsItsAnswer) {
  for (const Direction direction : {Direction::kAcross, Direction::kDown}) {
    const auto& clues = direction == Direction::kAcross ? data::AcrossClues : data::DownClues;
    for (int clue = 1; clue <= data::kClueCount; ++clue) {
      const Word& word = WordOfClue(direction, clue);
      std::string spelled;
      for (const int cell : word.Cells()) {
        const GridCell at = CellPosition(cell);
        spelled += data::SolutionRows[at.row][1 + 2 * at.column];
      }
      // Clue places count from 1 and the answer tables from 0, hence clue - 1. A wrong cell, order
      // or length in the word's layout would spell something else.
      EXPECT_EQ(spelled, clues[clue - 1].answer) << word.number;
    }
  }
}

TEST(CellWordsTest, EveryCellLiesInTheWordsThatCrossIt) {
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const CellWords& words = WordsOfCell(cell);
    // 0 means that the cell lies in no word of that direction. Cell 45, with black squares on both
    // sides in row 5, has only a Down word, as the second letter of 17 Down. No cell may be
    // without both.
    EXPECT_TRUE(words.acrossClue != 0 || words.downClue != 0) << cell;
    if (words.acrossClue != 0) {
      // Goes from the cell to its word and must come back to the same cell. Positions count from
      // 1, like the letter numbers that are said, and the array from 0.
      EXPECT_EQ(WordOfClue(Direction::kAcross, words.acrossClue).cells[words.acrossPosition - 1], cell);
    }
    if (words.downClue != 0) {
      EXPECT_EQ(WordOfClue(Direction::kDown, words.downClue).cells[words.downPosition - 1], cell);
    }
  }
  // Cells count from 1, so 0, which CellAt gives for a black square, has no words and must raise
  // an exception.
  EXPECT_THROW(WordsOfCell(0), ProgrammingError);
  EXPECT_THROW(WordOfClue(Direction::kDown, 30), ProgrammingError);
}

}  // namespace
}  // namespace crossword

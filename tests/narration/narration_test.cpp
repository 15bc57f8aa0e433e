// The words beside the picture, from the title page to the farewell: key sequences against the
// sentences said, the speech keys, and the promise that the words never change the game.
#include "narration/narration.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/puzzle.h"
#include "display/programming_error.h"
#include "narration/cell_words.h"
#include "narration/descriptions.h"
#include "platform/headless/replay_tokens.h"
#include "play/grid.h"
#include "support/game_harness.h"

namespace crossword {
namespace {

// Keeps every message, a question marked "! " as the replay tool writes it.
struct Transcript : MessageSink {
  void Say(const std::string& message, Urgency urgency) override {
    said.push_back((urgency == Urgency::kAssertive ? "! " : "") + message);
  }
  std::vector<std::string> said;
};

// A host that gives the speech keys to the narration and every other key to the game, as the
// window and the page do.
class SpeakingHost : public Host {
 public:
  explicit SpeakingHost(KeyQueue& queue) : queue_(queue) {}
  void AwaitInput(std::chrono::milliseconds /*timeout*/) override {
    if (queue_.Size() != 0) return;
    while (!keys.empty()) {
      const KeyEvent key = keys.front();
      keys.pop_front();
      if (const auto request = SpeechRequestOf(key); request && narration != nullptr) {
        narration->Request(*request);
        continue;
      }
      queue_.Push(key);
      return;
    }
    throw testing::OutOfKeys();
  }
  std::deque<KeyEvent> keys;
  Narration* narration = nullptr;

 private:
  KeyQueue& queue_;
};

struct SpokenRun {
  explicit SpokenRun(const std::vector<std::string>& tokens, const std::string& savedGame = "") {
    if (!savedGame.empty()) fs.files[kSaveFileName] = savedGame;
    for (const std::string& token : tokens) {
      const auto parsed = replay::ParseToken(token);
      if (!parsed) throw std::invalid_argument("no key token " + token);
      host.keys.push_back(parsed->event);
    }
    host.narration = &narration;
    game.observer = &narration;
    try {
      RunGame(game);
    } catch (const testing::OutOfKeys&) {}
  }
  Display display;
  KeyQueue queue;
  SpeakingHost host{queue};
  Keyboard keyboard{queue, host};
  testing::FakeFileSystem fs;
  FileService files{fs};
  Game game{display, keyboard, files};
  Transcript transcript;
  Narration narration{game.board, transcript};
};

const std::string kTitle =
    "XWORD. VOL I - 7. March 27, 1995. DAVENFOLD Crossword. Copyright 1995, Brindlemoor Press. This puzzle is "
    "freeware: copy it and pass it on to your friends. Please keep all of its files together and never sell it. "
    "Reprinting this puzzle in any newspaper or magazine needs our consent. Press any key.";
const std::string kStartCell =
    "Row 1, column 3: empty. 1 Across, letter 1 of 4: blank, blank, blank, blank. 1 Down, letter 1 of 6: blank, "
    "blank, blank, blank, blank, blank.";
const std::string kArrival =
    "The board: 13 by 13 cells. Clue: 1 Across, 4 letters: Pause. " + kStartCell + " F1 for help.";
const std::string kSave = "! Want To Save? Press Y to save the game or N to leave without saving.";
const std::string kFarewell =
    "The DAVENFOLD Crossword. Published Every Monday by Brindlemoor Press, 14 Thimblewood Lane, Quillhaven QH1 "
    "7ZX, Wrenmark, e-Mail: mail@brindlemoor.example. Your Comments Are Welcome.";
const std::string kSpeechKeys =
    "Speech keys: F1 tells where you are, F2 repeats, F3 reads the clues under the cursor, F4 spells the words "
    "under the cursor.";

struct NarrationCase {
  const char* name;
  std::vector<std::string> keys;
  // What is said after the board came up (everything, for the cases that never reach it).
  std::vector<std::string> said;
  bool fromTitle = false;
};

// The case's name, the same in every build, where GoogleTest would print the bytes.
void PrintTo(const NarrationCase& c, std::ostream* os) { *os << c.name; }

class NarrationTableTest : public ::testing::TestWithParam<NarrationCase> {};

TEST_P(NarrationTableTest, SaysWhatThePictureShows) {
  const NarrationCase& c = GetParam();
  SpokenRun run(c.keys);
  std::vector<std::string> said = run.transcript.said;
  if (!c.fromTitle) {
    ASSERT_GE(said.size(), 2U) << "the title page and the board come first";
    EXPECT_EQ(said[0], kTitle);
    EXPECT_EQ(said[1], kArrival);
    said.erase(said.begin(), said.begin() + 2);
  }
  EXPECT_EQ(said, c.said);
}

// The long sentences are split over lines, which the missing-comma check takes for a fault.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
INSTANTIATE_TEST_SUITE_P(
    KeySequences, NarrationTableTest,
    ::testing::Values(
        NarrationCase{"TitlePage", {}, {kTitle}, true},
        NarrationCase{
            "FunctionKeysDoNotLeaveTheTitlePage", {"F2", "F1"}, {kTitle, kTitle, kTitle + " " + kSpeechKeys}, true},
        NarrationCase{"Board", {"x"}, {}},
        NarrationCase{"MoveRight",
                      {"x", "Right"},
                      {"Row 1, column 4: empty. 1 Across, letter 2 of 4: blank, blank, blank, blank. 2 Down, letter 1 "
                       "of 3: blank, blank, blank."}},
        NarrationCase{"MoveLeftWrapsRoundTheRow",
                      {"x", "Left"},
                      {"Row 1, column 11: empty. 5 Across, letter 4 of 4: blank, blank, blank, blank. 8 Down, letter 1 "
                       "of 6: blank, blank, blank, blank, blank, blank."}},
        NarrationCase{"CellInADownWordOnly",
                      {"x", "Down", "Down", "Down", "Right", "Right", "Right", "Down"},
                      {"Row 2, column 3: empty. 9 Across, letter 2 of 5: blank, blank, blank, blank, blank. 1 Down, "
                       "letter 2 of 6: blank, blank, blank, blank, blank, blank.",
                       "Row 3, column 3: empty. 12 Across, letter 3 of 6: blank, blank, blank, blank, blank, blank. 1 "
                       "Down, letter 3 of 6: blank, blank, blank, blank, blank, blank.",
                       "Row 4, column 3: empty. 15 Across, letter 3 of 3: blank, blank, blank. 1 Down, letter 4 of 6: "
                       "blank, blank, blank, blank, blank, blank.",
                       "Row 4, column 5: empty. 16 Across, letter 1 of 5: blank, blank, blank, blank, blank. 3 Down, "
                       "letter 4 of 4: blank, blank, blank, blank.",
                       "Row 4, column 6: empty. 16 Across, letter 2 of 5: blank, blank, blank, blank, blank. 4 Down, "
                       "letter 4 of 4: blank, blank, blank, blank.",
                       "Row 4, column 7: empty. 16 Across, letter 3 of 5: blank, blank, blank, blank, blank. 17 Down, "
                       "letter 1 of 7: blank, blank, blank, blank, blank, blank, blank.",
                       "Row 5, column 7: empty. 17 Down, letter 2 of 7: blank, blank, blank, blank, blank, blank, "
                       "blank."}},
        NarrationCase{"LettersTypedAndErased",
                      {"x", "w", "Right", "A", "B", "Space"},
                      {"W. 1 Across: W, blank, blank, blank. 1 Down: W, blank, blank, blank, blank, blank.",
                       "Row 1, column 4: empty. 1 Across, letter 2 of 4: W, blank, blank, blank. 2 Down, letter 1 of "
                       "3: blank, blank, blank.",
                       "A. 1 Across: W, A, blank, blank. 2 Down: A, blank, blank.",
                       "B. 1 Across: W, B, blank, blank. 2 Down: B, blank, blank.",
                       "Erased. 1 Across: W, blank, blank, blank. 2 Down: blank, blank, blank."}},
        NarrationCase{"MoveOntoAFilledCell",
                      {"x", "P", "Right", "Left"},
                      {"P. 1 Across: P, blank, blank, blank. 1 Down: P, blank, blank, blank, blank, blank.",
                       "Row 1, column 4: empty. 1 Across, letter 2 of 4: P, blank, blank, blank. 2 Down, letter 1 of "
                       "3: blank, blank, blank.",
                       "Row 1, column 3: P. 1 Across, letter 1 of 4: P, blank, blank, blank. 1 Down, letter 1 of 6: "
                       "P, blank, blank, blank, blank, blank."}},
        NarrationCase{"CluesStepAndWrap",
                      {"x", "+", "-", "-", "]", "+", "[", "-"},
                      {"5 Across, 4 letters: Cone-bearing tree.", "1 Across, 4 letters: Pause.",
                       "50 Across, 4 letters: Rope fiber.", "1 Down, 6 letters: Bleach.", "2 Down, 3 letters: Help.",
                       "50 Across, 4 letters: Rope fiber.", "49 Across, 4 letters: Kind or sort."}},
        NarrationCase{"KeysThatChangeNothingSayNothing", {"x", "1", "Tab", "Enter", "F5", "Home"}, {}},
        NarrationCase{"SpeechKeysOnTheBoard",
                      {"x", "Right", "F3", "F4", "F2"},
                      {"Row 1, column 4: empty. 1 Across, letter 2 of 4: blank, blank, blank, blank. 2 Down, letter 1 "
                       "of 3: blank, blank, blank.",
                       "1 Across, 4 letters: Pause. 2 Down, 3 letters: Help.",
                       "1 Across: blank, blank, blank, blank. 2 Down: blank, blank, blank.",
                       "1 Across: blank, blank, blank, blank. 2 Down: blank, blank, blank."}},
        NarrationCase{"SolutionView",
                      {"x", "/", "F4", "F1", "F3", "q"},
                      {"The solution is shown; any key to go back. F4 spells the solution's words under the cursor, "
                       "F1 the solution row of the cursor.",
                       "Solution: 1 Across: W, A, I, T. 1 Down: W, H, I, T, E, N.",
                       "The solution is shown; any key to go back. Solution row 1: black, black, W, A, I, T, black, "
                       "P, I, N, E, black, black. " +
                           kSpeechKeys,
                       "1 Across, 4 letters: Pause. 1 Down, 6 letters: Bleach.", "Back to the board. " + kStartCell}},
        NarrationCase{"QuitWithoutSaving", {"x", "Esc", "F2", "N"}, {kSave, kSave, kFarewell}},
        NarrationCase{"QuitAndSave", {"x", "Esc", "Y"}, {kSave, kFarewell}}),
    [](const ::testing::TestParamInfo<NarrationCase>& info) { return std::string(info.param.name); });
// NOLINTEND(bugprone-suspicious-missing-comma)

TEST(NarrationTest, SavedGameAsksThenComesBackToItsLetters) {
  SpokenRun first({"x", "Right", "A", "Esc", "Y"});
  const std::string saved = first.fs.files.at(kSaveFileName);
  const std::string prompt = "! Want To Continue OR Renew? Press C to continue the saved game or R to renew it.";

  SpokenRun continued({"x", "C"}, saved);
  EXPECT_EQ(continued.transcript.said,
            (std::vector<std::string>{
                kTitle, prompt,
                "The board: 13 by 13 cells. Clue: 1 Across, 4 letters: Pause. Row 1, column 4: A. 1 Across, letter 2 "
                "of 4: blank, A, blank, blank. 2 Down, letter 1 of 3: A, blank, blank. F1 for help."}));

  SpokenRun renewed({"x", "R"}, saved);
  ASSERT_EQ(renewed.transcript.said.size(), 3U);
  EXPECT_EQ(renewed.transcript.said[1], prompt);
  EXPECT_EQ(renewed.transcript.said[2], kArrival);
}

TEST(NarrationTest, WhereAmIGivesTheWholeBoard) {
  SpokenRun run({"x", "G", "]", "F1"});
  EXPECT_EQ(run.transcript.said.back(),
            "The board: 13 by 13 cells. 1 of 125 letter cells filled. Row 1, column 3: G. 1 Across, letter 1 of 4: "
            "G, blank, blank, blank. 1 Down, letter 1 of 6: G, blank, blank, blank, blank, blank. Clues shown: 1 "
            "Across, 4 letters: Pause. 1 Down, 6 letters: Bleach, active. Beside the grid: XWORD. The DAVENFOLD "
            "Crossword. VOL I - 7 March 27, 1995. Copyright BRINDLEMOOR PRESS 1995. ATTENTION MARKETING EXECUTIVES "
            "Your Company's Ad In This Spot Will Echo "
            "Around The World For Info, e-Mail to: Brindlemoor Press mail@brindlemoor.example Or Snail-Mail To "
            "Address Shown At End Of Verad. " +
                DescribeKeys(Screen::kBoard));
  EXPECT_NE(DescribeKeys(Screen::kBoard).find("Esc quits"), std::string::npos);
}

// The speech keys answer beside the game: the picture, the board and the file are what the
// same keys without them leave.
TEST(NarrationTest, SpeechKeysNeverChangeTheGame) {
  const std::vector<std::string> plain = {"x", "Right", "Q", "+", "/", "a", "Down", "Esc", "Y"};
  std::vector<std::string> spoken;
  for (const std::string& key : plain) {
    spoken.insert(spoken.end(), {"F1", "F2", "F3", "F4"});
    spoken.push_back(key);
  }
  SpokenRun without(plain);
  SpokenRun with(spoken);
  EXPECT_EQ(with.display.Surface(), without.display.Surface());
  EXPECT_EQ(with.game.board.letters, without.game.board.letters);
  EXPECT_EQ(with.fs.files, without.fs.files);
  EXPECT_GT(with.transcript.said.size(), without.transcript.said.size());
}

TEST(NarrationTest, SpeechKeysAreF1ToF4Only) {
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1}), SpeechRequest::kWhereAmI);
  EXPECT_EQ(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 3}), SpeechRequest::kCursorWords);
  EXPECT_FALSE(SpeechRequestOf({KeyEvent::Kind::kExtended, scan::kF1 + 4}));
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
      EXPECT_EQ(spelled, clues[clue - 1].answer) << word.number;
    }
  }
}

TEST(CellWordsTest, EveryCellLiesInTheWordsThatCrossIt) {
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const CellWords& words = WordsOfCell(cell);
    EXPECT_TRUE(words.acrossClue != 0 || words.downClue != 0) << cell;
    if (words.acrossClue != 0) {
      EXPECT_EQ(WordOfClue(Direction::kAcross, words.acrossClue).cells[words.acrossPosition - 1], cell);
    }
    if (words.downClue != 0) {
      EXPECT_EQ(WordOfClue(Direction::kDown, words.downClue).cells[words.downPosition - 1], cell);
    }
  }
  EXPECT_THROW(WordsOfCell(0), ProgrammingError);
  EXPECT_THROW(WordOfClue(Direction::kDown, 30), ProgrammingError);
}

}  // namespace
}  // namespace crossword

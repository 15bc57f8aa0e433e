// The words beside the picture, from the title page to the farewell: key sequences against the
// sentences said, the speech keys, and the promise that the words never change the game.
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
#include "platform/headless/replay_tokens.h"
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
  SpeakingHost() = default;
  TimePoint Now() override { return {}; }
  void AwaitInput(std::chrono::milliseconds /*timeout*/) override {
    if (Queue().Size() != 0) return;
    while (!keys.empty()) {
      const KeyEvent key = keys.front();
      keys.pop_front();
      if (narration != nullptr && narration->TakeSpeechKey(key, Queue())) {
        if (Queue().Size() != 0) return;
        continue;
      }
      Queue().Push(key);
      return;
    }
    throw testing::OutOfKeys();
  }
  std::deque<KeyEvent> keys;
  Narration* narration = nullptr;

 private:
};

// Answers the recovery copy's question with `unsaved` (Restore unless told), a failed save with
// Quit without saving, and keeps a saved game that could not be read.
struct RestoreCopy : ProgressQuestions {
  SaveFailureAnswer SaveFailed(const std::string& /*path*/, int /*failure*/) override {
    return SaveFailureAnswer::kQuitWithoutSaving;
  }
  void ProgressUnreadable(const std::string& /*path*/, int /*failure*/) override {}
  bool ReplaceUnreadable(const std::string& /*path*/) override { return false; }
  UnsavedLettersAnswer UnsavedLettersFound(const std::string& /*path*/) override { return unsaved; }
  UnsavedLettersAnswer unsaved = UnsavedLettersAnswer::kRestore;
};

// A run wired as a host wires it, the narration told of every screen and key.
struct SpokenRun {
  explicit SpokenRun(const std::vector<std::string>& tokens, const std::string& savedGame = "",
                     std::optional<SavedBoard> restored = std::nullopt,
                     const std::function<void(SpokenRun&)>& setUp = {}) {
    if (!savedGame.empty()) fs.files[kSaveFileName] = savedGame;
    if (restored) {
      around.settings.keepsUnsavedLetters = true;
      around.questions = &restoreCopy;
      // The copy as a save writes it: an empty cell is the byte FF.
      std::string letters(restored->letters.begin(), restored->letters.end());
      for (char& c : letters) c = c == kEmptyCell ? '\xFF' : c;
      fs.files[std::string(kSaveFileName) + kRecoverySuffix] =
          letters + "\r\n " + std::to_string(restored->cursorCell) + " \r\n";
    }
    if (setUp) setUp(*this);
    for (const std::string& token : tokens) {
      const auto parsed = replay::ParseToken(token);
      if (!parsed) throw std::invalid_argument("no key token " + token);
      host.keys.push_back(parsed->event);
    }
    run.emplace(HostMachine{display, keyboard, files, host}, around);
    narration.emplace(run->Board(), transcript);
    host.narration = &*narration;
    run->Observe(&*narration);
    try {
      run->Run();
    } catch (const testing::OutOfKeys&) {}
  }
  Display display;
  SpeakingHost host;
  Keyboard keyboard{host};
  testing::FakeFileSystem fs;
  FileService files{fs};
  RestoreCopy restoreCopy;
  Surroundings around;
  Transcript transcript;
  std::optional<GameRun> run;
  std::optional<Narration> narration;
};

const std::string kHelpHint = "F1 tells where you are, F9 gives the keys.";
const std::string kTitleAnswer = "Press a letter key or Enter to begin.";
const std::string kTitle = "XWORD. Volume 1, number 7. March 27, 1995. " + kTitleAnswer + " " + kHelpHint +
                           " DAVENFOLD Crossword. Copyright 1995, Brindlemoor Press. This puzzle is freeware: copy it "
                           "and pass it on to your friends. Please keep all of its files together and never sell it. "
                           "Reprinting this puzzle in any newspaper or magazine needs our consent.";
const std::string kStartCell =
    "Row 1, column 3: empty. 1 Across, letter 1 of 4: four blanks. 1 Down, letter 1 of 6: six blanks.";
const std::string kArrival =
    "The board: 13 by 13 cells. Clue: 1 Across, 4 letters: Pause. Row 1, column 3. 1 Across, letter 1 of 4: four "
    "blanks. 1 Down: six blanks. " +
    kHelpHint;
const std::string kBoardAnswer =
    "Press an arrow key to move, a letter to fill the cell, plus or minus for another clue. F9 for help.";
const std::string kSave = "! Want To Save? Press Y to save the game or N to leave without saving.";
const std::string kFarewell =
    "The DAVENFOLD Crossword. Published Every Monday by Brindlemoor Press, 14 Thimblewood Lane, Quillhaven QH1 "
    "7ZX, Wrenmark, e-Mail: mail@brindlemoor.example. Your Comments Are Welcome. Press a key to close.";
const std::string kSpeechKeys =
    "Speech keys: F1 where you are, F2 again, F3 clues, F4 letters, F5 a clue by number, F6 next empty word, F7 "
    "beside the grid, F8 the clue shown, F9 keys.";
const std::string k5Across = "5 Across, 4 letters: Cone-bearing tree. Four blanks.";
const std::string kAt5Across = "Row 1, column 8. 5 Across, letter 1 of 4: four blanks. 5 Down: four blanks.";
const std::string kGoToOnBoardOnly = "F5, F6 and F8 go to a word on the board only.";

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
        NarrationCase{"KeysThatDoNotLeaveTheTitlePage",
                      {"F2", "F1", "F9", "Right", "F8"},
                      {kTitle, kTitle, "Title page. " + kTitleAnswer + " " + kHelpHint,
                       kTitleAnswer + " " + kSpeechKeys, kTitleAnswer, kGoToOnBoardOnly},
                      true},
        NarrationCase{"Board", {"x"}, {}},
        NarrationCase{"MoveRight", {"x", "Right"}, {"Empty, 2 of 4. 2 Down: three blanks."}},
        NarrationCase{"MoveLeftWrapsRoundTheRowIntoTheNextWord",
                      {"x", "Left"},
                      {"5 Across, 4 letters: Cone-bearing tree. Letter 4 of 4: four blanks. 8 Down: six blanks."}},
        // The word moved along comes first. Turned the other way, the move names the word;
        // along it, the cell and its place only, then the word crossing it; a new word along the
        // move says its clue first.
        NarrationCase{"WordAlongTheMoveFirstAndANewWordsClue",
                      {"x", "Down", "Down", "Down", "Right", "Right", "Right", "Down"},
                      {"1 Down, letter 2 of 6: six blanks. 9 Across: five blanks.",
                       "Empty, 3 of 6. 12 Across: six blanks.", "Empty, 4 of 6. 15 Across: three blanks.",
                       "16 Across, 5 letters: Book of maps. Letter 1 of 5: five blanks. 3 Down: four blanks.",
                       "Empty, 2 of 5. 4 Down: four blanks.", "Empty, 3 of 5. 17 Down: seven blanks.",
                       "17 Down, letter 2 of 7: seven blanks."}},
        // A letter says the word being filled; a run of blanks is said as its count.
        NarrationCase{"LettersTypedReplacedAndErased",
                      {"x", "w", "Right", "A", "B", "Space", "Space"},
                      {"W. 1 Across: W, three blanks.", "Empty, 2 of 4. 2 Down: three blanks.",
                       "A. 1 Across: W, A, two blanks.", "B replaces A. 1 Across: W, B, two blanks.",
                       "Erased. 1 Across: W, three blanks.", "Already empty. 1 Across: W, three blanks."}},
        NarrationCase{"LetterAlongTheWordMovedAlongAndBlanksBetweenLetters",
                      {"x", "Down", "w", "Down", "Down", "Down", "t"},
                      {"1 Down, letter 2 of 6: six blanks. 9 Across: five blanks.", "W. 1 Down: blank, W, four blanks.",
                       "Empty, 3 of 6. 12 Across: six blanks.", "Empty, 4 of 6. 15 Across: three blanks.",
                       "Empty, 5 of 6. 19 Across: three blanks.", "T. 1 Down: blank, W, two blanks, T, blank."}},
        NarrationCase{"MoveOntoAFilledCell",
                      {"x", "P", "Right", "Left"},
                      {"P. 1 Across: P, three blanks.", "Empty, 2 of 4. 2 Down: three blanks.",
                       "P, 1 of 4. 1 Down: P, five blanks."}},
        NarrationCase{"CluesStepAndWrapWithTheirLetters",
                      {"x", "Q", "+", "-", "-", "]", "+", "[", "-"},
                      {"Q. 1 Across: Q, three blanks.", k5Across, "1 Across, 4 letters: Pause. Q, three blanks.",
                       "50 Across, 4 letters: Rope fiber. Four blanks.", "1 Down, 6 letters: Bleach. Q, five blanks.",
                       "2 Down, 3 letters: Help. Three blanks.", "50 Across, 4 letters: Rope fiber. Four blanks.",
                       "49 Across, 4 letters: Kind or sort. Four blanks."}},
        NarrationCase{"KeysThatChangeNothingSayWhichKeysAct",
                      {"x", "1", "Tab", "Enter", "F10", "Home"},
                      {kBoardAnswer, kBoardAnswer, kBoardAnswer, kBoardAnswer, kBoardAnswer}},
        NarrationCase{"SpeechKeysOnTheBoard",
                      {"x", "Right", "F3", "F4", "F2"},
                      {"Empty, 2 of 4. 2 Down: three blanks.", "1 Across, 4 letters: Pause. 2 Down, 3 letters: Help.",
                       "1 Across: four blanks. 2 Down: three blanks.", "1 Across: four blanks. 2 Down: three blanks."}},
        // The go-to-clue key says only where its arrows end, without the clue the key before
        // said; there already, the same words again.
        NarrationCase{"GoToTheClueShown", {"x", "+", "F8", "F8"}, {k5Across, kAt5Across, kAt5Across}},
        NarrationCase{"GoToAClueNotJustSaidSaysItFirst",
                      {"x", "+", "Right", "F8"},
                      {k5Across, "Empty, 2 of 4. 2 Down: three blanks.",
                       "5 Across, 4 letters: Cone-bearing tree. " + kAt5Across}},
        // F5, a number and A or D go to that clue; another key ends the number and acts as
        // always; a number no clue has is said so.
        NarrationCase{"GoToAClueByItsNumber",
                      {"x", "F5", "1", "6", "a"},
                      {"Go to a clue: its number, then A or D.", "1", "16",
                       "16 Across, 5 letters: Book of maps. Row 4, column 5. 16 Across, letter 1 of 5: five blanks. 3 "
                       "Down: four blanks."}},
        NarrationCase{"AnotherKeyEndsTheClueNumber",
                      {"x", "F5", "1", "Right", "d"},
                      {"Go to a clue: its number, then A or D.", "1", "Empty, 2 of 4. 2 Down: three blanks.",
                       "D. 1 Across: blank, D, two blanks."}},
        NarrationCase{"NoClueOfThatNumber",
                      {"x", "F5", "9", "9", "D"},
                      {"Go to a clue: its number, then A or D.", "9", "99", "No 99 Down."}},
        // F6 goes to the next word with an empty cell, at the first empty one.
        NarrationCase{
            "NextEmptyWord",
            {"x", "+", "F8", "p", "-", "F8", "F6"},
            {k5Across, kAt5Across, "P. 5 Across: P, three blanks.", "1 Across, 4 letters: Pause. Four blanks.",
             "Row 1, column 3. 1 Across, letter 1 of 4: four "
             "blanks. 1 Down: six blanks.",
             "5 Across, 4 letters: Cone-bearing tree. Row 1, column 9. 5 Across, letter 2 of 4: P, three "
             "blanks. 6 Down: four blanks."}},
        NarrationCase{
            "SolutionView",
            {"x", "/", "Down", "F4", "F1", "F3", "F8", "q"},
            {"The solution is shown. Press a letter key or Enter to go back. F4 spells the solution's words "
             "under the cursor, F1 the solution row of the cursor.",
             "Press a letter key or Enter to go back.", "Solution: 1 Across: W, A, I, T. 1 Down: W, H, I, T, E, N.",
             "The solution is shown. Solution row 1: black, black, W, A, I, T, black, P, I, N, E, black, "
             "black. Press a letter key or Enter to go back.",
             "1 Across, 4 letters: Pause. 1 Down, 6 letters: Bleach.", kGoToOnBoardOnly,
             "Back to the board. " + kStartCell}},
        NarrationCase{"QuitWithoutSaving",
                      {"x", "Esc", "F2", "z", "Down", "N"},
                      {kSave, kSave, "! Press Y to save or N to leave without saving.",
                       "! Press Y to save or N to leave without saving.", "Not saved. " + kFarewell}},
        NarrationCase{"QuitAndSave", {"x", "Esc", "Y"}, {kSave, "Saved. " + kFarewell}}),
    [](const ::testing::TestParamInfo<NarrationCase>& info) { return std::string(info.param.name); });
// NOLINTEND(bugprone-suspicious-missing-comma)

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
    at = cell;
    const GridCell place = CellPosition(cell);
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
  const std::vector<std::string> plain = {"x", "Right", "Q", "+", "/", "a", "Down", "Esc", "Y"};
  std::vector<std::string> spoken;
  for (const std::string& key : plain) {
    spoken.insert(spoken.end(), {"F1", "F2", "F3", "F4", "F9"});
    spoken.push_back(key);
  }
  SpokenRun without(plain);
  SpokenRun with(spoken);
  EXPECT_EQ(with.display.Surface(), without.display.Surface());
  EXPECT_EQ(with.run->Board().letters, without.run->Board().letters);
  EXPECT_EQ(with.fs.files, without.fs.files);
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

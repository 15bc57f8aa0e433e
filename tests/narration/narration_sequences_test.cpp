// The words beside the picture after each key, from the title page to the farewell: key
// sequences against the sentences said.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "narration/spoken_run.h"

namespace crossword {
namespace {

using namespace testing;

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

}  // namespace
}  // namespace crossword

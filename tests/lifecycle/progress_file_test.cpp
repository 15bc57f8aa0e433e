/*
 * Plays scripted games against an in-memory folder and checks the progress file: the bytes a save
 * writes, what the next start offers and loads, and what happens when the file is damaged,
 * unreadable or cannot be written. A test puts files and faults into a harness, queues keys, runs
 * the game, then looks at the board, screen, files and error log. In the scripts the first key
 * passes the title, c or r answers the Continue prompt if a saved game is offered, and Esc then y
 * quits with a save, Esc then n without one.
 */
#include "lifecycle/progress_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "lifecycle/progress_questions.h"
#include "lifecycle/progress_watch.h"
#include "support/display_fixture.h"
#include "support/game_harness.h"
#include "support/screen_facts.h"
#include "support/screen_text.h"

namespace crossword {
namespace {

using testing::FakeFileSystem;
using testing::GameHarness;
using Step = FakeFileSystem::Step;

// A whole first line with no letters: one 0xFF byte for each of the 125 cells.
const std::string kEmpty125(125, '\xFF');

// Builds the file as the game lays it out: the letters line, then the cursor line, both ended by
// CR LF. The caller gives the blanks around the cursor number, because they are part of the exact
// bytes.
std::string SaveFile(const std::string& progress, const std::string& cursorLine) {
  return progress + "\r\n" + cursorLine + "\r\n";
}

// Goes by the text on the screen, not by the game's state, so it tells whether the player would
// see the prompt. The blanks around the word are part of the match.
bool PromptShown(const Display& d) { return testing::ReadText(d, 13, 54, 11) == "  Continue "; }

// A harness whose folder holds `contents` as the saved game.
struct Resumed : GameHarness {
  // The file must be in the folder before the run, because the game looks for it at the start.
  explicit Resumed(const std::string& contents) { fs.files[kSaveFileName] = contents; }
};

TEST(SaveProgressTest, WritesTheExactBytes) {
  struct Case {
    const char* name;
    std::string typed;  // keys after the title key, then Esc Y
    std::string file;
  };
  const Case cases[] = {
      {"ThreeLettersCursorOnSeven", "CAT", SaveFile("CAT" + std::string(122, '\xFF'), " 7 ")},
      {"EmptyBoard", "", SaveFile(kEmpty125, " 1 ")},
  };
  for (const Case& c : cases) {
    GameHarness h;
    h.Text(" ");
    for (const char letter : c.typed) {
      h.Text(std::string(1, letter));
      // Typing a letter leaves the cursor on its cell, so the arrow key has to move it on; without
      // it the letters would overwrite one another in cell 1.
      h.Keys({testing::kRightKey});
    }
    // The three letters have moved the cursor from 1 to 4; three more steps bring it to 7, the
    // number in the expected file.
    if (!c.typed.empty()) h.Keys({testing::kRightKey, testing::kRightKey, testing::kRightKey});
    h.Keys({testing::kEscKey}).Text("y");
    EXPECT_EQ(h.Run(), 0) << c.name;
    EXPECT_EQ(h.fs.files.at(kSaveFileName), c.file) << c.name;
  }
}

TEST(SaveProgressTest, CursorOn125HasThreeDigits) {
  // The arrows wrap at the edges: left from cell 1 goes to the end of the first row, and up from
  // there to the last cell of the board.
  GameHarness h;
  h.Text(" ").Keys({testing::kLeftKey, testing::kUpKey, testing::kEscKey}).Text("Y");  // 1 -> 8 -> 125
  ASSERT_EQ(h.Run(), 0);
  const std::string& file = h.fs.files.at(kSaveFileName);
  // 125 letters, CR LF, the five characters of the number with its blanks, and CR LF make 125 + 2
  // + 5 + 2 = 134. A one-digit cursor gives 132, so the file's length is not fixed.
  EXPECT_EQ(file.size(), 134U);
  EXPECT_EQ(file.substr(125), "\r\n 125 \r\n");

  // A file with letters and the cursor on cell 125 reads back with the cursor there, as a file
  // exactly as a save writes it.
  Resumed again("CAT" + file.substr(3));
  again.Text(" c");
  again.Run();
  EXPECT_EQ(again.game.board.cursorCell, 125);
  EXPECT_EQ(again.game.board.savedCell, 125);
  // Reads the file once more without the game, to check the reader's own result and its exact
  // flag.
  InputFile read;
  FileService service(again.fs);
  ASSERT_EQ(service.OpenForReading(kSaveFileName, read), 0);
  const ProgressLines lines = ReadProgressLines(read);
  EXPECT_TRUE(lines.exact);
  EXPECT_EQ(lines.board.cursorCell, 125);
}

TEST(ResumeTest, SaveQuitAndReloadWithContinue) {
  GameHarness first;
  first.Text(" Q").Keys({testing::kDownKey}).Text("U").Keys({testing::kRightKey, testing::kEscKey}).Text("Y");
  ASSERT_EQ(first.Run(), 0);
  const std::string saved = first.fs.files.at(kSaveFileName);

  // The first restart stops at the prompt, to show that the saved letters are on the board before
  // the player answers.
  Resumed asked(saved);
  asked.Text(" ");
  asked.Run();
  EXPECT_TRUE(PromptShown(asked.display));
  EXPECT_EQ(asked.game.board.Letter(1), 'Q');
  EXPECT_EQ(asked.game.board.Letter(10), 'U');
  EXPECT_EQ(testing::BoundsOfColour(asked.display, {0, 59, 325, 479}, kRed), (testing::Bounds{93, 111, 105, 112}))
      << "the mark stands on the saved cell while the prompt waits";

  Resumed second(saved);
  second.Text(" c");
  second.Run();
  // The board shows the saved letters in blue with the cursor on the saved cell.
  EXPECT_EQ(second.game.board.resumed, 1);
  // Down from cell 1 leads to 10 and right to 11, where the cursor stood when the game was saved.
  EXPECT_EQ(second.game.board.cursorCell, 11);
  EXPECT_FALSE(PromptShown(second.display));
  EXPECT_EQ(testing::ReadText(second.display, 8, 49, 26), "        ATTENTION         ");

  // The same board as the one that was saved, but for the clue panel, which is not saved.
  GameHarness typed;
  typed.Text(" Q").Keys({testing::kDownKey}).Text("U").Keys({testing::kRightKey});
  typed.Run();
  // Neither run has changed the clue panel, so the whole surface can be compared, which covers the
  // colours of the letters and the cursor as well.
  EXPECT_EQ(second.display.Surface(), typed.display.Surface());
}

TEST(ResumeTest, RenewClearsTheBoardButKeepsTheFile) {
  GameHarness first;
  first.Text(" WORD").Keys({testing::kEscKey}).Text("Y");
  ASSERT_EQ(first.Run(), 0);
  const std::string saved = first.fs.files.at(kSaveFileName);

  Resumed second(saved);
  second.Text(" r");
  second.Run();
  EXPECT_EQ(second.game.board.resumed, 0);
  EXPECT_EQ(second.game.board.cursorCell, 1);
  for (const char letter : second.game.board.letters) EXPECT_EQ(letter, kEmptyCell);
  GameHarness fresh;
  fresh.StartOnBoard();
  // Comparing with a game that had no file shows that Renew leaves no trace of the saved letters
  // on the screen.
  EXPECT_EQ(second.display.Surface(), fresh.display.Surface());

  // Quitting with N leaves the old file; the next start offers the old game again.
  second.Continue({testing::kEscKey, CharacterEvent('n')});
  EXPECT_EQ(second.fs.files.at(kSaveFileName), saved);
}

// Renew alone does not touch the file, but a save after it does: the A is overwritten by 125 empty
// cells and the cursor on 1. The third start then finds a readable file with nothing in it worth
// offering.
TEST(ResumeTest, SavingRightAfterRenewWritesAnEmptyBoardThatIsNotOffered) {
  GameHarness first;
  first.Text(" A").Keys({testing::kEscKey}).Text("Y");
  ASSERT_EQ(first.Run(), 0);
  Resumed second(first.fs.files.at(kSaveFileName));
  second.Text(" R").Keys({testing::kEscKey}).Text("Y");
  ASSERT_EQ(second.Run(), 0);
  EXPECT_EQ(second.fs.files.at(kSaveFileName), SaveFile(kEmpty125, " 1 "));

  Resumed third(second.fs.files.at(kSaveFileName));
  third.StartOnBoard();
  EXPECT_FALSE(PromptShown(third.display));
  EXPECT_EQ(third.game.board.resumed, 0);
}

TEST(ResumeTest, NoFileMeansNoPromptAndAnEmptyBoard) {
  GameHarness h;
  h.StartOnBoard();
  EXPECT_FALSE(PromptShown(h.display));
  // The failed open is still recorded, although the player sees no sign of it.
  EXPECT_EQ(h.game.lastError, file_error::kFileNotFound);
  EXPECT_EQ(h.game.board.cursorCell, 1);
  EXPECT_EQ(testing::ReadText(h.display, 8, 49, 26), "        ATTENTION         ");
}

TEST(PromptTest, OnlyTheAnswerLettersAnswer) {
  const std::string file = SaveFile("B" + std::string(124, '\xFF'), " 1 ");
  Resumed h(file);
  h.Text(" ");
  // Includes y and N, which answer the save question, to show that one prompt's letters do not
  // answer the other.
  h.Keys({testing::kEscKey, CharacterEvent(13), CharacterEvent('y'), CharacterEvent('N'), CharacterEvent('x'),
          ExtendedEvent(72), CharacterEvent(' ')});
  h.Run();
  EXPECT_TRUE(PromptShown(h.display));
  // All keys were taken, so the prompt still stands because they were ignored and not because they
  // were left unread.
  EXPECT_EQ(h.host.Left(), 0U);

  GameHarness q;
  // The first Esc brings up the save question; the second Esc and the Continue prompt's own
  // letters must leave it standing.
  q.Text(" A").Keys({testing::kEscKey, testing::kEscKey, CharacterEvent(13), CharacterEvent('c'), CharacterEvent('r'),
                     CharacterEvent(' ')});
  q.Run();
  EXPECT_EQ(testing::ReadText(q.display, 13, 54, 9), "  Save?  ");
  EXPECT_EQ(q.display.Mode(), DisplayMode::kGraphics) << "the prompt still waits";
  // As long as the question is open, nothing has been written.
  EXPECT_EQ(q.fs.files.count(kSaveFileName), 0U);
}

struct DamagedFile {
  const char* name;
  std::string contents;
  bool offered;          // the Continue/Renew prompt appears
  // A dot stands for an empty cell. Cells beyond the end of this string are held just to the rule
  // that a cell is a capital or empty.
  std::string letters;   // the first letters loaded
  int cursorOnContinue;  // where Continue puts the cursor
};
// GoogleTest shows the case by this, not as the bytes of the struct.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedFileTest, NeverCrashesAndCountsForNoMoreThanItHolds) {
  const DamagedFile& c = GetParam();
  Resumed h(c.contents);
  // Without an offer the game goes from the title straight to the board, so a c sent there would
  // be typed as a letter and spoil the checks.
  h.Text(c.offered ? " c" : " ");
  h.Run();
  EXPECT_EQ(h.game.board.resumed, c.offered ? 1 : 0);
  EXPECT_FALSE(PromptShown(h.display));
  for (std::size_t i = 0; i < c.letters.size(); ++i) {
    // The string counts from 0 but the board's cells from 1.
    EXPECT_EQ(h.game.board.Letter(static_cast<int>(i) + 1), c.letters[i] == '.' ? kEmptyCell : c.letters[i]) << i;
  }
  for (const char letter : h.game.board.letters) {
    EXPECT_TRUE(letter == kEmptyCell || (letter >= 'A' && letter <= 'Z'));
  }
  // A file that is not offered leaves the cursor on cell 1, whatever its cursor line says:
  // AllEmpty holds 9 and still gives 1.
  EXPECT_EQ(h.game.board.cursorCell, c.offered ? c.cursorOnContinue : 1);
  EXPECT_EQ(h.fs.files.at(kSaveFileName), c.contents) << "reading never changes the file";
}

const std::string kCat = "CAT" + std::string(122, '\xFF');

// One letter is enough for an offer: 1X? loads as an empty cell, X and an empty cell, while 1 ?
// holds no letter and is not offered. An empty first line with a cursor line after it is offered,
// though a file of no bytes is not. Letters past cell 125 are dropped and the cursor line is still
// found, so the over-long line gives cursor 2. A cursor that is missing, not a number or outside 1
// to 125 becomes 1 without costing the letters.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedFile{"AsSaved", SaveFile(kCat, " 7 "), true, "CAT.", 7}, DamagedFile{"Empty", "", false, "", 1},
        DamagedFile{"LineFeedsOnly", kCat + "\n 9 \n", true, "CAT.", 9},
        DamagedFile{"ShortLine", SaveFile("HI", " 3 "), true, "HI..", 3},
        DamagedFile{"EmptyProgressLine", SaveFile("", " 5 "), true, "....", 5},
        DamagedFile{"OverLongLine", SaveFile(kCat + "ZZZZZZ", " 2 "), true, "CAT.", 2},
        DamagedFile{"LowerCase", SaveFile("dog" + std::string(122, '\xFF'), " 4 "), true, "DOG.", 4},
        DamagedFile{"BytesOutsideTheLetters", SaveFile("1 ?" + std::string(122, '\xFF'), " 4 "), false, "...", 1},
        DamagedFile{"OtherBytesBesideALetter", SaveFile("1X?" + std::string(122, '\xFF'), " 4 "), true, ".X.", 4},
        DamagedFile{"CursorZero", SaveFile(kCat, " 0 "), true, "CAT", 1},
        DamagedFile{"Cursor126", SaveFile(kCat, " 126 "), true, "CAT", 1},
        DamagedFile{"CursorNegative", SaveFile(kCat, "-5 "), true, "CAT", 1},
        DamagedFile{"CursorHuge", SaveFile(kCat, " 99999 "), true, "CAT", 1},
        DamagedFile{"CursorNotANumber", SaveFile(kCat, " seven "), true, "CAT", 1},
        DamagedFile{"CursorMissing", kCat + "\r\n", true, "CAT", 1},
        DamagedFile{"AllEmpty", SaveFile(kEmpty125, " 9 "), false, "...", 1},
        DamagedFile{"TenMegabytes", std::string(10 * 1024 * 1024, 'M'), true, "MMMM", 1}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST(UnreadableFileTest, CountsAsAbsent) {
  // Failing at the read differs from failing at the open: the file is already open by then, and
  // still none of its letters may reach the board.
  for (const Step step : {Step::kOpenForReading, Step::kRead}) {
    Resumed h(SaveFile(kCat, " 7 "));
    h.fs.failAt = step;
    h.fs.failure = file_error::kPermissionDenied;
    h.StartOnBoard();
    EXPECT_FALSE(PromptShown(h.display));
    EXPECT_EQ(h.game.board.Letter(1), kEmptyCell);
    EXPECT_EQ(h.game.lastError, file_error::kPermissionDenied);
    EXPECT_EQ(h.fs.files.at(kSaveFileName), SaveFile(kCat, " 7 "));
  }
}

class FailedSaveOfProgressTest : public ::testing::TestWithParam<Step> {};

// A save writes a temporary file and renames it over the old one at the end. Whichever step fails,
// the old bytes must therefore survive under the real name, with no temporary file left beside
// them.
TEST_P(FailedSaveOfProgressTest, KeepsTheOldFileAndSaysSo) {
  const std::string old = SaveFile(kCat, " 7 ");
  Resumed h(old);
  std::ostringstream errors;
  h.around.settings.errorLog = &errors;
  h.Text(" r").Text("NEW").Keys({testing::kEscKey}).Text("y");
  // The kind of failure is left at the fake's default, which the checks below expect to be a full
  // disk.
  h.fs.failAt = GetParam();
  EXPECT_EQ(h.Run(), 0) << "a failed save does not end the run early";
  EXPECT_EQ(h.display.Mode(), DisplayMode::kText);
  EXPECT_EQ(h.fs.files.size(), 1U);
  EXPECT_EQ(h.fs.files.at(kSaveFileName), old);
  EXPECT_EQ(h.game.lastError, file_error::kDiskFull);
  const std::string said = errors.str();
  EXPECT_NE(said.find("ruzud7.sav"), std::string::npos) << said;
  EXPECT_NE(said.find("disk is full"), std::string::npos) << said;
  // One line break means the failure is told once, not once for each step that could not go on.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// Naming the cases by step puts the step that broke into the test's name instead of a bare index.
INSTANTIATE_TEST_SUITE_P(EachStep, FailedSaveOfProgressTest,
                         ::testing::Values(Step::kCreateTemporary, Step::kWrite, Step::kFlush, Step::kClose,
                                           Step::kRename),
                         [](const ::testing::TestParamInfo<Step>& info) { return testing::StepName(info.param); });

// Answers the game's questions from a script and remembers what it was asked.
struct FakeQuestions : ProgressQuestions {
  std::vector<SaveFailureAnswer> saveAnswers;  // one per failed save; then Quit without saving
  bool replace = false;
  std::vector<std::string> asked;

  SaveFailureAnswer SaveFailed(const std::string& path, int failure) override {
    asked.push_back("save failed: " + path + " " + std::to_string(failure));
    // With the script used up the answer is to quit, so a save that keeps failing cannot make the
    // game ask for ever.
    if (saveAnswers.empty()) return SaveFailureAnswer::kQuitWithoutSaving;
    const SaveFailureAnswer answer = saveAnswers.front();
    saveAnswers.erase(saveAnswers.begin());
    return answer;
  }
  void ProgressUnreadable(const std::string& path, int failure) override {
    asked.push_back("unreadable: " + path + " " + std::to_string(failure));
  }
  bool ReplaceUnreadable(const std::string& path) override {
    asked.push_back("replace: " + path);
    return replace;
  }
};

TEST(FailedSaveAnswerTest, TryAgainSavesOnceTheCauseIsGoneAndQuitKeepsTheOldFile) {
  const std::string old = SaveFile(kCat, " 7 ");
  struct Case {
    const char* name;
    int failures;  // how many times the rename fails
    std::vector<SaveFailureAnswer> answers;
    bool saved;
    std::size_t questions;
  };
  using A = SaveFailureAnswer;
  // Each failed rename uses up one failure and asks one question. In TryAgainTwice the first two
  // attempts fail and ask, and the third saves. In TryAgainThenQuit the quit comes after two
  // questions with one failure still left, so the old file stays.
  const Case cases[] = {
      {"TryAgainOnce", 1, {A::kTryAgain}, true, 1},
      {"TryAgainTwice", 2, {A::kTryAgain, A::kTryAgain}, true, 2},
      {"QuitWithoutSaving", 1, {A::kQuitWithoutSaving}, false, 1},
      {"TryAgainThenQuit", 3, {A::kTryAgain, A::kQuitWithoutSaving}, false, 2},
  };
  for (const Case& c : cases) {
    Resumed h(old);
    FakeQuestions questions;
    questions.saveAnswers = c.answers;
    h.around.questions = &questions;
    std::ostringstream errors;
    h.around.settings.errorLog = &errors;
    h.fs.failAt = Step::kRename;
    h.fs.failuresLeft = c.failures;
    // Renew empties the board before D goes into cell 1, so the file's first byte tells the games
    // apart: D for the new one, C for the old.
    h.Text(" r").Text("D").Keys({testing::kEscKey}).Text("y");
    EXPECT_EQ(h.Run(), 0) << c.name;
    EXPECT_EQ(h.display.Mode(), DisplayMode::kText) << c.name;
    ASSERT_EQ(questions.asked.size(), c.questions) << c.name;
    EXPECT_EQ(questions.asked[0], "save failed: ruzud7.sav 61") << c.name;
    EXPECT_EQ(h.fs.files.at(kSaveFileName).substr(0, 1), c.saved ? "D" : "C") << c.name;
    EXPECT_EQ(h.fs.files.size(), 1U) << c.name << ": no temporary file is left";
    // Every failed attempt is told on the error log as well.
    const std::string said = errors.str();
    EXPECT_EQ(static_cast<std::size_t>(std::count(said.begin(), said.end(), '\n')), c.questions) << said;
  }
}

TEST(FailedSaveAnswerTest, ASaveThatWorksAsksNothing) {
  GameHarness h;
  FakeQuestions questions;
  h.around.questions = &questions;
  h.Text(" A").Keys({testing::kEscKey}).Text("y");
  EXPECT_EQ(h.Run(), 0);
  EXPECT_TRUE(questions.asked.empty());
  EXPECT_EQ(h.fs.files.at(kSaveFileName).substr(0, 1), "A");
}

TEST(ProgressPathTest, TheHostsPlaceIsReadAndWritten) {
  GameHarness h;
  // Both places hold a saved game with different letters, so the results show which one was read
  // and which one was written.
  h.around.settings.progressPath = "/data/crossword/ruzud7.sav";
  h.fs.files["/data/crossword/ruzud7.sav"] = SaveFile(kCat, " 2 ");
  h.fs.files[kSaveFileName] = SaveFile("DOG" + std::string(122, '\xFF'), " 2 ");
  // Continue puts the cursor on the saved cell 2, so X replaces the A and CAT becomes CXT.
  h.Text(" c").Text("X").Keys({testing::kEscKey}).Text("y");
  EXPECT_EQ(h.Run(), 0);
  EXPECT_EQ(h.game.board.Letter(1), 'C') << "the saved game came from the host's place";
  EXPECT_EQ(h.fs.files.at("/data/crossword/ruzud7.sav").substr(0, 3), "CXT");
  EXPECT_EQ(h.fs.files.at(kSaveFileName).substr(0, 3), "DOG") << "the current folder's file is not touched";
}

// A saved game that is there but cannot be read is told at the start and not replaced at quit
// unless the player says so; an absent one is no news.
TEST(UnreadableFileTest, IsToldAndReplacedOnlyWhenThePlayerSaysSo) {
  struct Case {
    const char* name;
    int failure;  // of the open
    bool haveQuestions;
    bool replace;
    std::vector<std::string> asked;
    bool replaced;
  };
  // Permission denied, a device error and a path in the way are told and then asked about; file
  // not found is neither, and the save goes ahead. With nobody to ask, the file is kept.
  const Case cases[] = {
      {"KeptWhenThePlayerSaysKeep",
       file_error::kPermissionDenied,
       true,
       false,
       {"unreadable: ruzud7.sav 70", "replace: ruzud7.sav"},
       false},
      {"ReplacedWhenThePlayerSaysReplace",
       file_error::kDeviceIo,
       true,
       true,
       {"unreadable: ruzud7.sav 57", "replace: ruzud7.sav"},
       true},
      {"KeptWithNobodyToAsk", file_error::kPermissionDenied, false, false, {}, false},
      {"AFolderInTheWayIsTold",
       file_error::kPathFileAccess,
       true,
       false,
       {"unreadable: ruzud7.sav 75", "replace: ruzud7.sav"},
       false},
      {"AbsentIsNoNews", file_error::kFileNotFound, true, false, {}, true},
  };
  for (const Case& c : cases) {
    Resumed h(SaveFile(kCat, " 7 "));
    FakeQuestions questions;
    questions.replace = c.replace;
    if (c.haveQuestions) h.around.questions = &questions;
    std::ostringstream errors;
    h.around.settings.errorLog = &errors;
    // The fault hits the open for reading and not the steps of the save, so an old file that
    // survives was kept on purpose and not by a failed write.
    h.fs.failAt = Step::kOpenForReading;
    h.fs.failure = c.failure;
    // No c is sent: a file that cannot be read is not offered, so Z goes straight into cell 1 of
    // an empty board.
    h.Text(" ").Text("Z").Keys({testing::kEscKey}).Text("y");
    EXPECT_EQ(h.Run(), 0) << c.name;
    EXPECT_EQ(questions.asked, c.asked) << c.name;
    EXPECT_EQ(h.fs.files.at(kSaveFileName).substr(0, 1), c.replaced ? "Z" : "C") << c.name;
    // The log carries the message even when there is nobody to ask.
    if (c.failure != file_error::kFileNotFound) {
      EXPECT_NE(errors.str().find("cannot read ruzud7.sav"), std::string::npos) << c.name << ": " << errors.str();
    }
  }
}

// A save refused by a file system mounted read-only says so, not "permission denied"; the kind
// says nothing to any other failure.
TEST(FailedSaveTest, AReadOnlyFileSystemIsToldAsSuch) {
  struct Case {
    int failure;
    FileKind kind;
    std::string system;  // the system's words for it, where the host has them
    std::string words;
  };
  // The kind changes the words for permission denied but not for a full disk. The system's own
  // words follow in brackets, and are left out together with the brackets when the host has none.
  const Case cases[] = {
      {file_error::kPermissionDenied, FileKind::kOnReadOnlyFileSystem, "Read-only file system, error 30",
       "a read-only file system (Read-only file system, error 30)"},
      {file_error::kPermissionDenied, FileKind::kUnknown, "", "permission denied"},
      {file_error::kDiskFull, FileKind::kOnReadOnlyFileSystem, "No space left on device, error 28",
       "the disk is full (No space left on device, error 28)"},
  };
  for (const Case& c : cases) {
    Resumed h(SaveFile(kCat, " 7 "));
    std::ostringstream errors;
    h.around.settings.errorLog = &errors;
    h.fs.failAt = Step::kCreateTemporary;
    h.fs.failure = c.failure;
    h.fs.systemReason = c.system;
    h.fs.kindAt = c.kind;
    h.Text(" c").Keys({testing::kEscKey}).Text("y");
    EXPECT_EQ(h.Run(), 0);
    // The line break in the searched text shows that nothing follows the words.
    EXPECT_NE(errors.str().find("could not save ruzud7.sav: " + c.words + "\n"), std::string::npos) << errors.str();
  }
}

// Something in the place of the file is named for what it is, at the start and at a save.
TEST(UnreadableFileTest, NamesWhatIsInTheWay) {
  struct Case {
    FileKind kind;
    std::string words;
  };
  const Case cases[] = {
      {FileKind::kFolder, "a folder is in the way"},
      {FileKind::kNamedPipe, "a named pipe (FIFO) is in the way"},
      {FileKind::kDevice, "a device is in the way"},
      {FileKind::kLinkToNothing, "it is a symbolic link to a file that does not exist"},
      {FileKind::kLinkLoop, "it is a symbolic link that leads round in a loop"},
      {FileKind::kUnknown, "something other than a plain file is in the way"},
  };
  for (const Case& c : cases) {
    // The same words are expected from both ends of a game: the open at the start and the rename
    // that ends a save.
    for (const Step step : {Step::kOpenForReading, Step::kRename}) {
      Resumed h(SaveFile(kCat, " 7 "));
      std::ostringstream errors;
      h.around.settings.errorLog = &errors;
      h.fs.failAt = step;
      h.fs.failure = file_error::kPathFileAccess;
      h.fs.kindAt = c.kind;
      // When the open fails there is no prompt to answer; when the rename is to fail the load has
      // worked, and c is needed to get past the prompt.
      h.Text(" ").Text(step == Step::kRename ? "c" : "").Keys({testing::kEscKey}).Text("y");
      EXPECT_EQ(h.Run(), 0);
      // No number of the game's own: it would mean nothing to the player.
      EXPECT_NE(errors.str().find(": " + c.words + "\n"), std::string::npos) << errors.str();
      // 75 is the number the questions are given for this failure.
      EXPECT_EQ(errors.str().find("75"), std::string::npos) << errors.str();
    }
  }
}

// The host's watch over the file: told of the load and of each save, asked before each save.
struct WatchLog : ProgressWatch {
  ChangedFileAnswer answer = ChangedFileAnswer::kReplace;
  // Must be set before the run, because Seen looks into this folder.
  FakeFileSystem* fs = nullptr;
  std::vector<std::string> calls;
  void Seen(const std::string& path) override {
    // Looks the file up at the moment of the call, so the log shows whether the game reports
    // before or after the new bytes are in place.
    const auto file = fs->files.find(path);
    calls.push_back("seen " + path + (file == fs->files.end() ? " (none)" : " " + file->second.substr(0, 3)));
  }
  ChangedFileAnswer BeforeReplacing(const std::string& path) override {
    calls.push_back("before " + path);
    return answer;
  }
};

TEST(ProgressWatchTest, IsToldOfTheLoadAndEachSaveAndCanKeepTheFile) {
  struct Case {
    ChangedFileAnswer answer;
    bool saved;
  };
  // Kept apart from the other two, kLeave is the one answer that stops the save; for the game,
  // kKeepBoth goes on just as kReplace does.
  const Case cases[] = {
      {ChangedFileAnswer::kReplace, true}, {ChangedFileAnswer::kKeepBoth, true}, {ChangedFileAnswer::kLeave, false}};
  for (const Case& c : cases) {
    Resumed h(SaveFile(kCat, " 1 "));
    WatchLog watch;
    watch.fs = &h.fs;
    watch.answer = c.answer;
    h.around.watch = &watch;
    std::ostringstream errors;
    h.around.settings.errorLog = &errors;
    h.Text(" cX").Keys({testing::kEscKey}).Text("y");
    EXPECT_EQ(h.Run(), 0);
    // The order matters: seen at the load with the old letters, asked before the save, and seen
    // again with XAT once the new file is there. When the file is left alone there is no second
    // report.
    std::vector<std::string> expected{"seen ruzud7.sav CAT", "before ruzud7.sav"};
    if (c.saved) expected.emplace_back("seen ruzud7.sav XAT");
    EXPECT_EQ(watch.calls, expected);
    EXPECT_EQ(h.fs.files.at(kSaveFileName).substr(0, 3), c.saved ? "XAT" : "CAT");
    // Compares two truth values: the message must be in the log exactly when the save was held
    // back.
    EXPECT_EQ(errors.str().find("was changed by another program and is kept as it is") != std::string::npos, !c.saved)
        << errors.str();
  }
}

}  // namespace
}  // namespace crossword

#include "lifecycle/unsaved_letters.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lifecycle/progress_file.h"
#include "lifecycle/progress_questions.h"
#include "lifecycle/quit.h"
#include "support/game_harness.h"
#include "support/screen_text.h"

namespace crossword {
namespace {

using testing::GameHarness;
using Step = testing::FakeFileSystem::Step;

const std::string kCopyName = std::string(kSaveFileName) + ".unsaved";
const KeyEvent kTerminate{KeyEvent::Kind::kTerminate, 0};
// Longer than any test moves the clock, so the timer never makes a copy due. A copy written under
// this delay comes from something else, such as a termination.
constexpr std::chrono::hours kNever{1};

// Builds the text of a progress file or a copy, as both have the same format. SaveFile("CAT", " 7
// ") gives CAT, then 125 - 3 = 122 bytes of 0xFF for the empty cells, and then the cursor line.
// The letters must not number more than 125, or the unsigned subtraction would wrap round.
std::string SaveFile(const std::string& letters, const std::string& cursorLine) {
  return letters + std::string(125 - letters.size(), '\xFF') + "\r\n" + cursorLine + "\r\n";
}

bool ContinuePromptShown(const Display& d) { return testing::ReadText(d, 13, 54, 11) == "  Continue "; }

struct Answers : ProgressQuestions {
  UnsavedLettersAnswer answer = UnsavedLettersAnswer::kDiscard;
  std::vector<std::string> asked;

  SaveFailureAnswer SaveFailed(const std::string& path, int /*failure*/) override {
    asked.push_back("save failed: " + path);
    return SaveFailureAnswer::kQuitWithoutSaving;
  }
  void ProgressUnreadable(const std::string& path, int /*failure*/) override { asked.push_back("unreadable: " + path); }
  bool ReplaceUnreadable(const std::string& /*path*/) override { return false; }
  UnsavedLettersAnswer UnsavedLettersFound(const std::string& path) override {
    asked.push_back("found: " + path);
    return answer;
  }
  UnsavedLettersAnswer DamagedUnsavedLettersFound(const std::string& path, const std::string& aside) override {
    asked.push_back("damaged, found: " + path + " as " + aside);
    return answer;
  }
  void UnsavedLettersDamaged(const std::string& path, const std::string& aside) override {
    asked.push_back("damaged: " + path + " as " + aside);
  }
  void UnsavedLettersDamagedKept(const std::string& path, int failure) override {
    asked.push_back("damaged, kept: " + path + " " + std::string(FailureReason(failure)));
  }
  void UnsavedLettersNotKept(const std::string& path, int failure) override {
    asked.push_back("not kept: " + path + " " + std::string(FailureReason(failure)));
  }
};

// A game whose host keeps unsaved letters, with the copy brought up to date at the first look
// for a key after each change unless told otherwise.
struct Keeping : GameHarness {
  // The settings are given pointers to this object's own answers and errors, so a Keeping must not
  // be copied or moved: the pointers would still lead to the old object. Both members are already
  // constructed when this body runs.
  explicit Keeping(std::chrono::milliseconds delay = std::chrono::milliseconds{0}) {
    around.settings.keepsUnsavedLetters = true;
    around.settings.recoveryDelay = delay;
    around.questions = &answers;
    around.settings.errorLog = &errors;
  }
  bool HasCopy() const { return fs.files.count(kCopyName) != 0; }
  Answers answers;
  std::ostringstream errors;
};

TEST(RecoveryCopyTest, HoldsTheBoardAndCursorAsASaveWouldWriteThem) {
  Keeping kept;
  kept.Text(" CA").Keys({testing::kDownKey});
  kept.Run();
  ASSERT_TRUE(kept.HasCopy());
  EXPECT_EQ(kept.fs.files.count(kSaveFileName), 0U) << "the progress file is written only on Y";

  GameHarness saved;
  // The same keys as above, but ended with Esc and Y, so that a real save can serve as the
  // expected text for the copy, cursor line included.
  saved.Text(" CA").Keys({testing::kDownKey, testing::kEscKey}).Text("Y");
  ASSERT_EQ(saved.Run(), 0);
  EXPECT_EQ(kept.fs.files.at(kCopyName), saved.fs.files.at(kSaveFileName));
}

TEST(RecoveryCopyTest, NothingIsUnsavedWhileTheStoredGameIsOffered) {
  // A host that keeps the copy when it is hidden may do so at the Continue/Renew prompt.
  Keeping kept;
  kept.fs.files[kSaveFileName] = SaveFile("CAT", " 2 ");
  kept.Text(" ");
  kept.Run();
  ASSERT_TRUE(ContinuePromptShown(kept.display));
  EXPECT_FALSE(kept.unsaved.HasUnsavedLetters(kept.game));
  // Called directly, as a host being hidden would do. The stored game is only being offered and
  // nothing has been typed, so this must write nothing.
  kept.unsaved.KeepUnsavedLetters(kept.game);
  EXPECT_FALSE(kept.HasCopy());
}

TEST(RecoveryCopyTest, AHostThatCannotAskKeepsNoCopy) {
  for (const bool terminated : {false, true}) {
    GameHarness h;
    // With no delay a copy would be due at once, so its absence is due to the host not keeping one
    // and not to the timer.
    h.around.settings.recoveryDelay = std::chrono::milliseconds{0};
    h.fs.files[kCopyName] = SaveFile("OLD", " 1 ");
    h.Text(" CAT");
    if (terminated) h.Keys({kTerminate});
    h.Run();
    // The copy already there must be neither offered, overwritten nor removed, also when the run
    // is terminated with letters on the board.
    EXPECT_EQ(h.fs.files.at(kCopyName), SaveFile("OLD", " 1 ")) << "terminated " << terminated;
    EXPECT_EQ(h.fs.files.count(kSaveFileName), 0U);
    // No timer may be set for a copy that will not be written.
    for (const auto timeout : h.host.timeouts) EXPECT_EQ(timeout, kWaitForever);
  }
}

TEST(RecoveryCopyTest, WaitsUntilTheCopyIsDueAndNotAtAllWhenNothingIsUnsaved) {
  Keeping kept(std::chrono::milliseconds{2000});
  kept.Text(" ");
  kept.Run();
  ASSERT_FALSE(kept.host.timeouts.empty());
  EXPECT_EQ(kept.host.timeouts.back(), kWaitForever) << "an untouched board sleeps without a timer";

  // The host's clock stands still until the test moves it on.
  kept.ContinueText("Q");
  EXPECT_EQ(kept.host.timeouts.back(), std::chrono::milliseconds{2000});
  kept.host.now += std::chrono::milliseconds{1500};
  // An empty Continue makes the game look for a key again without any change to the board. The
  // wait must now be 2000 - 1500 = 500 ms; counting afresh from each look would put the write off
  // again and again.
  kept.Continue({});
  EXPECT_EQ(kept.host.timeouts.back(), std::chrono::milliseconds{500}) << "the wait counts from the change";
  EXPECT_FALSE(kept.HasCopy()) << "written only once the delay has passed";
  kept.host.now += std::chrono::milliseconds{500};
  kept.Continue({});
  EXPECT_TRUE(kept.HasCopy()) << "written at the first look once the delay has passed";
  EXPECT_EQ(kept.host.timeouts.back(), kWaitForever) << "nothing more to keep";

  // The cursor stays in the cell after a letter, so the space clears the Q and the board is as it
  // was at the start.
  kept.ContinueText(" ");
  EXPECT_EQ(kept.host.timeouts.back(), kWaitForever) << "the letter erased again leaves nothing unsaved";
}

// How a run that has unsaved letters ends, and what is left of them.
TEST(RecoveryCopyTest, EachEndingLeavesTheCopyItShould) {
  struct Case {
    const char* name;
    std::chrono::milliseconds delay;
    std::vector<KeyEvent> ending;  // after a C typed into the first cell
    bool copy;                     // a copy with the C is left
    bool saved;                    // ruzud7.sav holds the C
  };
  const KeyEvent y = CharacterEvent('y'), n = CharacterEvent('n'), esc = testing::kEscKey;
  // With kNever the timer cannot write, so a copy that is left must come from the ending itself.
  // NoRemovesIt has no delay instead, so that a copy is written before N has to take it away.
  const Case cases[] = {
      {"YesSavesAndRemovesIt", kNever, {esc, y}, false, true},
      {"NoRemovesIt", std::chrono::milliseconds{0}, {esc, n}, false, false},
      {"TerminationWritesItAtOnce", kNever, {kTerminate}, true, false},
      {"TerminationAtTheSavePrompt", kNever, {esc, kTerminate}, true, false},
      {"TerminationAtTheSolution", kNever, {CharacterEvent('\\'), kTerminate}, true, false},
  };
  for (const Case& c : cases) {
    Keeping kept(c.delay);
    kept.Text(" C");
    for (const KeyEvent key : c.ending) kept.Keys({key});
    EXPECT_EQ(kept.Run(), 0) << c.name;
    ASSERT_EQ(kept.HasCopy(), c.copy) << c.name;
    if (c.copy) {
      // The C is in cell 1 and typing it did not move the cursor, hence the 1 in the cursor line.
      EXPECT_EQ(kept.fs.files.at(kCopyName), SaveFile("C", " 1 ")) << c.name;
    }
    EXPECT_EQ(kept.fs.files.count(kSaveFileName) != 0, c.saved) << c.name;
  }
}

TEST(RecoveryCopyTest, StaysWhenTheSaveFailsAndThePlayerGivesUp) {
  Keeping kept;
  kept.Text(" C").Keys({testing::kEscKey});
  kept.Run();
  ASSERT_TRUE(kept.HasCopy());
  // Set only after the copy has been written, so that it is the save and not the copy that fails.
  kept.fs.failAt = Step::kRename;
  // Run stopped at the Save prompt for want of a key; QuitGame puts the question again and finds
  // this Y.
  kept.Text("Y");
  // Giving up after a failed save still counts as a finished quit, so the result is 0.
  EXPECT_EQ(QuitGame(kept.game, kept.progress), 0);
  EXPECT_EQ(kept.answers.asked, std::vector<std::string>{"save failed: ruzud7.sav"});
  EXPECT_EQ(kept.fs.files.count(kSaveFileName), 0U);
  // The save failed, so the copy is now the only place that holds the letters; removing it here
  // would lose them.
  ASSERT_TRUE(kept.HasCopy());
  EXPECT_EQ(kept.fs.files.at(kCopyName), SaveFile("C", " 1 "));
}

TEST(RecoveryCopyTest, LettersErasedBackToTheSavedOnesRemoveIt) {
  Keeping kept;
  kept.fs.files[kSaveFileName] = SaveFile("DOG", " 1 ");
  kept.Text(" c").Text("X");
  kept.Run();
  ASSERT_TRUE(kept.HasCopy());
  // Overwrites the X in cell 1, so the board reads DOG again and equals the stored game. The copy
  // must go, or the next start would offer letters that are already saved.
  kept.ContinueText("D");
  EXPECT_FALSE(kept.HasCopy());
  EXPECT_FALSE(kept.unsaved.HasUnsavedLetters(kept.game));
}

TEST(RecoveryCopyTest, AFailedWriteIsToldOnce) {
  Keeping kept;
  kept.fs.failAt = Step::kCreateTemporary;
  kept.fs.systemReason = "No space left on device, error 28";
  kept.Text(" CAT");
  kept.Run();
  EXPECT_FALSE(kept.HasCopy());
  const std::string told = kept.errors.str();
  EXPECT_NE(told.find("could not keep the unsaved letters in ruzud7.sav.unsaved: the disk is full (No space left on "
                      "device, error 28)"),
            std::string::npos)
      << told;
  EXPECT_EQ(told.find("could not keep", told.find("could not keep") + 1), std::string::npos) << told;
  // The player is told once too, with the reason in words.
  EXPECT_EQ(kept.answers.asked, std::vector<std::string>{"not kept: ruzud7.sav.unsaved the disk is full"});
}

// On the host's timer too: a copy due again 2 s after the next change fails again unheard.
TEST(RecoveryCopyTest, AFailedWriteIsNotToldAgainWhenTheTimerComesRound) {
  constexpr std::chrono::milliseconds kDelay{2000};
  Keeping kept(kDelay);
  kept.fs.failAt = Step::kCreateTemporary;
  kept.fs.failuresLeft = 10;  // counts the tries down
  kept.Text(" Q");
  kept.Run();
  kept.host.now += kDelay;
  kept.Continue({});
  ASSERT_EQ(kept.answers.asked, std::vector<std::string>{"not kept: ruzud7.sav.unsaved the disk is full"});
  kept.ContinueText("W");
  kept.host.now += kDelay;
  kept.Continue({});
  EXPECT_LE(kept.fs.failuresLeft, 8) << "the copy was tried again after the next change";
  EXPECT_EQ(kept.answers.asked.size(), 1U);
  EXPECT_FALSE(kept.HasCopy());
}

// Another program removes or replaces the copy while the game runs: the game writes it again
// on the timer and at a termination, never trusting its last write.
TEST(RecoveryCopyTest, ACopyGoneOrChangedIsWrittenAgain) {
  struct Case {
    const char* name;
    bool removed;  // else replaced by another board
    bool terminated;
  };
  const Case cases[] = {
      {"RemovedThenTimer", true, false},
      {"ReplacedThenTimer", false, false},
      {"RemovedThenTerminated", true, true},
      {"ReplacedThenTerminated", false, true},
  };
  for (const Case& c : cases) {
    Keeping kept;
    kept.Text(" CAT");
    kept.Run();
    ASSERT_TRUE(kept.HasCopy()) << c.name;
    // The board does not change after this, so the copy written later must equal this text
    // exactly.
    const std::string written = kept.fs.files.at(kCopyName);
    if (c.removed) {
      kept.fs.files.erase(kCopyName);
    } else {
      kept.fs.files[kCopyName] = SaveFile("DOG", " 1 ");
    }
    if (c.terminated) {
      // The run ends as RunGame ends it after a termination in play.
      kept.Continue({kTerminate});
      ASSERT_TRUE(EndRequested(kept.game)) << c.name;
      EndGame(kept.game, kept.progress);
    } else {
      // The timer's look for a key with nothing changed.
      kept.unsaved.UnsavedLettersWait(kept.game);
      kept.unsaved.KeepUnsavedLetters(kept.game);
    }
    ASSERT_TRUE(kept.HasCopy()) << c.name;
    EXPECT_EQ(kept.fs.files.at(kCopyName), written) << c.name;
  }
}

TEST(RestoreTest, ADamagedCopyThatCannotBeMovedIsNotSaidToBe) {
  Keeping kept(kNever);
  kept.fs.files[kSaveFileName] = SaveFile("DOG", " 1 ");
  kept.fs.files[kCopyName] = "damaged";
  kept.fs.failAt = Step::kMoveAside;
  kept.fs.failure = file_error::kPermissionDenied;
  kept.Text(" ");
  kept.Run();
  EXPECT_EQ(kept.answers.asked, std::vector<std::string>{"damaged, kept: ruzud7.sav.unsaved permission denied"});
  const std::string told = kept.errors.str();
  EXPECT_EQ(told.find("kept as"), std::string::npos) << told;
  EXPECT_NE(told.find("are damaged and could not be moved aside: permission denied"), std::string::npos) << told;
  EXPECT_TRUE(kept.HasCopy());
  EXPECT_TRUE(ContinuePromptShown(kept.display));
}

TEST(RestoreTest, RestoreGivesTheCopysBoardAndDiscardTheSavedGame) {
  for (const auto answer : {UnsavedLettersAnswer::kRestore, UnsavedLettersAnswer::kDiscard}) {
    const bool restore = answer == UnsavedLettersAnswer::kRestore;
    // The timer stays out of it, so a copy found after the run is the one put there below and not
    // a new one.
    Keeping kept(kNever);
    kept.answers.answer = answer;
    kept.fs.files[kSaveFileName] = SaveFile("DOG", " 1 ");
    kept.fs.files[kCopyName] = SaveFile("CAT", " 7 ");
    kept.Text(" ");
    kept.Run();
    EXPECT_EQ(kept.answers.asked, std::vector<std::string>{"found: ruzud7.sav.unsaved"});
    // Discard removes the copy; a restored one stays until the letters are saved.
    EXPECT_EQ(kept.HasCopy(), restore) << "restore " << restore;
    // Restoring takes the place of the Continue prompt and goes straight to the board; after a
    // discard the stored DOG is offered as usual.
    EXPECT_EQ(ContinuePromptShown(kept.display), !restore) << "restore " << restore;
    EXPECT_EQ(kept.game.board.Letter(1), restore ? 'C' : 'D');
    // After a discard the run is waiting at the Continue prompt, so there is no board in play to
    // save.
    if (!restore) continue;
    EXPECT_EQ(kept.game.board.cursorCell, 7);
    EXPECT_TRUE(kept.unsaved.HasUnsavedLetters(kept.game)) << "restored letters are not saved yet";
    kept.Keys({testing::kEscKey}).Text("y");
    try {
      // Goes on from the board where Run stopped: Esc ends the main loop and y answers QuitGame's
      // Save prompt.
      RunMainLoop(kept.game, kept.unsaved, kept.around.observer);
      EXPECT_EQ(QuitGame(kept.game, kept.progress), 0);
    } catch (const testing::OutOfKeys&) {
      FAIL() << "the save prompt wanted more keys";
    }
    // The save replaces DOG and its cursor with the restored board, including the cursor at 7.
    EXPECT_EQ(kept.fs.files.at(kSaveFileName), SaveFile("CAT", " 7 "));
    EXPECT_FALSE(kept.HasCopy()) << "saved, the copy goes";
  }
}

// A run that ends before the board has taken the restored letters, or while the player is
// asked, leaves the copy as it was.
TEST(RestoreTest, AnEndBeforeTheBoardHasTheLettersLeavesTheCopy) {
  struct Case {
    const char* name;
    UnsavedLettersAnswer answer;
    std::vector<KeyEvent> keys;
  };
  // In both cases the board is still without the letters when the run ends. An ending that judged
  // by the board alone would find nothing unsaved and delete the only copy.
  const Case cases[] = {
      {"RestoredThenTerminatedAtTheTitle", UnsavedLettersAnswer::kRestore, {kTerminate}},
      {"NoAnswerThenTerminated", UnsavedLettersAnswer::kLeave, {kTerminate}},
  };
  for (const Case& c : cases) {
    Keeping kept;
    kept.answers.answer = c.answer;
    kept.fs.files[kCopyName] = SaveFile("CAT", " 7 ");
    for (const KeyEvent key : c.keys) kept.Keys({key});
    EXPECT_EQ(kept.Run(), 0) << c.name;
    ASSERT_TRUE(kept.HasCopy()) << c.name;
    EXPECT_EQ(kept.fs.files.at(kCopyName), SaveFile("CAT", " 7 ")) << c.name;
  }
  // Restored and then thrown away with N, the letters go.
  Keeping kept;
  kept.answers.answer = UnsavedLettersAnswer::kRestore;
  kept.fs.files[kCopyName] = SaveFile("CAT", " 7 ");
  // Here the space takes the player to the board, which now has the letters, so N is a decision
  // about them and the copy may go.
  kept.Text(" ").Keys({testing::kEscKey}).Text("n");
  EXPECT_EQ(kept.Run(), 0);
  EXPECT_FALSE(kept.HasCopy());
}

TEST(RestoreTest, LooksExactlyAsAContinueOfTheSameFile) {
  const std::string copy = SaveFile("CATS", " 10 ");
  Keeping restored(kNever);
  restored.answers.answer = UnsavedLettersAnswer::kRestore;
  restored.fs.files[kCopyName] = copy;
  // The snapshot is queued behind the keys, so the picture is taken once the board is up. The
  // other run needs an extra c, as it has to answer the Continue prompt.
  restored.Text(" ").Snapshot();
  restored.Run();

  GameHarness continued;
  continued.fs.files[kSaveFileName] = copy;
  continued.Text(" c").Snapshot();
  continued.Run();

  ASSERT_EQ(restored.host.snapshots.size(), 1U);
  ASSERT_EQ(continued.host.snapshots.size(), 1U);
  // The whole screens are compared, so traces left by the question or by another order of drawing
  // would show.
  EXPECT_TRUE(restored.host.snapshots[0] == continued.host.snapshots[0]);
  EXPECT_EQ(restored.game.board.cursorCell, continued.game.board.cursorCell);
}

constexpr const char* kAside = "ruzud7.sav.unsaved-damaged-20270104-120000";

// A damaged copy is never removed unasked: it is moved aside, and its letters are offered when
// they can be read as a damaged progress file's are. Only the player's Discard removes them.
TEST(RestoreTest, ADamagedCopyIsMovedAsideAndOfferedWhenItsLettersCanBeRead) {
  struct Case {
    const char* name;
    std::string copy;
    bool offered;      // whether letters can be read from it
    char firstLetter;  // cell 1 once restored
  };
  const Case cases[] = {
      {"Empty", "", false, 0},
      {"NoCursorLine", std::string(125, '\xFF') + "\r\n", false, 0},
      {"NoLetters", std::string(125, '\x01') + "\r\n 7 \r\n", false, 0},
      {"ShortLine", SaveFile("CAT", " 7 ").substr(1), true, 'A'},
      {"LongLine", "X" + SaveFile("CAT", " 7 "), true, 'X'},
      {"LowerCase", SaveFile("cat", " 7 "), true, 'C'},
      {"OtherByte", SaveFile("C?T", " 7 "), true, 'C'},
      {"CursorZero", SaveFile("CAT", " 0 "), true, 'C'},
      {"CursorPastTheLastCell", SaveFile("CAT", " 126 "), true, 'C'},
      {"CursorNotANumber", SaveFile("CAT", " seven "), true, 'C'},
      {"Large", std::string(1 << 20, 'Q'), true, 'Q'},
  };
  for (const auto answer : {UnsavedLettersAnswer::kRestore, UnsavedLettersAnswer::kDiscard}) {
    const bool restore = answer == UnsavedLettersAnswer::kRestore;
    for (const Case& c : cases) {
      const std::string what = std::string(c.name) + (restore ? ", restored" : ", discarded");
      Keeping kept(kNever);
      kept.answers.answer = answer;
      const std::string saved = SaveFile("DOG", " 1 ");
      kept.fs.files[kSaveFileName] = saved;
      kept.fs.files[kCopyName] = c.copy;
      kept.Text(" ");
      kept.Run();
      const std::string asked = std::string(c.offered ? "damaged, found: " : "damaged: ") + kCopyName + " as " + kAside;
      EXPECT_EQ(kept.answers.asked, std::vector<std::string>{asked}) << what;
      EXPECT_NE(kept.errors.str().find("are damaged; the file is kept as " + std::string(kAside)), std::string::npos)
          << what;
      EXPECT_FALSE(kept.HasCopy()) << what;
      EXPECT_EQ(kept.fs.files.at(kSaveFileName), saved) << what;
      const bool restored = c.offered && restore;
      // Only Discard of letters offered removes the file moved aside.
      EXPECT_EQ(kept.fs.files.count(kAside), c.offered && !restore ? 0U : 1U) << what;
      if (kept.fs.files.count(kAside) != 0) EXPECT_EQ(kept.fs.files.at(kAside), c.copy) << what;
      EXPECT_EQ(ContinuePromptShown(kept.display), !restored) << what;
      if (restored) {
        EXPECT_EQ(kept.game.board.Letter(1), c.firstLetter) << what;
        EXPECT_TRUE(kept.unsaved.HasUnsavedLetters(kept.game)) << what;
        // The restored letters are kept anew under the copy's own name at the next look.
        kept.unsaved.KeepUnsavedLetters(kept.game);
        EXPECT_TRUE(kept.HasCopy()) << what;
      }
    }
  }
}

// A copy with the cursor on the last cell is exact: offered as it is, never taken for damaged.
TEST(RestoreTest, ACopyWithTheCursorOnTheLastCellIsRestored) {
  Keeping kept(kNever);
  kept.answers.answer = UnsavedLettersAnswer::kRestore;
  kept.fs.files[kCopyName] = SaveFile("CAT", " 125 ");
  kept.Text(" ");
  kept.Run();
  EXPECT_EQ(kept.answers.asked, std::vector<std::string>{"found: ruzud7.sav.unsaved"});
  EXPECT_EQ(kept.game.board.cursorCell, 125);
  EXPECT_EQ(kept.fs.files.at(kCopyName), SaveFile("CAT", " 125 "));
}

// With no copy on the disk, N at the end and a Discard remove nothing and log nothing.
TEST(RestoreTest, NoCopyToRemoveLogsNoError) {
  Keeping quit(kNever);
  quit.Text(" ").Keys({testing::kEscKey}).Text("n");
  EXPECT_EQ(quit.Run(), 0);
  EXPECT_EQ(quit.errors.str(), "");

  Keeping discarded(kNever);
  discarded.answers.answer = UnsavedLettersAnswer::kDiscard;
  discarded.fs.files[kCopyName] = SaveFile("CAT", " 7 ");
  discarded.Text(" ");
  discarded.Run();
  discarded.unsaved.DropUnsavedLetters(discarded.game);
  EXPECT_FALSE(discarded.HasCopy());
  EXPECT_EQ(discarded.errors.str(), "");
}

}  // namespace
}  // namespace crossword

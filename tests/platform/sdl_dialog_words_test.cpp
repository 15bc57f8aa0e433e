/*
 * Checks what is said aloud for a dialog and that it agrees with what the dialog does. DialogWords
 * joins title, message and button labels with the key words a presenter supplies through KeyWords.
 * The tests look at the joining alone, then at the key words of SDL's box, then at ProgressDialogs
 * as a whole with a presenter that reports every dialog closed and a sink that records the speech.
 * The last test puts a list of dialog texts through both presenters.
 */
#include "platform/sdl/dialog_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/file_system.h"
#include "platform/sdl/progress_dialogs.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/zenity_dialog.h"

namespace crossword::sdl {
namespace {

// The literal KEYS takes the place of a presenter's key words, which shows where they land
// whatever the presenter. With an empty repeat key the closing sentence about saying it again is
// left out, so the third case ends at KEYS.
TEST(SdlDialogWordsTest, SayTheLinesAsSentencesThenTheButtonsAndKeys) {
  struct Case {
    DialogText text;
    std::string repeatKey;
    Paths paths;
    std::string words;
  };
  // The line break before the path becomes a space, while the one after it ends the sentence
  // because "The reason" starts with a capital: "saved to ruzud7.sav. The reason: the disk is
  // full." A line that already has its full stop gets no second one.
  const DialogText notSaved{
      "Crossword: the game was not saved",
      "The game could not be saved to\n/d/ruzud7.sav\nThe reason: the disk is full.\n\nTry again, or quit.",
      {"Try again", "Quit without saving"}};
  const Case cases[] = {
      // A path on a line of its own is said as its file name; the repeat key says it whole.
      {notSaved, "F2", Paths::kFileNames,
       "Dialog: Crossword: the game was not saved. The game could not be saved to ruzud7.sav. The reason: the "
       "disk is full. Try again, or quit. Buttons: Try again, Quit without saving. KEYS F2 says this again with "
       "the folders."},
      {notSaved, "F2", Paths::kWhole,
       "Dialog: Crossword: the game was not saved. The game could not be saved to /d/ruzud7.sav. The reason: the "
       "disk is full. Try again, or quit. Buttons: Try again, Quit without saving. KEYS F2 says this again."},
      // A title that asks keeps its question mark; a line that runs on into a small letter is
      // one sentence; a blank line ends one.
      {{"Crossword: restore the letters?", "They are in\n/d/x.unsaved\nbut damaged\n\nThe rest", {"OK"}},
       "",
       Paths::kFileNames,
       "Dialog: Crossword: restore the letters? They are in x.unsaved but damaged. The rest. Button: OK. KEYS"},
  };
  for (const Case& c : cases) EXPECT_EQ(DialogWords(c.text, "KEYS", c.repeatKey, c.paths), c.words);
}

// SDL's box takes Enter for the first button and Escape for the last, where it is flagged; any
// other button only takes a click, and the words must not promise a key for it.
TEST(SdlDialogWordsTest, SdlBoxNamesOnlyEnterAndEscape) {
  // Only KeyWords is called on this box; Present is not.
  const SdlMessageBox box(nullptr);
  struct Case {
    DialogText text;
    std::string words;
  };
  // A single button is both first and last, so it gets both keys. With three buttons the middle
  // one is left without a key and is named after those that have one. The trailing "false, 0" of
  // the third case takes Escape away from the last button, which then takes only a click.
  const Case cases[] = {
      {{"t", "m", {"OK"}}, "Enter or Escape: OK."},
      {{"t", "m", {"Try again", "Quit without saving"}}, "Enter: Try again. Escape: Quit without saving."},
      {{"t", "m", {"Restore them", "Discard them"}, false, 0},
       "Enter: Restore them. Discard them has no key here, only a click."},
      {{"t", "m", {"Keep both", "Keep mine", "Take theirs"}},
       "Enter: Keep both. Escape: Take theirs. Keep mine has no key here, only a click."},
  };
  // The first label identifies a failing case, so every case needs at least one button.
  for (const Case& c : cases) EXPECT_EQ(box.KeyWords(c.text), c.words) << c.text.buttons.front();
}

// What a dialog closed without a button stands for: the words of the program's dialog say it
// for Escape, and the dialogs' caller must read it the same way. Every dialog is tried through
// a program that reports each dialog as closed, and its words heard.
class ClosedDialog : public DialogPresenter {
 public:
  // Reports the dialog as shown but with no button chosen, which is what the callers have to
  // interpret.
  DialogResult Present(const DialogText& /*text*/, SDL_MessageBoxFlags /*kind*/) override { return {true, {}}; }
  // Passed on to a real ZenityDialog, so the words heard are its own and not a copy kept in the
  // test.
  std::string KeyWords(const DialogText& text) const override { return zenity_.KeyWords(text); }
  const char* Name() const override { return "a closed dialog"; }

 private:
  // The path need not exist: Present is overridden above and does not use this object, which is
  // asked only for its key words.
  ZenityDialog zenity_{"/nonexistent/zenity", 0};
};

class HeardWords : public MessageSink {
 public:
  // Each call overwrites urgent, so it tells about the last message only; the test therefore
  // insists on exactly one.
  void Say(const std::string& message, Urgency urgency) override {
    said.push_back(message);
    urgent = urgency == Urgency::kAssertive;
  }
  std::vector<std::string> said;
  bool urgent = false;
};

// closedAs is compared twice, with the answer the caller returns and with the button the spoken
// words name for Escape. The two can't drift apart without one comparison failing.
TEST(SdlDialogWordsTest, EscapeInAProgramsDialogAnswersAsItsWordsSay) {
  struct Case {
    const char* dialog;
    std::string closedAs;  // the button the caller's answer stands for
    // Turns the answer back into a button label. Dialogs that return nothing give the constant
    // "OK", so for them the check of the spoken words is the one that counts.
    std::function<std::string(ProgressDialogs&)> answer;
  };
  const Case cases[] = {
      {"not saved", "Quit without saving",
       [](ProgressDialogs& d) {
         return d.SaveFailed("/d/ruzud7.sav", file_error::kDiskFull) == SaveFailureAnswer::kTryAgain
                    ? "Try again"
                    : "Quit without saving";
       }},
      {"cannot be read", "OK",
       [](ProgressDialogs& d) {
         d.ProgressUnreadable("/d/ruzud7.sav", file_error::kPermissionDenied);
         return "OK";
       }},
      {"replace", "Keep the old file",
       [](ProgressDialogs& d) { return d.ReplaceUnreadable("/d/ruzud7.sav") ? "Replace it" : "Keep the old file"; }},
      {"restore", "Restore them",
       [](ProgressDialogs& d) {
         return d.UnsavedLettersFound("/d/ruzud7.sav.unsaved") == UnsavedLettersAnswer::kDiscard ? "Discard them"
                                                                                                 : "Restore them";
       }},
      {"damaged", "OK",
       [](ProgressDialogs& d) {
         d.UnsavedLettersDamaged("/d/ruzud7.sav.unsaved", "/d/ruzud7.sav.unsaved-damaged-20270104-120000");
         return "OK";
       }},
      {"damaged and kept", "OK",
       [](ProgressDialogs& d) {
         d.UnsavedLettersDamagedKept("/d/ruzud7.sav.unsaved", file_error::kPermissionDenied);
         return "OK";
       }},
      {"copy not kept", "OK",
       [](ProgressDialogs& d) {
         d.UnsavedLettersNotKept("/d/ruzud7.sav.unsaved", file_error::kDiskFull);
         return "OK";
       }},
      {"already open", "OK",
       [](ProgressDialogs& d) {
         d.AlreadyOpen("/d/ruzud7.sav");
         return "OK";
       }},
      {"changed underneath", "Keep both",
       [](ProgressDialogs& d) {
         return d.ChangedUnderneath({"/d/ruzud7.sav", "26 December 2026 at 11:02", "/d/ruzud7-changed.sav"}) ==
                        ChangedFileAnswer::kReplace
                    ? "Replace it"
                    : "Keep both";
       }},
  };
  for (const Case& c : cases) {
    // Set by the function that takes the place of SDL's message box. It is declared before the
    // dialogs because they hold a lambda that refers to it.
    bool boxShown = false;
    ProgressDialogs dialogs(nullptr, nullptr, [&boxShown](const SDL_MessageBoxData* /*data*/, int* /*pressed*/) {
      boxShown = true;
      return 0;
    });
    dialogs.UseProgram(std::make_unique<ClosedDialog>());
    HeardWords heard;
    // The sink has to be in place before the answer is asked for, since the words are said while
    // the dialog is being presented.
    dialogs.SpeakThrough(&heard);
    EXPECT_EQ(c.answer(dialogs), c.closedAs) << c.dialog;
    EXPECT_FALSE(boxShown) << c.dialog << ": a dialog the program showed was shown again";
    // Exactly one message: silence would make front() below invalid, and a second one would mean
    // the dialog was said twice.
    ASSERT_EQ(heard.said.size(), 1U) << c.dialog;
    EXPECT_TRUE(heard.urgent) << c.dialog;
    const std::string& words = heard.said.front();
    // rfind with position 0 can match only at the start, so this asks whether the words begin with
    // the prefix.
    EXPECT_EQ(words.rfind("Dialog: Crossword: ", 0), 0U) << words;
    EXPECT_NE(words.find("Escape closes it as " + c.closedAs + "."), std::string::npos) << words;
  }
}

// Every dialog there is, said: its title, its path, every button in order, and keys for them.
TEST(SdlDialogWordsTest, EveryDialogIsSaidWithItsButtonsInOrder) {
  const DialogText dialogs[] = {
      SaveFailedDialog("/d/ruzud7.sav", file_error::kDiskFull),
      UnreadableDialog("/d/ruzud7.sav", file_error::kPermissionDenied),
      ReplaceUnreadableDialog("/d/ruzud7.sav"),
      UnsavedLettersFoundDialog("/d/ruzud7.sav.unsaved"),
      UnsavedLettersDamagedDialog("/d/ruzud7.sav.unsaved", "/d/ruzud7.sav.unsaved-damaged-20270104-120000"),
      UnsavedLettersDamagedKeptDialog("/d/ruzud7.sav.unsaved", file_error::kPermissionDenied),
      UnsavedLettersNotKeptDialog("/d/ruzud7.sav.unsaved", file_error::kDiskFull),
      AlreadyOpenDialog("/d/ruzud7.sav"),
      NotKeptOutDialog("/d/ruzud7.sav", "no lock"),
      ChangedUnderneathDialog({"/d/ruzud7.sav", "26 December 2026 at 11:02", "/d/ruzud7-changed.sav"}),
  };
  const SdlMessageBox box(nullptr);
  const ZenityDialog zenity("/usr/bin/zenity", 0);
  for (const DialogText& text : dialogs) {
    // Both presenters are used through their common base; the pointers own nothing, and the
    // objects above outlive the vector.
    const std::vector<const DialogPresenter*> presenters{&box, &zenity};
    for (const DialogPresenter* presenter : presenters) {
      const std::string words = DialogWords(text, presenter->KeyWords(text), "F2", Paths::kWhole);
      EXPECT_NE(words.find(text.title), std::string::npos) << words;
      // This also matches the longer names that start the same way, such as
      // "/d/ruzud7.sav.unsaved".
      EXPECT_NE(words.find("/d/ruzud7.sav"), std::string::npos) << words;
      // Without the fourth argument the paths are cut to file names, so no "/d/" may be left. The
      // space in " ruzud7" below shows that the name still stands as a word of its own.
      const std::string first = DialogWords(text, presenter->KeyWords(text), "F2");
      EXPECT_EQ(first.find("/d/"), std::string::npos) << first;
      EXPECT_NE(first.find(" ruzud7"), std::string::npos) << first;
      EXPECT_EQ(words.find('\n'), std::string::npos) << words;
      std::string buttons;
      // Builds the list as it should be said, for example "Try again, Quit without saving".
      // Searching for it whole, between ": " and ". ", checks order and completeness at once and
      // fits both "Button" and "Buttons".
      for (const std::string& button : text.buttons) buttons += (buttons.empty() ? "" : ", ") + button;
      EXPECT_NE(words.find(": " + buttons + ". "), std::string::npos) << words;
      EXPECT_NE(words.find("Enter"), std::string::npos) << words;
      // The first label must occur at least twice, in the button list and again among the key
      // words. If it stood only in the list, find and rfind would give the same position.
      EXPECT_NE(words.find(text.buttons.front()), words.rfind(text.buttons.front())) << "no key for the first button";
      EXPECT_TRUE(words.ends_with(". F2 says this again.")) << words;
    }
  }
}

}  // namespace
}  // namespace crossword::sdl

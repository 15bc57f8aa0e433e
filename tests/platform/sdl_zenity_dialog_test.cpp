/*
 * Checks how a message box becomes a zenity command line and how the finished program's outcome
 * becomes a pressed button again. The tables pin a round trip: ZenityArguments writes each label
 * with an underscore mark, and ZenityAnswer has to recognise that marked label in the output.
 * AccessKeys decides where the mark goes, and KeyWords puts the same keys into words. The outcomes
 * are written out by hand.
 */
#include "platform/sdl/zenity_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crossword::sdl {
namespace {

TEST(SdlZenityDialogTest, EveryButtonIsAnExtraButtonInOrder) {
  struct Case {
    DialogText text;
    SDL_MessageBoxFlags kind;
    unsigned long attachTo;
    std::vector<std::string> arguments;
  };
  // Arguments are compared as whole lists, so their order counts too. The window number is written
  // in decimal, 0x400002 as 4194306, and 0 leaves --attach out. With --no-markup the & and < of
  // the path stay unescaped.
  const Case cases[] = {
      {{"Crossword: the game was not saved", "could not be saved to\n/d/a&b <x>.sav", {"Try again", "Quit"}},
       SDL_MESSAGEBOX_ERROR,
       0x400002,
       {"--question", "--switch", "--title=Crossword: the game was not saved",
        "--text=could not be saved to\n/d/a&b <x>.sav", "--no-markup", "--icon-name=dialog-error", "--modal",
        "--attach=4194306", "--extra-button=_Try again", "--extra-button=_Quit"}},
      // No window to stand over; an underscore in a label is doubled so that GTK shows it.
      {{"t", "m", {"OK_now"}},
       SDL_MESSAGEBOX_WARNING,
       0,
       {"--question", "--switch", "--title=t", "--text=m", "--no-markup", "--icon-name=dialog-warning", "--modal",
        "--extra-button=_OK__now"}},
      {{"t", "m", {"Restore them", "Discard them"}, false, 0},
       SDL_MESSAGEBOX_INFORMATION,
       0,
       {"--question", "--switch", "--title=t", "--text=m", "--no-markup", "--icon-name=dialog-information", "--modal",
        "--extra-button=_Restore them", "--extra-button=_Discard them"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ZenityArguments(c.text, c.kind, c.attachTo), c.arguments) << c.text.title;
}

TEST(SdlZenityDialogTest, TheLabelPrintedIsTheButtonPressed) {
  const DialogText text{"t", "m", {"Try again", "Quit_now"}};
  struct Case {
    ProgramOutcome outcome;
    bool shown;
    // Index into text.buttons; empty when no button was pressed or no dialog was shown.
    std::optional<std::size_t> pressed;
  };
  // A press needs status 1 and the label exactly as it was passed: Quit_now goes out as
  // _Quit__now, so a plain Quit_now is no answer. The line end after the label may be missing.
  const Case cases[] = {
      {{true, 1, "_Try again\n", ""}, true, 0},
      {{true, 1, "_Quit__now\n", ""}, true, 1},
      {{true, 1, "_Quit__now", ""}, true, 1},
      // Escape, or the window's close button: no label.
      {{true, 1, "", "Gtk-Message: GtkDialog mapped without a transient parent"}, true, std::nullopt},
      // GTK without a display ends with the same status; its warning tells it apart.
      {{true, 1, "", "Gtk-WARNING **: cannot open display: :9"}, false, std::nullopt},
      {{true, 255, "", "This option is not available."}, false, std::nullopt},
      {{true, 127, "", ""}, false, std::nullopt},
      {{true, -1, "", ""}, false, std::nullopt},
      {{true, 0, "", ""}, false, std::nullopt},
      {{true, 1, "Quit_now\n", ""}, false, std::nullopt},
      {{true, 1, "Try again\n", ""}, false, std::nullopt},
      {{false, -1, "", ""}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    const DialogResult result = ZenityAnswer(text, c.outcome);
    EXPECT_EQ(result.shown, c.shown) << c.outcome.exitStatus << " '" << c.outcome.output << "'";
    EXPECT_EQ(result.pressed, c.pressed) << c.outcome.exitStatus << " '" << c.outcome.output << "'";
  }
}

// Each button gets the first letter no button before it has, whatever its case.
TEST(SdlZenityDialogTest, AccessKeysAreFirstLettersNotTakenBefore) {
  constexpr std::size_t kNone = std::string::npos;
  struct Case {
    std::vector<std::string> buttons;
    std::vector<std::size_t> keys;
  };
  // Only letters qualify, and a key is an index into its label. In "Keep mine" the K is taken, so
  // e at 1 is next; "A" after "a" has none left; "1 b" skips digit and space to reach 2.
  const Case cases[] = {
      {{"Try again", "Quit without saving"}, {0, 0}},
      {{"Keep both", "Keep mine", "Take theirs"}, {0, 1, 0}},
      {{"OK"}, {0}},
      {{"a", "A", "1 b"}, {0, kNone, 2}},
      {{"_x", "X y"}, {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(AccessKeys(c.buttons), c.keys) << c.buttons.front();
  // The buttons come last, so back() is the last button's argument. The mark stands before the
  // chosen letter, which need not be the first.
  EXPECT_EQ(ZenityArguments({"t", "m", {"Keep both", "Keep mine", "Take theirs"}}, SDL_MESSAGEBOX_WARNING, 0).back(),
            "--extra-button=_Take theirs");
  EXPECT_EQ(ZenityArguments({"t", "m", {"Keep both", "Keep mine"}}, SDL_MESSAGEBOX_WARNING, 0).back(),
            "--extra-button=K_eep mine");
}

// The focus starts on the first button; Escape closes the dialog as the caller reads a dialog
// closed without a button.
TEST(SdlZenityDialogTest, KeyWordsSayTheFocusAndWhatEscapeDoes) {
  const ZenityDialog zenity("/usr/bin/zenity", 0);
  struct Case {
    DialogText text;
    std::string words;
  };
  // Escape names the last button unless the text's last field picks another, as 0 does for
  // "Restore them". The label "1" has no letter, so it is missing from the Alt list yet still
  // named for Escape.
  const Case cases[] = {
      {{"t", "m", {"OK"}}, "Enter: OK. Escape closes it as OK."},
      {{"t", "m", {"Try again", "Quit without saving"}},
       "Alt+T: Try again. Alt+Q: Quit without saving. Enter presses the button with the focus, at first Try "
       "again; Tab moves the focus to the next button. Escape closes it as Quit without saving."},
      {{"t", "m", {"Restore them", "Discard them"}, false, 0},
       "Alt+R: Restore them. Alt+D: Discard them. Enter presses the button with the focus, at first Restore them; "
       "Tab moves the focus to the next button. Escape closes it as Restore them."},
      {{"t", "m", {"Keep both", "Keep mine", "1"}},
       "Alt+K: Keep both. Alt+E: Keep mine. Enter presses the button with the focus, at first Keep both; Tab "
       "moves the focus to the next button. Escape closes it as 1."},
  };
  for (const Case& c : cases) EXPECT_EQ(zenity.KeyWords(c.text), c.words);
}

}  // namespace
}  // namespace crossword::sdl

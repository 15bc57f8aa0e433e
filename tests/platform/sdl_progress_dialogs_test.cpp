#include "platform/sdl/progress_dialogs.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "machine/file_service.h"
#include "machine/file_system.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sdl/exit_signals.h"
#include "platform/sdl/zenity_dialog.h"
#include "support/temp_dir.h"

namespace crossword::sdl {
namespace {

TEST(SdlProgressDialogsTest, SayTheReasonInWordsAndTheFullPath) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    DialogText text;
    std::string path, reason;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {SaveFailedDialog("ruzud7.sav", file_error::kDiskFull),
       cwd + "/ruzud7.sav",
       "the disk is full",
       {"Try again", "Quit without saving"}},
      {SaveFailedDialog("/data/./x/ruzud7.sav", file_error::kPermissionDenied),
       "/data/x/ruzud7.sav",
       "permission denied",
       {"Try again", "Quit without saving"}},
      {SaveFailedDialog("/d/ruzud7.sav", file_error::kPathFileAccess, FileKind::kFolder),
       "/d/ruzud7.sav",
       "The reason: a folder is in the way.",
       {"Try again", "Quit without saving"}},
      {SaveFailedDialog("/d/ruzud7.sav", file_error::kPathFileAccess),
       "/d/ruzud7.sav",
       "The reason: something other than a plain file is in the way.",
       {"Try again", "Quit without saving"}},
      {UnreadableDialog("/d/ruzud7.sav", file_error::kPermissionDenied), "/d/ruzud7.sav", "permission denied", {"OK"}},
      {UnreadableDialog("/d/ruzud7.sav", file_error::kPathFileAccess, FileKind::kNamedPipe),
       "/d/ruzud7.sav",
       "The reason: a named pipe (FIFO) is in the way.",
       {"OK"}},
      {UnreadableDialog("/d/ruzud7.sav", file_error::kPathFileAccess, FileKind::kLinkToNothing),
       "/d/ruzud7.sav",
       "The reason: it is a symbolic link to a file that does not exist.",
       {"OK"}},
      {ReplaceUnreadableDialog("/d/ruzud7.sav"),
       "/d/ruzud7.sav",
       "could not be read at the start",
       {"Replace it", "Keep the old file"}},
      {UnsavedLettersFoundDialog("/d/ruzud7.sav.unsaved"),
       "/d/ruzud7.sav.unsaved",
       "Letters typed after the last save were not saved when the game last ended; a copy kept them",
       {"Restore them", "Discard them"}},
      {UnsavedLettersFoundDialog("/d/ruzud7.sav.unsaved", "/d/ruzud7.sav.unsaved-damaged-20270104-120000"),
       "/d/ruzud7.sav.unsaved-damaged-20270104-120000",
       "That file is damaged; it is kept as",
       {"Restore them", "Discard them"}},
      {UnsavedLettersDamagedDialog("/d/ruzud7.sav.unsaved", "/d/ruzud7.sav.unsaved-damaged-20270104-120000"),
       "/d/ruzud7.sav.unsaved-damaged-20270104-120000",
       "is damaged, with no letters to read. It is kept as",
       {"OK"}},
      {UnsavedLettersDamagedKeptDialog("/d/ruzud7.sav.unsaved", file_error::kPathFileAccess, FileKind::kFolder),
       "/d/ruzud7.sav.unsaved",
       "could not be moved aside.\nThe reason: a folder is in the way.",
       {"OK"}},
      {UnsavedLettersNotKeptDialog("/d/ruzud7.sav.unsaved", file_error::kDiskFull),
       "/d/ruzud7.sav.unsaved",
       "Letters typed since the last save are not kept against an unasked end: the disk is full.",
       {"OK"}},
      {UnsavedLettersNotKeptDialog("/d/ruzud7.sav.unsaved", file_error::kPathFileAccess, FileKind::kFolder),
       "/d/ruzud7.sav.unsaved",
       "not kept against an unasked end: a folder is in the way.",
       {"OK"}},
      {AlreadyOpenDialog("/d/ruzud7.sav"), "/d/ruzud7.sav", "already open in another window", {"OK"}},
      {NotKeptOutDialog("/d/ruzud7.sav", "/d/ruzud7.sav.lock: Is a directory; no folder for a second lock"),
       "/d/ruzud7.sav",
       "The reason: /d/ruzud7.sav.lock: Is a directory; no folder for a second lock.",
       {"OK"}},
      {ChangedUnderneathDialog(
           {"/d/ruzud7.sav", "Saturday 26 December 2026 at 10:45:12", "/d/ruzud7-changed-20261226-104512.sav"}),
       "/d/ruzud7.sav",
       "changed by another program on Saturday 26 December 2026 at 10:45:12,\nafter this game loaded or last saved "
       "it.\n\nKeep both: the other game is kept as\n/d/ruzud7-changed-20261226-104512.sav\n",
       {"Keep both", "Replace it"}},
      // Something other than a saved game is named for what it is.
      {ChangedUnderneathDialog({"/d/ruzud7.sav", "Saturday 26 December 2026 at 10:45:12",
                                "/d/ruzud7-changed-20261226-104512.sav", "the folder there"}),
       "/d/ruzud7.sav",
       "Keep both: the folder there is kept as\n",
       {"Keep both", "Replace it"}},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.text.message.find(c.path + "\n"), std::string::npos) << c.text.message;
    EXPECT_NE(c.text.message.find(c.reason), std::string::npos) << c.text.message;
    EXPECT_EQ(c.text.buttons, c.buttons) << c.text.title;
    EXPECT_FALSE(c.text.title.empty());
    // Failure numbers are for the standard error, not for the player.
    EXPECT_EQ(c.text.message.find("(error "), std::string::npos) << c.text.message;
  }
}

// SDL's message box played by a script: it answers with `pressed` (-1: closed without a
// button) and `shown` (not 0: it could not be shown), and notes which buttons Esc and Enter
// press, one bit a button.
struct ScriptedBox {
  int pressed;
  int shown;
  Uint32 escapeButtons = 0;
  Uint32 returnButtons = 0;

  ProgressDialogs::ShowBox Show() {
    return [this](const SDL_MessageBoxData* data, int* answer) {
      for (int i = 0; i < data->numbuttons; ++i) {
        if ((data->buttons[i].flags & SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT) != 0) escapeButtons |= 1U << i;
        if ((data->buttons[i].flags & SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) != 0) returnButtons |= 1U << i;
      }
      *answer = pressed;
      return shown;
    };
  }
};

// The failed save tells what Quit without saving does to the letters, and a second failure
// says that the Try again was tried.
TEST(SdlProgressDialogsTest, FailedSaveSaysWhereTheLettersGoAndThatItWasTried) {
  struct Case {
    DialogText text;
    std::string says, never;
  };
  const Case cases[] = {
      {SaveFailedDialog("/d/ruzud7.sav", file_error::kDiskFull), "quit and lose this game's letters.", "Tried again"},
      {SaveFailedDialog("/d/ruzud7.sav", file_error::kDiskFull, FileKind::kUnknown, "/d/ruzud7.sav.unsaved"),
       "Quit without saving leaves this game's letters in\n/d/ruzud7.sav.unsaved\nand the next start offers them.",
       "lose"},
      {SaveFailedDialog("/d/ruzud7.sav", file_error::kDiskFull, FileKind::kUnknown, "", true),
       "Tried again: still not saved.\nThe game could not be saved to", "leaves"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(c.text.message.find(c.says), std::string::npos) << c.text.message;
    EXPECT_EQ(c.text.message.find(c.never), std::string::npos) << c.text.message;
  }
}

// The answer to the question about kept letters for each way the box ends; Esc is no answer.
// The system's own words for the failure just met join the reason, where they say more than
// it; never a number.
TEST(SdlProgressDialogsTest, TheSystemsWordsJoinTheReason) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  PosixFileSystem files;
  FileService service(files);
  OutputFile out;
  ASSERT_EQ(service.OpenForWriting(dir / "folder", out), file_error::kNone);
  ASSERT_EQ(out.WriteText("x"), file_error::kNone);
  ASSERT_EQ(out.Close(), file_error::kPathFileAccess);
  const std::string said = SaveFailedDialog(dir / "folder", file_error::kPathFileAccess, FileKind::kFolder).message;
  EXPECT_NE(said.find("The reason: a folder is in the way (" + std::string(std::strerror(EISDIR)) + ")."),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("error"), std::string::npos) << said;
  // Of another failure than the last one they know nothing.
  const std::string other = SaveFailedDialog(dir / "folder", file_error::kDiskFull).message;
  EXPECT_NE(other.find("The reason: the disk is full.\n"), std::string::npos) << other;
}

TEST(SdlProgressDialogsTest, KeptLettersAreRestoredUnlessThePlayerDiscardsThem) {
  struct Case {
    int pressed;  // -1: the box closed without a button
    int shown;    // not 0: the box could not be shown
    UnsavedLettersAnswer answer;
  };
  const Case cases[] = {
      {0, 0, UnsavedLettersAnswer::kRestore},
      {1, 0, UnsavedLettersAnswer::kDiscard},
      {-1, 0, UnsavedLettersAnswer::kRestore},
      {-1, -1, UnsavedLettersAnswer::kRestore},
  };
  for (const Case& c : cases) {
    ScriptedBox box{c.pressed, c.shown};
    ProgressDialogs dialogs(nullptr, nullptr, box.Show());
    EXPECT_EQ(dialogs.UnsavedLettersFound("/d/ruzud7.sav.unsaved"), c.answer) << c.pressed << " " << c.shown;
    EXPECT_EQ(box.escapeButtons, 0U) << "Esc presses no button";
    EXPECT_EQ(box.returnButtons, 1U) << "Enter restores";
  }
}

// Only the Replace button replaces the other game's file: Enter, a closed box and a box that
// cannot be shown keep both.
TEST(SdlProgressDialogsTest, AChangedFileIsKeptUnlessThePlayerReplacesIt) {
  struct Case {
    int pressed;  // -1: the box closed without a button
    int shown;    // not 0: the box could not be shown
    ChangedFileAnswer answer;
  };
  const Case cases[] = {
      {0, 0, ChangedFileAnswer::kKeepBoth},
      {1, 0, ChangedFileAnswer::kReplace},
      {-1, 0, ChangedFileAnswer::kKeepBoth},
      {-1, -1, ChangedFileAnswer::kKeepBoth},
  };
  for (const Case& c : cases) {
    ScriptedBox box{c.pressed, c.shown};
    ProgressDialogs dialogs(nullptr, nullptr, box.Show());
    EXPECT_EQ(dialogs.ChangedUnderneath({"/d/ruzud7.sav", "then", "/d/aside.sav"}), c.answer)
        << c.pressed << " " << c.shown;
    EXPECT_EQ(box.escapeButtons, 0U) << "Esc presses no button";
    EXPECT_EQ(box.returnButtons, 1U) << "Enter keeps both";
  }
}

// A message box as SDL shows it on X11: a process of its own that waits for a person (here
// for 5 s), waited for by the box. Exits 0 when that process was killed, as the run asks; 1 when
// it ran to its end, which is a dialog left waiting for a person.
int ShowBoxInAChild(const SDL_MessageBoxData* /*data*/, int* pressed) {
  const pid_t child = fork();
  if (child == 0) {
    for (int i = 0; i < 50; ++i) usleep(100000);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  *pressed = 0;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 1;
}

// A SIGTERM just before the dialog opens, after the last look at whether the run is ending: the
// dialog must not stay up waiting for a person. The signal's mark stays for the rest of the
// process, so the case runs in a child of its own.
TEST(SdlProgressDialogsTest, ASignalAsTheDialogOpensEndsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_DFL);
        StartExitSignalWatch(nullptr);
        bool boxWaited = false;
        const auto signalThenWait = [] {
          kill(getpid(), SIGTERM);
          while (!TerminateSignalArrived()) std::this_thread::sleep_for(std::chrono::milliseconds{1});
          // The signal thread has done what it does for an open dialog by now.
          std::this_thread::sleep_for(std::chrono::milliseconds{200});
        };
        ProgressDialogs dialogs(nullptr, signalThenWait, [&boxWaited](const SDL_MessageBoxData* data, int* pressed) {
          boxWaited = ShowBoxInAChild(data, pressed) != 0;
          return 0;
        });
        const SaveFailureAnswer answer = dialogs.SaveFailed("/d/ruzud7.sav", file_error::kDiskFull);
        std::_Exit(answer == SaveFailureAnswer::kQuitWithoutSaving && !boxWaited ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A signal while the question about kept letters is up leaves them for the next start.
TEST(SdlProgressDialogsTest, ASignalAtTheQuestionAboutKeptLettersLeavesThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_DFL);
        StartExitSignalWatch(nullptr);
        ProgressDialogs dialogs(nullptr, nullptr, [](const SDL_MessageBoxData* data, int* pressed) {
          kill(getpid(), SIGTERM);
          return ShowBoxInAChild(data, pressed);
        });
        std::_Exit(dialogs.UnsavedLettersFound("/d/ruzud7.sav.unsaved") == UnsavedLettersAnswer::kLeave ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The signal while the dialog is up ends the dialog's process and answers with the last button.
TEST(SdlProgressDialogsTest, ASignalWhileTheDialogIsUpEndsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_DFL);
        StartExitSignalWatch(nullptr);
        int boxResult = -1;
        ProgressDialogs dialogs(nullptr, nullptr, [&boxResult](const SDL_MessageBoxData* data, int* pressed) {
          std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds{100});
            kill(getpid(), SIGHUP);
          }).detach();
          boxResult = ShowBoxInAChild(data, pressed);
          return 0;
        });
        const bool replace = dialogs.ReplaceUnreadable("/d/ruzud7.sav");
        std::_Exit(!replace && boxResult == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A stand-in for zenity: a script that does what `body` says.
std::string FakeZenity(const crossword::testing::TempDir& dir, const std::string& body) {
  std::string path = dir / "zenity";
  crossword::testing::WriteWholeFile(path, "#!/bin/sh\n" + body);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// A dialog program's dialog that cannot be put up is shown by SDL's box instead, and said again
// with the keys the box takes; the next dialogs go to the box at once.
TEST(SdlProgressDialogsTest, WhatTheProgramCannotShowTheBoxShows) {
  const crossword::testing::TempDir dir;
  const std::string zenity = FakeZenity(
      dir, "echo run >>\"$(dirname \"$0\")/runs\"\necho 'Gtk-WARNING **: cannot open display: :9' >&2\nexit 1\n");
  int boxes = 0;
  ProgressDialogs dialogs(nullptr, nullptr, [&boxes](const SDL_MessageBoxData* /*data*/, int* pressed) {
    ++boxes;
    *pressed = 0;
    return 0;
  });
  dialogs.UseProgram(std::make_unique<ZenityDialog>(zenity, 0));
  struct Heard : MessageSink {
    void Say(const std::string& message, Urgency /*urgency*/) override { said.push_back(message); }
    std::vector<std::string> said;
  } heard;
  dialogs.SpeakThrough(&heard);
  EXPECT_EQ(dialogs.SaveFailed("/d/ruzud7.sav", file_error::kDiskFull), SaveFailureAnswer::kTryAgain);
  EXPECT_EQ(boxes, 1);
  ASSERT_EQ(heard.said.size(), 2U);
  EXPECT_NE(heard.said[0].find("Tab moves the focus"), std::string::npos) << heard.said[0];
  EXPECT_NE(heard.said[1].find("Enter: Try again. Escape: Quit without saving."), std::string::npos) << heard.said[1];
  EXPECT_TRUE(dialogs.ReplaceUnreadable("/d/ruzud7.sav"));
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(crossword::testing::ReadWholeFile(dir / "runs"), "run\n");
}

// SIGTERM while zenity's dialog is up ends zenity at once and answers as a dialog closed
// without a button does, without putting up SDL's box in its place.
TEST(SdlProgressDialogsTest, ASignalWhileTheProgramsDialogIsUpEndsIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_DFL);
        StartExitSignalWatch(nullptr);
        const crossword::testing::TempDir dir;
        // exec: the dialog is the process the game started, as zenity is.
        const std::string zenity = FakeZenity(dir, "exec sleep 20\n");
        bool boxShown = false;
        ProgressDialogs dialogs(nullptr, nullptr, [&boxShown](const SDL_MessageBoxData* /*data*/, int* /*pressed*/) {
          boxShown = true;
          return 0;
        });
        dialogs.UseProgram(std::make_unique<ZenityDialog>(zenity, 0));
        std::thread([] {
          std::this_thread::sleep_for(std::chrono::milliseconds{300});
          kill(getpid(), SIGTERM);
        }).detach();
        const auto start = std::chrono::steady_clock::now();
        const SaveFailureAnswer answer = dialogs.SaveFailed("/d/ruzud7.sav", file_error::kDiskFull);
        const bool soon = std::chrono::steady_clock::now() - start < std::chrono::seconds{10};
        std::_Exit(answer == SaveFailureAnswer::kQuitWithoutSaving && soon && !boxShown ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace crossword::sdl

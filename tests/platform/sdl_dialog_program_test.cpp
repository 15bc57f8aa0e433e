/*
 * Runs small shell scripts in place of a real dialog program and checks what RunDialogProgram
 * hands back: both outputs, the exit status, and when it returns. One test kills the calling
 * process to see that the dialog goes with it. The last two cover the steps before a dialog can
 * run: FindProgram's search of a folder list, and ChooseDialogs' pick between zenity and SDL's own
 * box. Scripts and folders live in a TempDir made by the test that uses them.
 */
#include "platform/sdl/dialog_program.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/sdl/dialog_choice.h"
#include "support/temp_dir.h"

namespace crossword::sdl {
namespace {

using crossword::testing::ReadWholeFile;
using crossword::testing::TempDir;
using crossword::testing::WriteWholeFile;

// The mode is set after writing because a new file is not executable by default; a plain
// WriteWholeFile is used below where a file must not be runnable.
void WriteScript(const std::string& path, const std::string& body) {
  WriteWholeFile(path, "#!/bin/sh\n" + body);
  chmod(path.c_str(), 0755);
}

TEST(SdlDialogProgramTest, GivesBackTheOutputsAndTheExitStatus) {
  const TempDir dir;
  // The quoted $1 shows that "two words" arrives as one argument, and the two printfs that
  // standard output and standard error are kept apart.
  WriteScript(dir / "dialog", "printf 'Try again\\n'; printf 'warning: %s\\n' \"$1\" >&2; exit 1\n");
  WriteScript(dir / "environment", "printf '%s|%s' \"$CROSSWORD_PROBE\" \"$HOME\"\n");
  // The shell signals itself. Were SIGTERM still blocked in it, it would go on to exit 0 and the
  // status would be 0 instead of the expected -1.
  WriteScript(dir / "blocked", "kill -TERM $$; exit 0\n");
  struct Case {
    std::string path;
    std::vector<std::string> arguments, settings;
    int status;
    std::string output, errors;
  };
  // A path that cannot be run still counts as started and shows up as status 127, the shell's
  // number for a command not found. A setting is added to the inherited environment, or replaces
  // the variable of that name.
  const Case cases[] = {
      {dir / "dialog", {"two words"}, {}, 1, "Try again\n", "warning: two words\n"},
      {dir / "environment", {}, {"CROSSWORD_PROBE=set"}, 0, "set|" + std::string(std::getenv("HOME")), ""},
      {dir / "environment", {}, {"HOME=/elsewhere"}, 0, "|/elsewhere", ""},
      // The game blocks SIGTERM in its threads; the program gets it as usual.
      {dir / "blocked", {}, {}, -1, "", ""},
      {dir / "missing", {}, {}, 127, "", ""},
  };
  sigset_t signals, before;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  // A signal mask is inherited through fork and exec, so blocking SIGTERM here puts the scripts in
  // the position of a program started from the game. The old mask is put back after the loop for
  // the tests that follow.
  pthread_sigmask(SIG_BLOCK, &signals, &before);
  for (const Case& c : cases) {
    const ProgramOutcome outcome = RunDialogProgram(c.path, c.arguments, c.settings);
    EXPECT_TRUE(outcome.started) << c.path;
    EXPECT_EQ(outcome.exitStatus, c.status) << c.path;
    EXPECT_EQ(outcome.output, c.output) << c.path;
    EXPECT_EQ(outcome.errors, c.errors) << c.path;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

// A program that leaves a process of its own behind holding its output: the wait ends with the
// program, not with that process.
TEST(SdlDialogProgramTest, EndsWithTheProgramNotWithWhatItLeftRunning) {
  const TempDir dir;
  // The background sleep inherits the script's standard output and holds it open for 20 s. Reading
  // until end of file would take that long, so the 10 s limit below tells the two ways of waiting
  // apart.
  WriteScript(dir / "dialog", "sleep 20 &\nprintf 'OK\\n'; exit 1\n");
  const auto start = std::chrono::steady_clock::now();
  const ProgramOutcome outcome = RunDialogProgram(dir / "dialog", {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{10});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_EQ(outcome.output, "OK\n");
}

// The game killed outright (a kill -9, a crash) takes its dialog along. The dialog process is
// handed to this test, made the subreaper of what the game leaves, so that its end is seen.
TEST(SdlDialogProgramTest, TheDialogDiesWithTheGame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a process of its own, so the subreaper setting and the forks don't touch the
  // other tests. Its verdict comes back as the exit code: 0 when the dialog was reaped and SIGKILL
  // had ended it.
  EXPECT_EXIT(
      {
        const TempDir dir;
        WriteScript(dir / "dialog", "echo $$ >\"$1.new\"; mv \"$1.new\" \"$1\"; exec sleep 20\n");
        const std::string pidFile = dir / "pid";
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        const pid_t game = fork();
        if (game == 0) {
          // The script writes its pid to a side file and renames it, so the polling loop can't
          // read a half-written number; exec then keeps that pid for the sleep. This call is still
          // waiting when the game is killed.
          RunDialogProgram(dir / "dialog", {pidFile});
          _exit(0);
        }
        for (int i = 0; i < 200 && !std::filesystem::exists(pidFile); ++i) {
          // 200 rounds of 25 ms give the script about 5 s to report its pid.
          std::this_thread::sleep_for(std::chrono::milliseconds{25});
        }
        const pid_t dialog = std::atoi(ReadWholeFile(pidFile).c_str());
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        int status = 0;
        const bool reaped = dialog > 0 && waitpid(dialog, &status, 0) == dialog;
        std::_Exit(reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SdlDialogProgramTest, FindsOnlyExecutableFilesInAbsoluteFolders) {
  const TempDir dir;
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  std::filesystem::create_directories(dir / "c/zenity");
  WriteWholeFile(dir / "a/zenity", "not executable");
  WriteScript(dir / "b/zenity", "exit 0\n");
  struct Case {
    std::string searchPath;
    std::string found;
  };
  // Folder a holds a zenity without the execute bit and c a directory of that name; both must be
  // passed over. Empty entries, as in "c::b:", are skipped without ending the search.
  const Case cases[] = {
      {dir / "a" + ":" + dir / "b", dir / "b/zenity"},
      {dir / "c" + "::" + dir / "b" + ":", dir / "b/zenity"},
      {dir / "a" + ":" + dir / "c", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindProgram("zenity", c.searchPath.c_str()), c.found) << c.searchPath;
  // A relative folder is never searched, not even the current one.
  const std::filesystem::path before = std::filesystem::current_path();
  // Folder b has a runnable zenity, so searching the current folder would find it. A shell takes
  // the empty entries of ":" as the current folder; FindProgram must not.
  std::filesystem::current_path(dir / "b");
  EXPECT_EQ(FindProgram("zenity", "."), "");
  EXPECT_EQ(FindProgram("zenity", ":"), "");
  std::filesystem::current_path(before);
  EXPECT_EQ(FindProgram("zenity", nullptr), "");
}

TEST(SdlDialogProgramTest, ZenityWhereItIsInstalledUnlessSdlIsAskedFor) {
  struct Case {
    const char* setting;
    bool installed;
    DialogProgram program;
    bool warns;
  };
  // An empty setting counts as unset. An unknown one such as "kde" warns and then falls back to
  // the usual choice, zenity if installed; "zenity" warns only when it is missing, "sdl" not at
  // all.
  const Case cases[] = {
      {nullptr, true, DialogProgram::kZenity, false},  {"", true, DialogProgram::kZenity, false},
      {nullptr, false, DialogProgram::kSdlBox, false}, {"zenity", true, DialogProgram::kZenity, false},
      {"zenity", false, DialogProgram::kSdlBox, true}, {"sdl", true, DialogProgram::kSdlBox, false},
      {"kde", true, DialogProgram::kZenity, true},     {"kde", false, DialogProgram::kSdlBox, true},
  };
  for (const Case& c : cases) {
    std::string asked;
    // Stands in for the search of the disk: an empty string means not found, and the name asked
    // for is kept for the check below.
    const DialogChoice choice = ChooseDialogs(c.setting, [&](const std::string& name) {
      asked = name;
      return c.installed ? "/usr/bin/" + name : std::string();
    });
    const std::string label = std::string(c.setting != nullptr ? c.setting : "unset") + (c.installed ? " +" : " -");
    EXPECT_EQ(choice.program, c.program) << label;
    EXPECT_EQ(!choice.warning.empty(), c.warns) << label << ": " << choice.warning;
    if (choice.program == DialogProgram::kZenity) {
      EXPECT_EQ(choice.path, "/usr/bin/zenity") << label;
      EXPECT_EQ(asked, "zenity") << label;
    }
  }
}

}  // namespace
}  // namespace crossword::sdl

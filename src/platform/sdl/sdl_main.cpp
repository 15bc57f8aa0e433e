// crossword: the game in a desktop window.
//
//   crossword [--data-dir=DIR | --user-data] [--fullscreen] [--verbose] [--speak] [--help]
//             [--version]
//
// The progress file is ruzud7.sav in the current folder, in DIR, or in the player's data
// folder ($XDG_DATA_HOME/crossword).
//
// Only one game runs on a progress file: a second start on the same file brings the running
// game's window to the front and ends.
//
// Exit status: the game's (0 too for a start that handed over to the running game); 1 when no
// window can be opened; 2 for a bad command line.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "flow/game_run.h"
#include "lifecycle/unsaved_letters.h"
#include "machine/display.h"
#include "machine/file_service.h"
#include "machine/keyboard.h"
#include "platform/posix/file_change_watch.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/progress_lock.h"
#include "platform/posix/temporary_file.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/compose_cache.h"
#include "platform/sdl/dialog_children.h"
#include "platform/sdl/dialog_choice.h"
#include "platform/sdl/dialog_program.h"
#include "platform/sdl/exit_signals.h"
#include "platform/sdl/farewell_printer.h"
#include "platform/sdl/progress_dialogs.h"
#include "platform/sdl/progress_place.h"
#include "platform/sdl/raise_window.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/second_start.h"
#include "platform/sdl/speech.h"
#include "version.h"

namespace {

constexpr int kNoWindow = 1;
constexpr int kBadArguments = 2;
constexpr int kInternalError = 70;

// Said under --speak by a second start that brought the running game's window to the front.
constexpr char kRaisedWords[] = "The crossword is already open: its window is brought to the front.";

}  // namespace

int main(int argc, char** argv) {
  using namespace crossword;
  // From the first moment a SIGTERM or SIGHUP ends the run as it does at the title page, and a
  // process forked for a dialog dies with the game.
  sdl::StartExitSignalWatch(nullptr);
  sdl::ChildrenDieWithProcess();
  std::string error;
  const std::optional<sdl::Options> options =
      sdl::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "crossword: %s (see crossword --help)\n", error.c_str());
    return kBadArguments;
  }
  if (options->help) {
    std::fputs(sdl::Usage().c_str(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
  }
  if (options->version) {
    std::printf("crossword %s\n", CROSSWORD_VERSION);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
  }
  const sdl::DialogChoice dialogChoice =
      sdl::ChooseDialogs(std::getenv("CROSSWORD_DIALOGS"),
                         [](const std::string& name) { return sdl::FindProgram(name, std::getenv("PATH")); });
  if (!dialogChoice.warning.empty()) std::fprintf(stderr, "crossword: %s\n", dialogChoice.warning.c_str());
  std::string progressPath = sdl::ProgressPath(*options);
  ProgressLock lock;
  const auto tellHandedOver = [&progressPath, &dialogChoice, &options](bool raised) {
    // Under --speak a second start is heard as well: the running game says nothing of it.
    sdl::Speech speech;
    std::string speechError;
    const bool speaks = options->speak && speech.Open(speechError);
    if (raised) {
      if (speaks) speech.Say(kRaisedWords, Urgency::kAssertive);
      return;
    }
    // No window of its own to stand over.
    sdl::ProgressDialogs alone(nullptr, {});
    alone.UseProgram(sdl::MakeDialogProgram(dialogChoice, nullptr));
    if (speaks) alone.SpeakThrough(&speech);
    // Once the game it points to has ended, the dialog says nothing true any more.
    sdl::WhileGameRuns(progressPath, [&] { alone.AlreadyOpen(progressPath); });
  };
  std::string unguarded;
  const sdl::StartTurn turn = sdl::TakeTurn(progressPath, lock, tellHandedOver, unguarded);
  if (turn == sdl::StartTurn::kHandedOver) return 0;
  // With the lock held, no other start moves the old file or writes beside this game.
  progressPath = sdl::MoveOldProgressInto(*options, progressPath);
  RemoveLeftWrites(progressPath);
  RemoveLeftWrites(progressPath + kRecoverySuffix);

  sdl::UseComposeCache();
  Display display;
  sdl::SdlHost host(display);
  if (!host.Open(error, nullptr, options->fullScreen, options->verbose)) {
    std::fprintf(stderr, "crossword: %s\n", error.c_str());
    return kNoWindow;
  }
  lock.NoteWindow(sdl::WindowIdOf(host.Window()));
  Keyboard keyboard(host, host.ReadLockStates());
  PosixFileSystem fileSystem;
  fileSystem.SaveThroughLinks(progressPath);
  FileService files(fileSystem);
  sdl::ProgressDialogs dialogs(host.Window(), [&host] { host.ShowPicture(); });
  if (options->verbose) {
    std::fprintf(stderr, "crossword: dialogs: %s\n",
                 dialogChoice.program == sdl::DialogProgram::kZenity ? dialogChoice.path.c_str() : "SDL's message box");
  }
  dialogs.UseProgram(sdl::MakeDialogProgram(dialogChoice, host.Window()));
  if (turn == sdl::StartTurn::kPlayUnguarded) dialogs.NotKeptOut(progressPath, unguarded);
  FileChangeWatch watch([&dialogs](const ChangedFile& changed) { return dialogs.ChangedUnderneath(changed); });
  GameRun run({display, keyboard, files, host}, sdl::WindowSurroundings(progressPath, dialogs, watch));
  // Without speech-dispatcher the game plays as without --speak.
  sdl::Speech speech;
  std::optional<Narration> narration;
  if (options->speak) {
    if (speech.Open(error)) {
      narration.emplace(run.Board(), speech);
      dialogs.SpeakThrough(&speech);
      run.Observe(&*narration);
      host.TakeSpeechKeys(*narration);
    } else {
      std::fprintf(stderr, "crossword: no speech: %s\n", error.c_str());
    }
  }

  RunResult result;
  try {
    result = run.Run();
  } catch (const std::exception& e) {
    host.RestoreStartLockStates();
    host.Close();
    std::fprintf(stderr, "crossword: internal error: %s\n", e.what());
    return kInternalError;
  }
  // After Esc the farewell screen is what the run leaves behind: it stays until the player
  // dismisses it. A run the window's close button ended goes away at once.
  if (!host.TerminateSignalled() && !result.closedByHost) host.AwaitDismissal();
  host.Close();
  if (display.Mode() == DisplayMode::kText) sdl::PrintFarewellToStandardOutput(display);
  return result.exitStatus;
}

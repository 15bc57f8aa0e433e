// crossword: the game in a desktop window.
//
//   crossword [--data-dir=DIR | --user-data] [--fullscreen] [--verbose] [--speak] [--help]
//             [--version]
//   crossword [--data-dir=DIR | --user-data] --export=FILE|- [--format=ipuz|puz|pdf]
//             [--paper=a4|letter] [--with-letters] [--force]
//   crossword [--data-dir=DIR | --user-data] --import=FILE [--force]
//
// The progress file is ruzud7.sav in the current folder, in DIR, or in the player's data
// folder ($XDG_DATA_HOME/crossword).
//
// Only one game runs on a progress file: a second start on the same file brings the running
// game's window to the front and ends.
//
// Exit status: the game's (0 too for a start that handed over to the running game); 1 when no
// window can be opened (or an export or import is refused); 2 for a bad command line.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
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
#include "platform/sdl/file_command.h"
#include "platform/sdl/progress_dialogs.h"
#include "platform/sdl/progress_place.h"
#include "platform/sdl/raise_window.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/second_start.h"
#include "platform/sdl/speech.h"
#include "version.h"

namespace {

using namespace crossword;

constexpr int kNoWindow = 1;
constexpr int kBadArguments = 2;
constexpr int kInternalError = 70;

// Said under --speak by a second start that brought the running game's window to the front.
constexpr char kRaisedWords[] = "The crossword is already open: its window is brought to the front.";

bool Flushed(std::FILE* stream) { return std::fflush(stream) == 0 && std::ferror(stream) == 0; }

// The options of a run that plays; none, with the status it ends with, for a bad command line,
// --help or --version.
std::optional<sdl::Options> ParseOptions(int argc, char** argv, int& status) {
  std::string error;
  std::optional<sdl::Options> options = sdl::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "crossword: %s (see crossword --help)\n", error.c_str());
    status = kBadArguments;
    return std::nullopt;
  }
  if (options->help) {
    std::fputs(sdl::Usage().c_str(), stdout);
  } else if (options->version) {
    std::printf("crossword %s\n", CROSSWORD_VERSION);
  } else {
    return options;
  }
  status = Flushed(stdout) ? 0 : 1;
  return std::nullopt;
}

// zenity's dialogs or SDL's message box, as CROSSWORD_DIALOGS and what is installed have it.
sdl::DialogChoice ChooseDialogs() {
  sdl::DialogChoice choice = sdl::ChooseDialogs(std::getenv("CROSSWORD_DIALOGS"), [](const std::string& name) {
    return sdl::FindProgram(name, std::getenv("PATH"));
  });
  if (!choice.warning.empty()) std::fprintf(stderr, "crossword: %s\n", choice.warning.c_str());
  return choice;
}

// A second start on a running game's file: the running window was brought to the front, or,
// where it cannot be, a dialog says the game is already open. Under --speak it is heard as
// well: the running game says nothing of it.
void TellHandedOver(const sdl::Options& options, const sdl::DialogChoice& dialogChoice, const std::string& progressPath,
                    bool raised) {
  sdl::Speech speech;
  std::string speechError;
  const bool speaks = options.speak && speech.Open(speechError);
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
}

// The progress file a game plays on: its path, and whether a second start is kept out (why not,
// when no lock could be had).
struct TakenFile {
  std::string path;
  bool unguarded = false;
  std::string why;
};

// The progress file with its lock held, the old file moved in and the leftovers of killed
// writes removed; none when a game runs on it already and was handed the start.
std::optional<TakenFile> TakeProgressFile(const sdl::Options& options, const sdl::DialogChoice& dialogChoice,
                                          ProgressLock& lock) {
  std::string progressPath = sdl::ProgressPath(options);
  const auto tell = [&](bool raised) { TellHandedOver(options, dialogChoice, progressPath, raised); };
  std::string why;
  const sdl::StartTurn turn = sdl::TakeTurn(progressPath, lock, tell, why);
  if (turn == sdl::StartTurn::kHandedOver) return std::nullopt;
  // With the lock held, no other start moves the old file or writes beside this game.
  progressPath = sdl::MoveOldProgressInto(options, progressPath);
  RemoveLeftWrites(progressPath);
  RemoveLeftWrites(progressPath + kRecoverySuffix);
  return TakenFile{progressPath, turn == sdl::StartTurn::kPlayUnguarded, why};
}

// The game in an open window, its dialogs standing over it.
class WindowGame {
 public:
  WindowGame(Display& display, sdl::SdlHost& host, const sdl::DialogChoice& dialogChoice, const TakenFile& file)
      : display_(display),
        host_(host),
        keyboard_(host, host.ReadLockStates()),
        files_(fileSystem_),
        dialogs_(host.Window(), [&host] { host.ShowPicture(); }),
        watch_([this](const ChangedFile& changed) { return dialogs_.ChangedUnderneath(changed); }),
        run_({display, keyboard_, files_, host}, sdl::WindowSurroundings(file.path, dialogs_, watch_)) {
    fileSystem_.SaveThroughLinks(file.path);
    dialogs_.UseProgram(sdl::MakeDialogProgram(dialogChoice, host.Window()));
    if (file.unguarded) dialogs_.NotKeptOut(file.path, file.why);
  }

  // The game's words and its dialogs said; without speech-dispatcher the game plays as without
  // --speak.
  void Speak() {
    std::string error;
    if (!speech_.Open(error)) {
      std::fprintf(stderr, "crossword: no speech: %s\n", error.c_str());
      return;
    }
    narration_.emplace(run_.Board(), speech_);
    dialogs_.SpeakThrough(&speech_);
    run_.Observe(&*narration_);
    host_.TakeSpeechKeys(*narration_);
  }

  // Plays from the title page to the farewell screen and closes the window: the game's status.
  int Play() {
    RunResult result;
    try {
      result = run_.Run();
    } catch (const std::exception& e) {
      host_.RestoreStartLockStates();
      host_.Close();
      std::fprintf(stderr, "crossword: internal error: %s\n", e.what());
      return kInternalError;
    }
    // After Esc the farewell screen is what the run leaves behind: it stays until the player
    // dismisses it. A run the window's close button ended goes away at once.
    if (!host_.TerminateSignalled() && !result.closedByHost) host_.AwaitDismissal();
    host_.Close();
    if (display_.Mode() == DisplayMode::kText) sdl::PrintFarewellToStandardOutput(display_);
    return result.exitStatus;
  }

 private:
  Display& display_;
  sdl::SdlHost& host_;
  Keyboard keyboard_;
  PosixFileSystem fileSystem_;
  FileService files_;
  sdl::ProgressDialogs dialogs_;
  FileChangeWatch watch_;
  GameRun run_;
  sdl::Speech speech_;
  std::optional<Narration> narration_;
};

// Opens the window on the progress file and plays: the game's status, or kNoWindow.
int PlayInWindow(const sdl::Options& options, const sdl::DialogChoice& dialogChoice, ProgressLock& lock,
                 const TakenFile& file) {
  sdl::UseComposeCache();
  Display display;
  sdl::SdlHost host(display);
  std::string error;
  if (!host.Open(error, nullptr, options.fullScreen, options.verbose)) {
    std::fprintf(stderr, "crossword: %s\n", error.c_str());
    return kNoWindow;
  }
  lock.NoteWindow(sdl::WindowIdOf(host.Window()));
  if (options.verbose) {
    std::fprintf(stderr, "crossword: dialogs: %s\n",
                 dialogChoice.program == sdl::DialogProgram::kZenity ? dialogChoice.path.c_str() : "SDL's message box");
  }
  WindowGame game(display, host, dialogChoice, file);
  if (options.speak) game.Speak();
  return game.Play();
}

}  // namespace

int main(int argc, char** argv) {
  // From the first moment a SIGTERM or SIGHUP ends the run as it does at the title page, and a
  // process forked for a dialog dies with the game.
  sdl::StartExitSignalWatch(nullptr);
  sdl::ChildrenDieWithProcess();
  int status = 0;
  const std::optional<sdl::Options> options = ParseOptions(argc, argv, status);
  if (!options) return status;
  if (const std::optional<int> fileStatus = sdl::RunFileCommand(*options)) return *fileStatus;
  const sdl::DialogChoice dialogChoice = ChooseDialogs();
  ProgressLock lock;
  const std::optional<TakenFile> file = TakeProgressFile(*options, dialogChoice, lock);
  if (!file) return 0;  // handed over to the game running on it
  return PlayInWindow(*options, dialogChoice, lock, *file);
}

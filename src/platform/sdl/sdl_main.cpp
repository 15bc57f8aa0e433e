// crossword: the game in a desktop window.
//
//   crossword [--data-dir=DIR | --user-data] [--fullscreen] [--verbose] [--help] [--version]
//
// The progress file is ruzud7.sav in the current folder, in DIR, or in the player's data
// folder ($XDG_DATA_HOME/crossword).
//
// Exit status: the game's; 1 when no window can be opened; 2 for a bad command line.

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/file_service.h"
#include "display/keyboard.h"
#include "platform/posix/data_folder.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/farewell_printer.h"
#include "platform/sdl/progress_dialogs.h"
#include "platform/sdl/sdl_host.h"
#include "play/game.h"

namespace {

constexpr int kNoWindow = 1;
constexpr int kBadArguments = 2;
constexpr int kInternalError = 70;

using crossword::kSaveFileName;

// The progress file in `folder`, made with mode 0700 when it is not there yet. A folder that
// cannot be made is told; the save will then fail and say so.
std::string ProgressIn(const std::string& folder) {
  std::string error;
  if (!crossword::MakeDataFolder(folder, error)) std::fprintf(stderr, "crossword: %s\n", error.c_str());
  return folder + "/" + kSaveFileName;
}

// The player's data folder, with the progress file that an earlier version, started from a
// menu, left in the home folder moved into it.
std::string ProgressInDataFolder() {
  using crossword::OldProgress;
  const std::string home = crossword::HomeFolder();
  const std::string folder = crossword::StandardDataFolder(std::getenv("XDG_DATA_HOME"), home.c_str());
  if (folder.empty()) {
    std::fprintf(stderr, "crossword: no home folder is known; the progress file stays in the current folder\n");
    return kSaveFileName;
  }
  std::string path = ProgressIn(folder);
  std::string old = home + "/" + kSaveFileName;
  std::string error;
  switch (crossword::MoveOldProgress(old, path, error)) {
    case OldProgress::kNone:
    case OldProgress::kBothKept: return path;
    case OldProgress::kMoved:
      std::fprintf(stderr, "crossword: moved %s to %s\n", old.c_str(), path.c_str());
      return path;
    case OldProgress::kNotMoved:
      // The old file stays the one in use, so that no two files both look current.
      std::fprintf(stderr, "crossword: cannot move %s to %s (%s); using it where it is\n", old.c_str(), path.c_str(),
                   error.c_str());
      return old;
  }
  return path;
}

std::string ProgressPath(const crossword::sdl::Options& options) {
  using Place = crossword::sdl::Options::Place;
  switch (options.place) {
    case Place::kCurrentFolder: return kSaveFileName;
    case Place::kDataDir: return ProgressIn(options.dataDir);
    case Place::kUserData: return ProgressInDataFolder();
  }
  return kSaveFileName;
}

// libX11 reads the table of compose sequences (dead keys, the Compose key) for the window's
// input method at every start, some ten milliseconds, unless it may keep the compiled table in
// a cache folder: ours, unless the player chose one or has libX11's own ~/.compose-cache.
void UseComposeCache() {
  // libX11 keeps no such cache for root.
  if (std::getenv("XCOMPOSECACHE") != nullptr || getuid() == 0) return;
  const std::string home = crossword::HomeFolder();
  struct stat own {};
  if (!home.empty() && stat((home + "/.compose-cache").c_str(), &own) == 0) return;
  const std::string folder = crossword::StandardCacheFolder(std::getenv("XDG_CACHE_HOME"), home.c_str());
  std::string error;
  if (folder.empty() || !crossword::MakeDataFolder(folder, error)) return;
  setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

void PrintFarewell(const crossword::Display& display) {
  const bool terminal = isatty(STDOUT_FILENO) == 1;
  winsize size{};
  const int columns = terminal && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  const crossword::sdl::TerminalStyle style = crossword::sdl::ChooseTerminalStyle(
      terminal, columns, std::getenv("TERM"), std::getenv("NO_COLOR"), std::getenv("COLORTERM"));
  std::fputs(crossword::sdl::FarewellForTerminal(display, style).c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace crossword;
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
  const std::string progressPath = ProgressPath(*options);

  UseComposeCache();
  Display display;
  KeyQueue queue;
  sdl::SdlHost host(display, queue);
  if (!host.Open(error, nullptr, options->fullScreen, options->verbose)) {
    std::fprintf(stderr, "crossword: %s\n", error.c_str());
    return kNoWindow;
  }
  Keyboard keyboard(queue, host, host.ReadLockStates());
  PosixFileSystem fileSystem;
  FileService files(fileSystem);
  sdl::ProgressDialogs dialogs(host.Window(), [&host] { host.ShowPicture(); });
  Game game{display, keyboard, files};
  game.progressPath = progressPath;
  game.questions = &dialogs;

  int status = 0;
  try {
    status = RunGame(game);
  } catch (const std::exception& e) {
    host.RestoreStartLockStates();
    host.Close();
    std::fprintf(stderr, "crossword: internal error: %s\n", e.what());
    return kInternalError;
  }
  // After Esc the farewell screen is what the run leaves behind: it stays until the player
  // dismisses it. A run the window's close button ended goes away at once.
  if (!host.TerminateSignalled() && game.closedByHost == 0) host.AwaitDismissal();
  host.Close();
  if (display.Mode() == DisplayMode::kText) PrintFarewell(display);
  return status;
}

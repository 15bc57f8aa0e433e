// crossword: the game in a desktop window. It takes no arguments; the progress file is
// ruzud7.sav in the current folder.
//
// Exit status: the game's; 1 when no window can be opened.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "display/display.h"
#include "display/file_service.h"
#include "display/keyboard.h"
#include "platform/posix/posix_file_system.h"
#include "platform/sdl/farewell_printer.h"
#include "platform/sdl/sdl_host.h"
#include "play/game.h"

namespace {

constexpr int kNoWindow = 1;
constexpr int kInternalError = 70;

}  // namespace

int main() {
  using namespace crossword;
  Display display;
  KeyQueue queue;
  sdl::SdlHost host(display, queue);
  std::string error;
  if (!host.Open(error)) {
    std::fprintf(stderr, "crossword: %s\n", error.c_str());
    return kNoWindow;
  }
  Keyboard keyboard(queue, host, host.ReadLockStates());
  PosixFileSystem fileSystem;
  FileService files(fileSystem);
  Game game{display, keyboard, files};

  int status = 0;
  try {
    status = RunGame(game);
  } catch (const std::exception& e) {
    host.RestoreStartLockStates();
    host.Close();
    std::fprintf(stderr, "crossword: internal error: %s\n", e.what());
    return kInternalError;
  }
  // The farewell screen is what the run leaves behind: it stays until the player dismisses it.
  if (!host.TerminateSignalled()) host.AwaitDismissal();
  host.Close();
  if (display.Mode() == DisplayMode::kText && isatty(STDOUT_FILENO) == 1) {
    std::fputs(sdl::FarewellForTerminal(display).c_str(), stdout);
    std::fflush(stdout);
  }
  return status;
}

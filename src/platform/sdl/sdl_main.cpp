// crossword: the game in a desktop window. With --verbose it tells how it shows its picture; the
// progress file is ruzud7.sav in the current folder.
//
// Exit status: the game's; 1 when no window can be opened.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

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

// --verbose: the program says on standard error how it shows its picture.
bool VerboseRequested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--verbose") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace crossword;
  Display display;
  KeyQueue queue;
  sdl::SdlHost host(display, queue);
  std::string error;
  if (!host.Open(error, nullptr, VerboseRequested(argc, argv))) {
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

// A desktop dialog program run as a child of the game, its standard output read back. The child
// dies with the game: it asks the kernel for SIGKILL when the thread that started it ends, and
// gives up at once when the game is already gone by the time it asks.
#pragma once

#include <string>
#include <vector>

namespace crossword::sdl {

struct ProgramOutcome {
  bool started = false;  // false: no process could be started at all
  int exitStatus = -1;   // -1 when a signal ended it; 127 when the program could not be run
  std::string output;    // what it wrote on its standard output
  std::string errors;    // and on its standard error
};

// Runs the program at `path` with `arguments` (not counting its name), in the game's
// environment with `settings` ("NAME=value") added, and waits for it to end.
ProgramOutcome RunDialogProgram(const std::string& path, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& settings = {});

// The full path of the executable file `name` in the folders of `searchPath` (as $PATH is
// written), the first one found; empty when there is none.
std::string FindProgram(const std::string& name, const char* searchPath);

}  // namespace crossword::sdl

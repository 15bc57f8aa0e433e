// crossword --export FILE and --import FILE: the issue and the saved game's letters into the
// file of another crossword program (or onto paper), and such a file's letters back into the
// saved game. Neither opens a window.
#pragma once

#include <optional>
#include <string>

#include "lifecycle/progress_file.h"
#include "platform/sdl/command_line.h"

namespace crossword::sdl {

// Runs the export or import that `options` ask for and returns its exit status: 0 done, 1
// refused or failed, with one line on standard error saying why. nullopt when neither is asked.
std::optional<int> RunFileCommand(const Options& options);

// What the progress file at `path` holds: whether it is there, and its lines when it could be
// read (`failure` 0).
struct SavedGame {
  bool exists = false;
  int failure = 0;
  ProgressLines lines;
};
SavedGame ReadSavedGame(const std::string& path);

int ExportIssue(const Options& options, const std::string& progressPath);
int ImportLetters(const Options& options, const std::string& progressPath, bool gameOpen);

}  // namespace crossword::sdl

// Where the window game keeps its progress file: the current folder, a folder the player
// named, or the player's data folder, into which the file an earlier version left in the
// home folder is moved once.
#pragma once

#include <string>

#include "lifecycle/progress_questions.h"
#include "lifecycle/progress_watch.h"
#include "lifecycle/surroundings.h"
#include "platform/sdl/command_line.h"

namespace crossword::sdl {

// The progress file's path for the place the command line chose; folders are made (mode
// 0700) when they are not there, and what could not be done is told on standard error.
std::string ProgressPath(const Options& options);
// For the player's data folder: moves the progress file an earlier version left in the home
// folder to `path`, the data folder's, and returns the path to play on (the old one where it
// could not be moved). Called once this run holds the lock of `path`, so that of several
// starts at once only one moves it. Every other place returns `path` as it is.
std::string MoveOldProgressInto(const Options& options, const std::string& path);

// What the window's game runs with: its progress file at `progressPath`, failures told on
// standard error, a recovery copy it can ask about, the player asked through `questions`, the
// file watched by `watch`.
Surroundings WindowSurroundings(const std::string& progressPath, ProgressQuestions& questions, ProgressWatch& watch);

}  // namespace crossword::sdl

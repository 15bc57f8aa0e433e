// Where the window game keeps its progress file: the current folder, a folder the player
// named, or the player's data folder, into which the file an earlier version left in the
// home folder is moved once.
#pragma once

#include <string>

#include "platform/sdl/command_line.h"

namespace crossword::sdl {

// The progress file's path for the place the command line chose; folders are made (mode
// 0700) when they are not there, and what could not be done is told on standard error.
std::string ProgressPath(const Options& options);

}  // namespace crossword::sdl

// The start of SDL's video: with the driver asked for, or with the first of SDL's drivers that
// finds a display to show a window on.
#pragma once

#include <string>

namespace crossword::sdl {

// Starts SDL's video with the driver `requested` (when not null or empty), or else with the
// first visible driver that finds a display; false with a message naming every driver tried.
bool StartVideo(const char* requested, std::string& error);

}  // namespace crossword::sdl

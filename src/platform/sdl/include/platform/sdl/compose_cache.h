// A cache folder for libX11's compiled table of compose sequences, which it otherwise reads
// anew at every start.
#pragma once

namespace crossword::sdl {

// Points libX11 at the player's cache folder for the table, unless the player chose a place
// or has libX11's own ~/.compose-cache. Must run before the display is opened.
void UseComposeCache();

}  // namespace crossword::sdl

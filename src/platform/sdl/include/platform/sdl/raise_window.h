// The running game's window brought to the front from a second start of the program, which has
// no window of its own: on X11 through the window manager, with the request a taskbar makes.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace crossword::sdl {

// What a game writes for its window where another program cannot name it.
inline constexpr std::uint64_t kWindowWithoutId = ~std::uint64_t{0};

// The id by which another program can name `window` (its X11 window); kWindowWithoutId where
// there is none.
std::uint64_t WindowIdOf(SDL_Window* window);

// Asks the window manager to raise and focus the window with this id, de-iconified; false when
// there is no way to ask (no X server, no window manager that takes the request, no such window).
bool RaiseWindowOf(std::uint64_t window);

}  // namespace crossword::sdl

#include "platform/sdl/raise_window.h"

namespace crossword::sdl {

std::uint64_t WindowIdOf(SDL_Window* /*window*/) { return kWindowWithoutId; }

bool RaiseWindowOf(std::uint64_t /*window*/) { return false; }

}  // namespace crossword::sdl

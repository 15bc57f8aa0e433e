#include "platform/sdl/lock_keys.h"

namespace crossword::sdl {

std::unique_ptr<LockKeys> OpenX11LockKeys(SDL_Window* /*window*/) { return nullptr; }

}  // namespace crossword::sdl

#include "platform/sdl/x11_error_filter.h"

namespace crossword::sdl {

void IgnoreMessagesToGoneWindows() {}
void NoteOwnWindow(SDL_Window* /*window*/) {}
void NoteOwnXWindow(unsigned long /*id*/) {}

}  // namespace crossword::sdl

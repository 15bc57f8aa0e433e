// SDL wakes a thread waiting for events by sending a message to the window over a second
// connection to the X server. Sent just before the window is destroyed, that message can reach
// the server after the window is gone; the server answers with an error that libX11 treats as
// fatal when SDL closes that connection, ending a finished run with status 1.
#pragma once

#include <SDL.h>

namespace crossword::sdl {

// Lets such an error (a message sent to one of the game's own windows that no longer exists)
// pass; every other X error goes on to the handler in force before, libX11's own unless another
// was set. Call before SDL's video starts: SDL chains its handler to the one it finds and puts
// that one back before it closes its connections.
void IgnoreMessagesToGoneWindows();
// Counts `window` among the game's own windows, before it is destroyed.
void NoteOwnWindow(SDL_Window* window);
// The same for the X window with this id.
void NoteOwnXWindow(unsigned long id);

}  // namespace crossword::sdl

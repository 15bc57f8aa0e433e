// SDL wakes a thread waiting for events by sending a message to the window over a second
// connection to the X server. Sent just before the window is destroyed, that message can reach
// the server after the window is gone; the server answers with an error that libX11 treats as
// fatal when SDL closes that connection, ending a finished run with status 1.
#pragma once

namespace crossword::sdl {

// Lets such an error (a message sent to a window that no longer exists) pass; every other X
// error goes on to libX11's own handler. Call before SDL's video starts: SDL chains its handler
// to the one it finds and puts that one back before it closes its connections.
void IgnoreMessagesToGoneWindows();

}  // namespace crossword::sdl

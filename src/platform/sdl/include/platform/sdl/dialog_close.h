// Closing a dialog's window from outside, as a window manager's close button does: for SDL 3's
// own message box, which shows in the game's process (after zenity, which it starts itself,
// was ended), where ending a process cannot reach it.
#pragma once

#include <string>

namespace crossword::sdl {

// Asks the window titled `title` on the display, if there is one, to close (WM_DELETE_WINDOW),
// then presses Escape and Enter on it, over a connection of its own; does nothing without X11.
// Only for a dialog whose answer no longer counts.
void AskWindowToClose(const std::string& title);

}  // namespace crossword::sdl

// Whether a screen reader runs on the desktop, as the accessibility bus tells it
// (org.a11y.Status.ScreenReaderEnabled, which Orca sets while it runs).
#pragma once

namespace crossword::sdl {

// Asks the session bus now; false where there is no session bus or no accessibility bus (it is
// never started for the question) or it does not answer within half a second.
bool ScreenReaderRunning();

}  // namespace crossword::sdl

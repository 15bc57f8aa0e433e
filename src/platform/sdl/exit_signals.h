// The signals that ask the program to end: SIGINT asks like the window's close button,
// SIGTERM and SIGHUP end the run at once. The handlers only count; the host turns the counts
// into key events on the game's thread.
#pragma once

namespace crossword::sdl {

void InstallExitSignalHandlers();

// The SIGINTs that arrived since the last call.
int TakeCloseSignals();
// Whether a SIGTERM or SIGHUP has arrived; stays true.
bool TerminateSignalArrived();

}  // namespace crossword::sdl

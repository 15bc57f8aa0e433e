// The signals that ask the program to end: SIGINT asks like the window's close button,
// SIGTERM and SIGHUP end the run at once. One thread waits for them and counts them; the host
// turns the counts into key events on the game's thread.
#pragma once

namespace crossword::sdl {

// Blocks SIGINT, SIGTERM and SIGHUP (SIGHUP only when not ignored, as under nohup) in the
// calling thread and starts the thread that waits for them. Call it before any other thread
// starts, so that every thread inherits the block. `wake` runs on that thread after each signal
// is counted, to end the host's wait; a later call only replaces it.
void StartExitSignalWatch(void (*wake)());
// Takes the wake-up away; when it returns, no call to it is running and none will start.
void StopWakingHost();

// `action` runs on the signal thread when SIGTERM or SIGHUP arrives, before the host is woken:
// for what blocks the game's thread, such as a dialog.
void SetTerminateAction(void (*action)());

// The SIGINTs that arrived since the last call.
int TakeCloseSignals();
// Whether a SIGTERM or SIGHUP has arrived; stays true.
bool TerminateSignalArrived();

}  // namespace crossword::sdl

// The processes that show the window's dialogs, and their end when SIGTERM or SIGHUP arrives.
// SDL shows a message box in a process of its own (on X11 a fork of this program, on Wayland a
// helper program) and waits for it; ending that process ends the wait, so that the game can
// end its run at once, as it does everywhere else. While a dialog is open a guard process
// (dialog_guard.h) ends its processes if the game is killed outright.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace crossword::sdl {

// On the thread that shows the dialog, around the call that shows it. DialogOpening marks the
// dialog open unless `ending` says that the run is ending, and then returns false: the check
// and the mark are made under the lock EndOpenDialog takes, so that a signal either finds the
// dialog open or keeps it from opening.
// `windowTitle` is the dialog window's title, by which a box that is no process of its own is
// asked to close.
bool DialogOpening(bool (*ending)(), const std::string& windowTitle = {});
void DialogClosed();

// On the signal thread, once the run is marked as ending: kills the processes started for the
// open dialog, if one is open, and keeps looking for them until the dialog is closed, for a
// dialog whose process is still being started.
void EndOpenDialog();
// From any thread: the dialog open now, or the next one, is no longer wanted. It is ended as
// EndOpenDialog ends it, or kept from opening; DialogDismissed is true from then on.
void DismissOpenDialog();
bool DialogDismissed();

// In a child just forked from the game, before anything else it does: the child is killed when
// the thread that forked it ends (the game's thread does only with the game, however it dies),
// and ends at once when the game `parent` is already gone, since it then has another parent.
// For a dialog program's child before its exec, too. Ends with status 127, as a program that
// cannot be run does.
void DieWithParent(pid_t parent);
// Makes every child forked from now on in this process call DieWithParent, a child forked
// inside a library (SDL's message box on X11) too. Once per process; later calls do nothing.
// From then on a fork also waits while forks are held.
void ChildrenDieWithProcess();

// Work during which a fork of the game waits: the repeat key's thread, from its start to its
// waits for the X server. The child of a fork has only the thread that forked, and a lock that
// another thread held at that moment stays taken in it for ever: the memory allocator of a
// sanitized build has such locks, and SDL's message box, forked while that thread was starting
// and looking for the box's window, hung in free() once its key had been pressed. Holds are
// counted, and one may be let go on another thread than took it, so that a thread's start is
// covered by the thread that starts it.
void HoldForks();
void LetForksGo();

// The process ids in the text of /proc/.../children: numbers separated by spaces.
std::vector<pid_t> ParseChildren(std::string_view text);

}  // namespace crossword::sdl

// A process of its own beside an open dialog that ends the dialog's processes when the game dies
// without closing it (kill -9). A death signal set in a forked child covers the processes the
// game forks itself; this covers those a library starts in other ways too, such as SDL 3
// starting zenity through posix_spawn, where no code of the game runs in the child.
#pragma once

#include <sys/types.h>

#include <vector>

namespace crossword::sdl {

class DialogGuard {
 public:
  DialogGuard() = default;
  ~DialogGuard() { Stop(); }
  DialogGuard(const DialogGuard&) = delete;
  DialogGuard& operator=(const DialogGuard&) = delete;

  // Starts the guard, which from now on notes each child that `thread` of this process starts
  // but those in `earlier`, and kills them all when this process ends while the guard is on.
  // False when the guard could not be started (the dialog is then shown without it).
  bool Start(pid_t thread, const std::vector<pid_t>& earlier);
  // The dialog closed: the guard ends without killing anything.
  void Stop();

 private:
  int socket_ = -1;  // this side of the guard's connection, which ends with this process
  pid_t guard_ = 0;
};

}  // namespace crossword::sdl

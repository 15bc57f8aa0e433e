// The lock that a game in a window holds on its progress file for its whole run, so that a
// second start on the same file hands over to the running game instead of playing beside it.
// The lock is an flock on a file beside the progress file (ruzud7.sav.lock), which holds the
// running game's process id and window id; the system drops the lock when the game dies
// however it dies, so a game that died leaves nothing that blocks the next start. A second
// lock, on a file keyed by the progress file's folder (its device and inode) and name in the
// user's runtime folder ($XDG_RUNTIME_DIR/crossword), is taken beside it: it keeps a second
// start out where the first cannot be had (something else at its name, a folder that cannot
// be written) and when the first one's file is removed under a running game.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace crossword {

// The lock file of the progress file `progressPath`.
std::string LockPathOf(const std::string& progressPath);
// The second lock's file of `progressPath`, in the runtime folder: empty when there is none.
std::string RuntimeLockPathOf(const std::string& progressPath);

// Who holds a lock, as the holder wrote it: its process id, and its window's id once it has one
// (0 before, and where windows have no id another program can use).
struct LockHolder {
  pid_t pid = 0;
  std::uint64_t window = 0;
};

// The holder's line "PID WINDOW"; nothing (pid 0) for any other text.
LockHolder ParseLockHolder(const std::string& text);

class ProgressLock {
 public:
  enum class Result {
    kTaken,   // this run holds the lock now
    kHeld,    // another run holds it: `holder` says who, as far as it has written it yet
    kFailed,  // neither lock can be taken: `error` says why
  };

  ProgressLock() = default;
  ~ProgressLock() { Release(); }
  ProgressLock(const ProgressLock&) = delete;
  ProgressLock& operator=(const ProgressLock&) = delete;

  // Tries once, without waiting, to take both locks of `progressPath`; taken when at least one
  // is, and neither is held. Taken, each lock file holds this process's id. The locks are not
  // handed to the programs this one starts.
  Result Take(const std::string& progressPath, LockHolder& holder, std::string& error);
  // Writes the window's id beside the process id, for a second start to raise the window.
  bool NoteWindow(std::uint64_t window);
  void Release();
  bool Held() const { return fd_ >= 0 || runtimeFd_ >= 0; }
  // Why the lock beside the progress file could not be had, when only the second one holds;
  // empty otherwise.
  const std::string& BesideError() const { return besideError_; }

 private:
  int fd_ = -1;
  int runtimeFd_ = -1;
  std::string besideError_;
};

// Whether a game in a window runs on `progressPath` now. It only looks: two programs that look
// at the same time do not keep each other from running, and no lock file is made.
bool GameRunsOn(const std::string& progressPath);

}  // namespace crossword

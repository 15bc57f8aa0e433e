#include "platform/posix/progress_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace crossword {
namespace {

constexpr const char* kLockSuffix = ".lock";
constexpr const char* kRuntimeFolder = "crossword";

std::string ReadText(int fd) {
  std::string text;
  char buffer[128];
  off_t at = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() > 1024) return text;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

bool WriteText(int fd, const std::string& text) {
  if (::ftruncate(fd, 0) != 0) return false;
  return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

std::string Line(pid_t pid, std::uint64_t window) {
  char line[64];
  std::snprintf(line, sizeof line, "%ld %" PRIu64 "\n", static_cast<long>(pid), window);
  return line;
}

// Opens the lock file, made new or as it is: only a plain file of this user is a lock file,
// never a link, a named pipe or a device, which are not opened at all.
int OpenLockFile(const std::string& path) {
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  if (fd >= 0 || errno != EEXIST) return fd;
  struct stat before {};
  if (::lstat(path.c_str(), &before) != 0) return -1;
  if (!S_ISREG(before.st_mode) || before.st_uid != ::geteuid()) {
    errno = S_ISLNK(before.st_mode) ? ELOOP : S_ISDIR(before.st_mode) ? EISDIR : EPERM;
    return -1;
  }
  fd = ::open(path.c_str(), kFlags);
  struct stat now {};
  if (fd >= 0 && (::fstat(fd, &now) != 0 || now.st_ino != before.st_ino || now.st_dev != before.st_dev)) {
    ::close(fd);
    errno = EAGAIN;  // replaced between the look and the open
    return -1;
  }
  return fd;
}

// The folder for locks that stands in for the folder of the progress file: $XDG_RUNTIME_DIR,
// else one of this user's own in /tmp. Only a folder of this user that no one else may write
// into is used. Empty, with errno set, when there is none. Made when `make` says so.
std::string RuntimeLockFolder(bool make) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtime != nullptr && runtime[0] == '/'
                           ? std::string(runtime) + "/" + kRuntimeFolder
                           : "/tmp/" + std::string(kRuntimeFolder) + "-" + std::to_string(::geteuid());
  if (make && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return {};
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
    errno = EPERM;
    return {};
  }
  return folder;
}

// Takes an exclusive lock on the file `path`, written with this process's line when taken.
ProgressLock::Result TakeAt(const std::string& path, int& fd, LockHolder& holder, std::string& error) {
  fd = OpenLockFile(path);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return ProgressLock::Result::kFailed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    if (failure == EWOULDBLOCK) holder = ParseLockHolder(ReadText(fd));
    ::close(fd);
    fd = -1;
    if (failure == EWOULDBLOCK) return ProgressLock::Result::kHeld;
    error = path + ": " + std::strerror(failure);
    return ProgressLock::Result::kFailed;
  }
  // What a game that ended left in the file is no one's now.
  if (!WriteText(fd, Line(::getpid(), 0))) {
    error = path + ": " + std::strerror(errno);
    ::close(fd);
    fd = -1;
    return ProgressLock::Result::kFailed;
  }
  return ProgressLock::Result::kTaken;
}

// Whether a running game holds the lock file `path`; it only looks.
bool HeldAt(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  // A shared lock goes beside other shared ones; only a running game's exclusive lock stops it.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace

std::string LockPathOf(const std::string& progressPath) { return progressPath + kLockSuffix; }

namespace {

// The second lock's file, in the runtime folder made when `make` says so.
std::string RuntimeLockPath(const std::string& progressPath, bool make) {
  const std::size_t slash = progressPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : progressPath.substr(0, slash);
  const std::string base = slash == std::string::npos ? progressPath : progressPath.substr(slash + 1);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return {};
  const std::string locks = RuntimeLockFolder(make);
  if (locks.empty()) return {};
  return locks + "/" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino) + "-" + base + kLockSuffix;
}

}  // namespace

std::string RuntimeLockPathOf(const std::string& progressPath) { return RuntimeLockPath(progressPath, false); }

LockHolder ParseLockHolder(const std::string& text) {
  long pid = 0;
  std::uint64_t window = 0;
  char end = 0;
  // The whole line, and nothing after it.
  if (std::sscanf(text.c_str(), "%ld %" SCNu64 "%c", &pid, &window, &end) != 3 || end != '\n' || pid <= 0 ||
      text.find('\n') + 1 != text.size()) {
    return {};
  }
  return {static_cast<pid_t>(pid), window};
}

ProgressLock::Result ProgressLock::Take(const std::string& progressPath, LockHolder& holder, std::string& error) {
  Release();
  std::string beside, runtime;
  const Result first = TakeAt(LockPathOf(progressPath), fd_, holder, beside);
  if (first == Result::kHeld) return Result::kHeld;
  // The second lock, keyed by the progress file's folder and name, keeps a second start out
  // where the first cannot be had, and where the first one's file was removed under the game.
  const std::string runtimePath = RuntimeLockPath(progressPath, true);
  const Result second = runtimePath.empty() ? Result::kFailed : TakeAt(runtimePath, runtimeFd_, holder, runtime);
  if (runtimePath.empty()) runtime = "no folder for a second lock: " + std::string(std::strerror(errno));
  if (second == Result::kHeld) {
    Release();
    return Result::kHeld;
  }
  if (first == Result::kFailed && second == Result::kFailed) {
    error = beside + "; " + runtime;
    return Result::kFailed;
  }
  besideError_ = first == Result::kFailed ? beside : std::string();
  return Result::kTaken;
}

bool ProgressLock::NoteWindow(std::uint64_t window) {
  const std::string line = Line(::getpid(), window);
  bool noted = false;
  for (const int fd : {fd_, runtimeFd_}) noted = (fd >= 0 && WriteText(fd, line)) || noted;
  return noted;
}

void ProgressLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  if (runtimeFd_ >= 0) ::close(runtimeFd_);
  fd_ = runtimeFd_ = -1;
  besideError_.clear();
}

bool GameRunsOn(const std::string& progressPath) {
  return HeldAt(LockPathOf(progressPath)) || HeldAt(RuntimeLockPathOf(progressPath));
}

}  // namespace crossword

#include "platform/posix/progress_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace crossword {
namespace {

constexpr const char* kLockSuffix = ".lock";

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

}  // namespace

std::string LockPathOf(const std::string& progressPath) { return progressPath + kLockSuffix; }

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
  const std::string path = LockPathOf(progressPath);
  const int fd = OpenLockFile(path);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return Result::kFailed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    if (failure == EWOULDBLOCK) holder = ParseLockHolder(ReadText(fd));
    ::close(fd);
    if (failure == EWOULDBLOCK) return Result::kHeld;
    error = path + ": " + std::strerror(failure);
    return Result::kFailed;
  }
  // What a game that ended left in the file is no one's now.
  if (!WriteText(fd, Line(::getpid(), 0))) {
    error = path + ": " + std::strerror(errno);
    ::close(fd);
    return Result::kFailed;
  }
  fd_ = fd;
  return Result::kTaken;
}

bool ProgressLock::NoteWindow(std::uint64_t window) { return fd_ >= 0 && WriteText(fd_, Line(::getpid(), window)); }

void ProgressLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool GameRunsOn(const std::string& progressPath) {
  const int fd = ::open(LockPathOf(progressPath).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  // A shared lock goes beside other shared ones; only a running game's exclusive lock stops it.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace crossword

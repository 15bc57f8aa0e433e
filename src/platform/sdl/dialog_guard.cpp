#include "platform/sdl/dialog_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace crossword::sdl {
namespace {

// The guard runs in a fork of a program with many threads: from the fork on it makes only
// system calls, with its memory in fixed arrays.
constexpr int kLookMilliseconds = 4;
constexpr std::size_t kMostProcesses = 64;

struct Noted {
  std::array<pid_t, kMostProcesses> pids{};
  std::array<unsigned long long, kMostProcesses> starts{};  // the kernel's start time of each
  std::size_t count = 0;
};

// Reads the file `path` into `buffer`, ended by a zero byte; the bytes read.
std::size_t ReadSmallFile(const char* path, char* buffer, std::size_t size) {
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  std::size_t length = 0;
  for (ssize_t got = 1; got > 0 && length + 1 < size; length += static_cast<std::size_t>(got)) {
    got = read(file, buffer + length, size - 1 - length);
    if (got < 0) got = 0;
  }
  close(file);
  buffer[length] = '\0';
  return length;
}

// "/proc/PID/stat" in `path`, without the C library's formatting.
void StatPath(pid_t pid, std::array<char, 32>& path) {
  std::array<char, 12> digits{};
  std::size_t count = 0;
  for (auto rest = static_cast<unsigned>(pid); count == 0 || rest != 0; rest /= 10) {
    digits[count++] = static_cast<char>('0' + rest % 10);
  }
  std::size_t at = 0;
  for (const char c : {'/', 'p', 'r', 'o', 'c', '/'}) path[at++] = c;
  while (count > 0) path[at++] = digits[--count];
  for (const char c : {'/', 's', 't', 'a', 't', '\0'}) path[at++] = c;
}

// The kernel's start time of `pid` (field 22 of /proc/PID/stat), which tells a process from a
// later one given the same id; 0 when it is gone.
unsigned long long StartTime(pid_t pid) {
  std::array<char, 32> path{};
  StatPath(pid, path);
  std::array<char, 1024> text{};
  if (ReadSmallFile(path.data(), text.data(), text.size()) == 0) return 0;
  const char* at = std::strrchr(text.data(), ')');
  // The fields after the name are one a space, from field 3 on.
  for (int spaces = 0; at != nullptr && *at != '\0' && spaces < 20; ++at) {
    if (*at == ' ') ++spaces;
  }
  unsigned long long start = 0;
  for (; at != nullptr && *at >= '0' && *at <= '9'; ++at) start = start * 10 + static_cast<unsigned>(*at - '0');
  return start;
}

bool Holds(const pid_t* pids, std::size_t count, pid_t pid) {
  for (std::size_t i = 0; i < count; ++i) {
    if (pids[i] == pid) return true;
  }
  return false;
}

// Notes the children listed in the file `path` but the guard itself and those in `earlier`.
void NoteChildren(const char* path, const pid_t* earlier, std::size_t earlierCount, Noted& noted) {
  std::array<char, 1024> text{};
  ReadSmallFile(path, text.data(), text.size());
  const pid_t self = getpid();
  for (const char* at = text.data(); *at != '\0';) {
    pid_t pid = 0;
    for (; *at >= '0' && *at <= '9'; ++at) pid = pid * 10 + (*at - '0');
    for (; *at == ' ' || *at == '\n'; ++at) {}
    if (pid <= 0) break;
    if (pid == self || Holds(earlier, earlierCount, pid) || Holds(noted.pids.data(), noted.count, pid)) continue;
    if (noted.count == kMostProcesses) break;
    noted.pids[noted.count] = pid;
    noted.starts[noted.count] = StartTime(pid);
    ++noted.count;
  }
}

// The guard's life: it looks for new children of the dialog's thread until its connection
// says the dialog closed (a byte) or ends without a word (the game is gone), and then kills
// the processes it noted that are still the same processes.
[[noreturn]] void Guard(int connection, const char* childrenPath, const pid_t* earlier, std::size_t earlierCount) {
  // The fork handler's death signal would end the guard together with the game.
  prctl(PR_SET_PDEATHSIG, 0);
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  // Nothing of the game's is kept open: its terminal and pipes, its display connection, its
  // progress file's lock.
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  for (int standard = 0; standard < 3 && null >= 0; ++standard) dup2(null, standard);
  if (connection != 3) {
    dup2(connection, 3);
    connection = 3;
  }
  close_range(4, ~0U, 0);
  Noted noted;
  for (;;) {
    pollfd wait{connection, POLLIN, 0};
    if (poll(&wait, 1, kLookMilliseconds) > 0) {
      char byte = 0;
      const ssize_t got = read(connection, &byte, 1);
      if (got > 0) _exit(0);
      if (got == 0 || errno != EINTR) break;
    }
    NoteChildren(childrenPath, earlier, earlierCount, noted);
  }
  for (std::size_t i = 0; i < noted.count; ++i) {
    if (noted.starts[i] != 0 && StartTime(noted.pids[i]) == noted.starts[i]) kill(noted.pids[i], SIGKILL);
  }
  _exit(0);
}

}  // namespace

bool DialogGuard::Start(pid_t thread, const std::vector<pid_t>& earlier) {
  Stop();
  // Everything the guard needs, made before the fork.
  std::array<char, 96> childrenPath{};
  std::snprintf(childrenPath.data(), childrenPath.size(), "/proc/%d/task/%d/children", static_cast<int>(getpid()),
                static_cast<int>(thread));
  std::array<pid_t, kMostProcesses> before{};
  const std::size_t count = std::min(earlier.size(), before.size());
  std::copy_n(earlier.begin(), count, before.begin());
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    Guard(ends[1], childrenPath.data(), before.data(), count);
  }
  close(ends[1]);
  if (child < 0) {
    close(ends[0]);
    return false;
  }
  socket_ = ends[0];
  guard_ = child;
  return true;
}

void DialogGuard::Stop() {
  if (socket_ < 0) return;
  const char closed = 1;
  // The guard may be gone already (a terminate signal ends the dialog's processes, the guard
  // among them): no SIGPIPE for that.
  (void)send(socket_, &closed, 1, MSG_NOSIGNAL);
  close(socket_);
  socket_ = -1;
  while (waitpid(guard_, nullptr, 0) < 0 && errno == EINTR) {}
  guard_ = 0;
}

}  // namespace crossword::sdl

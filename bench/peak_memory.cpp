// crossword_peak_memory: runs a program and reports the most memory it held at once, its peak
// resident set as the kernel counted it, on standard error:
//
//   crossword_peak_memory PROGRAM [ARGUMENT...]
//   peak resident memory: 4784 KiB
//
// Exit status: the program's; 128 + the signal when a signal ended it; 127 when it could not
// be started.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: crossword_peak_memory PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  // Spawned rather than forked, so that none of this program's memory is counted as the child's.
  pid_t child = 0;
  if (const int error = posix_spawnp(&child, argv[1], nullptr, nullptr, argv + 1, environ); error != 0) {
    std::fprintf(stderr, "crossword_peak_memory: cannot start %s: %s\n", argv[1], std::strerror(error));
    return 127;
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("crossword_peak_memory: wait4");
      return 1;
    }
  }
  std::fprintf(stderr, "peak resident memory: %ld KiB\n", usage.ru_maxrss);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

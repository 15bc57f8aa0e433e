// Runs the crossword-replay tool in a folder of its own and collects what it leaves.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace crossword::testing {

struct ReplayResult {
  int exitStatus = -1;
  std::string output;  // standard output
};

// Runs the tool with `arguments` in the folder `where`. The arguments go to the program as
// they are, however many, with no shell in between.
inline ReplayResult RunReplay(const std::string& where, const std::vector<std::string>& arguments) {
  ReplayResult result;
  int out[2];
  if (::pipe(out) != 0) return result;
  std::vector<char*> argv;
  std::string program = CROSSWORD_REPLAY_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(out[0]);
    if (::chdir(where.c_str()) != 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = ::read(out[0], buffer.data(), buffer.size())) > 0;) result.output.append(buffer.data(), n);
  ::close(out[0]);
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

}  // namespace crossword::testing

#include "platform/sdl/dialog_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>

#include "platform/sdl/dialog_children.h"

namespace crossword::sdl {
namespace {

constexpr int kCannotRun = 127;
// How often the wait looks whether the child has ended while its output is still open (a
// process it started may hold it).
constexpr int kLookMilliseconds = 50;

// In the forked child, where only async-signal-safe calls may be made.
[[noreturn]] void RunChild(pid_t game, int output, int errors, const char* path, char* const* argv, char* const* envp) {
  // Dies with the thread that forked it; a game that ended before this would never send the
  // signal, so that case ends here.
  DieWithParent(game);
  // The game blocks its exit signals in every thread; the dialog program must not inherit that.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing >= 0) dup2(nothing, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  dup2(errors, STDERR_FILENO);
  execve(path, argv, envp);
  _exit(kCannotRun);
}

// Reads what is there on `fd` into `text`; false at its end.
bool ReadSome(int fd, std::string& text) {
  std::array<char, 512> buffer{};
  const ssize_t got = read(fd, buffer.data(), buffer.size());
  if (got > 0) text.append(buffer.data(), static_cast<std::size_t>(got));
  return got > 0 || (got < 0 && errno == EINTR);
}

}  // namespace

ProgramOutcome RunDialogProgram(const std::string& path, const std::vector<std::string>& arguments,
                                const std::vector<std::string>& settings) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> words{path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment(settings);
  for (char** setting = environ; *setting != nullptr; ++setting) {
    const std::string_view whole(*setting);
    const std::string_view name = whole.substr(0, whole.find('='));
    const bool replaced = std::any_of(settings.begin(), settings.end(), [name](const std::string& added) {
      return added.compare(0, name.size() + 1, std::string(name) + "=") == 0;
    });
    if (!replaced) environment.emplace_back(*setting);
  }
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  for (std::string& setting : environment) envp.push_back(setting.data());
  envp.push_back(nullptr);
  std::array<int, 2> output{};
  std::array<int, 2> errors{};
  if (pipe2(output.data(), O_CLOEXEC) != 0) return {};
  if (pipe2(errors.data(), O_CLOEXEC) != 0) {
    close(output[0]);
    close(output[1]);
    return {};
  }
  const pid_t game = getpid();
  const pid_t child = fork();
  if (child == 0) RunChild(game, output[1], errors[1], argv[0], argv.data(), envp.data());
  close(output[1]);
  close(errors[1]);
  ProgramOutcome outcome;
  int status = 0;
  bool ended = child < 0;
  std::array<pollfd, 2> ends{pollfd{output[0], POLLIN, 0}, pollfd{errors[0], POLLIN, 0}};
  std::array<std::string*, 2> texts{&outcome.output, &outcome.errors};
  // Until both outputs are at their end or the child has ended: a process it started may
  // hold them open.
  while (!ended && (ends[0].fd >= 0 || ends[1].fd >= 0)) {
    const int ready = poll(ends.data(), ends.size(), kLookMilliseconds);
    if (ready < 0 && errno != EINTR) break;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      if (ready > 0 && ends[i].fd >= 0 && ends[i].revents != 0 && !ReadSome(ends[i].fd, *texts[i])) ends[i].fd = -1;
    }
    if (ready == 0 && waitpid(child, &status, WNOHANG) == child) ended = true;
  }
  close(output[0]);
  close(errors[0]);
  if (child < 0) return {};
  while (!ended && waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  outcome.started = true;
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::string FindProgram(const std::string& name, const char* searchPath) {
  if (name.empty() || searchPath == nullptr) return {};
  std::string_view folders(searchPath);
  for (;;) {
    const std::size_t colon = folders.find(':');
    std::string candidate(folders.substr(0, colon));
    // An empty entry is the current folder, which is not searched here: a dialog program is
    // taken only from where programs are installed.
    if (!candidate.empty() && candidate.front() == '/') {
      candidate += '/';
      candidate += name;
      struct stat file {};
      if (stat(candidate.c_str(), &file) == 0 && S_ISREG(file.st_mode) && access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace crossword::sdl

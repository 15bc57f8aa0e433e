// Runs the crossword-replay tool in a folder of its own and collects what it leaves.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace crossword::testing {

struct ReplayResult {
  int exitStatus = -1;
  std::string output;  // standard output
};

inline std::string ShellQuote(const std::string& s) {
  std::string quoted = "'";
  for (const char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the tool with `arguments` in the folder `where`.
inline ReplayResult RunReplay(const std::string& where, const std::vector<std::string>& arguments) {
  std::string command = "cd " + ShellQuote(where) + " && " + ShellQuote(CROSSWORD_REPLAY_PATH);
  for (const std::string& a : arguments) command += " " + ShellQuote(a);
  command += " 2>/dev/null";
  ReplayResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace crossword::testing

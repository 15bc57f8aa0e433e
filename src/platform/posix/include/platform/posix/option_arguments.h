// A command line as getopt_long takes it: a mutable argv with the program's name first and a
// null after the last argument, alive as long as this is. Making one resets getopt's state
// (glibc's full reset, optind 0) with its own messages off, so that every parse starts afresh.
#pragma once

#include <string>
#include <vector>

namespace crossword {

class OptionArguments {
 public:
  OptionArguments(const std::string& program, const std::vector<std::string>& arguments);
  OptionArguments(const OptionArguments&) = delete;
  OptionArguments& operator=(const OptionArguments&) = delete;

  int Count() const { return static_cast<int>(copies_.size()); }
  char** Vector() { return pointers_.data(); }

 private:
  std::vector<std::string> copies_;
  std::vector<char*> pointers_;
};

}  // namespace crossword

#include "platform/posix/option_arguments.h"

#include <getopt.h>

namespace crossword {

OptionArguments::OptionArguments(const std::string& program, const std::vector<std::string>& arguments) {
  copies_.reserve(arguments.size() + 1);
  copies_.push_back(program);
  copies_.insert(copies_.end(), arguments.begin(), arguments.end());
  pointers_.reserve(copies_.size() + 1);
  for (std::string& copy : copies_) pointers_.push_back(copy.data());
  pointers_.push_back(nullptr);
  optind = 0;
  opterr = 0;
}

}  // namespace crossword

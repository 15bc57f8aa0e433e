// Invalid arguments to the display and input services are mistakes in the calling code, never
// conditions to recover from: they fail loudly, naming the operation, in every build.
#pragma once

#include <stdexcept>
#include <string>

namespace crossword {

class ProgrammingError : public std::logic_error {
 public:
  ProgrammingError(const std::string& operation, const std::string& detail)
      : std::logic_error(operation + ": " + detail) {}
};

[[noreturn]] inline void Fail(const std::string& operation, const std::string& detail) {
  throw ProgrammingError(operation, detail);
}

}  // namespace crossword

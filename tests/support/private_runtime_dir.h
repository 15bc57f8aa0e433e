// A runtime folder of the test's own, as $XDG_RUNTIME_DIR while it lives, so that the second
// locks of the games a test starts stay out of the session's runtime folder.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace crossword::testing {

class PrivateRuntimeDir {
 public:
  PrivateRuntimeDir() {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    ::setenv("XDG_RUNTIME_DIR", folder_.Path().c_str(), 1);
  }
  ~PrivateRuntimeDir() {
    if (old_) {
      ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
  }
  PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
  PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }
  std::string operator/(const std::string& name) const { return folder_ / name; }

 private:
  TempDir folder_;
  std::optional<std::string> old_;
};

}  // namespace crossword::testing

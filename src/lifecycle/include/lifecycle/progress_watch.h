// What the host knows of the progress file between this run's reads and writes: whether another
// program (a second game, a sync tool, another machine on a synced folder) replaced it meanwhile,
// so that a save never replaces letters this run did not see without asking.
#pragma once

#include <string>

namespace crossword {

enum class ChangedFileAnswer {
  kReplace,   // the save goes on: the file is as this run last saw it, or the host lets it go
  kKeepBoth,  // the other file has been put aside under a name of its own; the save goes on
  kLeave,     // nothing is saved: the file stays as the other program left it
};

class ProgressWatch {
 public:
  virtual ~ProgressWatch() = default;

  // The progress file `path` as this run has just read or written it: what a later save
  // compares with.
  virtual void Seen(const std::string& path) = 0;
  // Before a save replaces `path`.
  virtual ChangedFileAnswer BeforeReplacing(const std::string& path) = 0;
};

}  // namespace crossword

// The progress file as this run last read or wrote it, compared with the disk before a save
// replaces it. A file is changed when it is there now and holds other bytes than this run saw
// (or was not there then); one removed meanwhile, or rewritten with the same bytes, loses no
// one's letters. A file reached through symbolic links is the links' target.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "lifecycle/progress_watch.h"

namespace crossword {

// A file's state as far as a save cares.
struct FileState {
  bool exists = false;
  bool read = false;  // its bytes could be read
  std::string bytes;
  std::timespec changedAt{};  // when it was last written
  bool folder = false;
};
FileState StateOf(const std::string& path);
// Whether `now` holds letters that `seen` did not.
bool ChangedSince(const FileState& seen, const FileState& now);

// The name beside `path` under which a file changed at `changedAt` is kept:
// "ruzud7-changed-YYYYMMDD-HHMMSS.sav" in local time, with "-2", "-3"... before ".sav" when
// that name is taken. Empty when none is free.
std::string AsideName(const std::string& path, const std::timespec& changedAt);
// Moves `path` to `aside` without replacing anything there; 0 or the errno value.
int PutAside(const std::string& path, const std::string& aside);

// When the file changed, in words: "Saturday 26 December 2026 at 10:45:12", local time.
std::string ChangedAtInWords(const std::timespec& changedAt);

// What stands at the path now, in words that name it: "the other game" for a saved game, else
// what it is, for a dialog to say what Keep both keeps.
std::string WhatIsThere(const FileState& now);

struct ChangedFile {
  std::string path;
  std::string changedAt;  // in words
  std::string aside;      // where Keep both keeps the other file
  std::string what = "the other game";
};

class FileChangeWatch : public ProgressWatch {
 public:
  // Asked when a save would replace a changed file; kKeepBoth puts the other file aside first
  // (a file that cannot be put aside is told on standard error and nothing is saved).
  using Ask = std::function<ChangedFileAnswer(const ChangedFile&)>;
  explicit FileChangeWatch(Ask ask) : ask_(std::move(ask)) {}

  void Seen(const std::string& path) override;
  ChangedFileAnswer BeforeReplacing(const std::string& path) override;

 private:
  Ask ask_;
  bool seenAny_ = false;
  FileState seen_;
};

}  // namespace crossword

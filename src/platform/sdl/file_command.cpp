#include "platform/sdl/file_command.h"

#include <cstdio>

#include "machine/file_service.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/progress_lock.h"
#include "platform/sdl/progress_place.h"

namespace crossword::sdl {

std::optional<int> RunFileCommand(const Options& options) {
  if (options.exportTo.empty() && options.importFrom.empty()) return std::nullopt;
  std::string path = ProgressPath(options);
  // The lock keeps a game from starting meanwhile; a game that is open already holds it, and
  // its file is then read as it is, never written.
  ProgressLock lock;
  LockHolder holder;
  std::string error;
  const ProgressLock::Result taken = lock.Take(path, holder, error);
  if (taken == ProgressLock::Result::kTaken) path = MoveOldProgressInto(options, path);
  if (!options.exportTo.empty()) return ExportIssue(options, path);
  if (taken == ProgressLock::Result::kFailed) {
    std::fprintf(stderr, "crossword: %s is not imported: no lock on %s (%s); nothing was changed\n",
                 options.importFrom.c_str(), path.c_str(), error.c_str());
    return 1;
  }
  return ImportLetters(options, path, taken == ProgressLock::Result::kHeld);
}

SavedGame ReadSavedGame(const std::string& path) {
  PosixFileSystem fileSystem;
  FileService files(fileSystem);
  InputFile file;
  SavedGame saved;
  saved.failure = files.OpenForReading(path, file);
  saved.exists = saved.failure != file_error::kFileNotFound;
  if (saved.failure == file_error::kNone) saved.lines = ReadProgressLines(file);
  return saved;
}

}  // namespace crossword::sdl

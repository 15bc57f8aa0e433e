#include "platform/sdl/progress_place.h"

#include <cstdio>
#include <cstdlib>

#include "lifecycle/unsaved_letters.h"
#include "model/game.h"
#include "platform/posix/data_folder.h"

namespace crossword::sdl {
namespace {

// The progress file in `folder`, made with mode 0700 when it is not there yet. A folder that
// cannot be made is told; the save will then fail and say so.
std::string ProgressIn(const std::string& folder) {
  std::string error;
  if (!MakeDataFolder(folder, error)) std::fprintf(stderr, "crossword: %s\n", error.c_str());
  return folder + "/" + kSaveFileName;
}

// The player's data folder; the current folder when no home folder is known.
std::string ProgressInDataFolder() {
  const std::string home = HomeFolder();
  const std::string folder = StandardDataFolder(std::getenv("XDG_DATA_HOME"), home.c_str());
  if (folder.empty()) {
    std::fprintf(stderr, "crossword: no home folder is known; the progress file stays in the current folder\n");
    return kSaveFileName;
  }
  return ProgressIn(folder);
}

// The recovery copy an earlier run left beside the old file goes with it, unless the data
// folder has one of its own.
void MoveOldCopy(const std::string& oldFile, const std::string& path) {
  const std::string old = oldFile + kRecoverySuffix;
  const std::string copy = path + kRecoverySuffix;
  std::string error;
  switch (MoveOldProgress(old, copy, error)) {
    case OldProgress::kNone: break;
    case OldProgress::kMoved:
    case OldProgress::kSameRemoved:
      std::fprintf(stderr, "crossword: moved %s to %s\n", old.c_str(), copy.c_str());
      break;
    case OldProgress::kBothKept:
      std::fprintf(stderr, "crossword: %s is kept as it is: %s has letters of its own\n", old.c_str(), copy.c_str());
      break;
    case OldProgress::kNotMoved:
      std::fprintf(stderr, "crossword: cannot move %s to %s (%s)\n", old.c_str(), copy.c_str(), error.c_str());
      break;
  }
}

// The path to play on once the old file is in the data folder or was never there: its copy
// follows it.
std::string Moved(const std::string& old, const std::string& path) {
  MoveOldCopy(old, path);
  return path;
}
}  // namespace

std::string MoveOldProgressInto(const Options& options, const std::string& path) {
  const std::string home = HomeFolder();
  if (options.place != Options::Place::kUserData || home.empty() || path == kSaveFileName) return path;
  std::string old = home + "/" + kSaveFileName;
  std::string error;
  switch (MoveOldProgress(old, path, error)) {
    case OldProgress::kNone: return Moved(old, path);
    case OldProgress::kSameRemoved:
      std::fprintf(stderr, "crossword: removed %s, the same game as in %s\n", old.c_str(), path.c_str());
      return Moved(old, path);
    case OldProgress::kBothKept:
      std::fprintf(stderr,
                   "crossword: %s holds another saved game than %s; the game uses %s and keeps the other as it is\n",
                   old.c_str(), path.c_str(), path.c_str());
      return path;
    case OldProgress::kMoved:
      std::fprintf(stderr, "crossword: moved %s to %s\n", old.c_str(), path.c_str());
      return Moved(old, path);
    case OldProgress::kNotMoved:
      // The old file stays the one in use, so that no two files both look current.
      std::fprintf(stderr, "crossword: cannot move %s to %s (%s); using it where it is\n", old.c_str(), path.c_str(),
                   error.c_str());
      return old;
  }
  return path;
}

std::string ProgressPath(const Options& options) {
  using Place = Options::Place;
  switch (options.place) {
    case Place::kCurrentFolder: return kSaveFileName;
    case Place::kDataDir: return ProgressIn(options.dataDir);
    case Place::kUserData: return ProgressInDataFolder();
  }
  return kSaveFileName;
}

Surroundings WindowSurroundings(const std::string& progressPath, ProgressQuestions& questions, ProgressWatch& watch) {
  Surroundings around;
  around.settings.progressPath = progressPath;
  // The window can ask about letters kept from a run that ended without asking.
  around.settings.keepsUnsavedLetters = true;
  around.questions = &questions;
  around.watch = &watch;
  return around;
}

}  // namespace crossword::sdl

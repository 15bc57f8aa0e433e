// Where the progress file lives when the game is started from a desktop menu: the player's
// data folder, $XDG_DATA_HOME/crossword (by default ~/.local/share/crossword). A progress
// file that an earlier version left in the home folder is moved there once.
#pragma once

#include <optional>
#include <string>

namespace crossword {

// The data folder for these values of XDG_DATA_HOME and HOME (either may be null). An
// XDG_DATA_HOME that is not an absolute path is ignored. Empty when neither gives a place.
std::string StandardDataFolder(const char* xdgDataHome, const char* home);

// The program's cache folder for these values of XDG_CACHE_HOME and HOME, by the same rules:
// $XDG_CACHE_HOME/crossword, by default ~/.cache/crossword.
std::string StandardCacheFolder(const char* xdgCacheHome, const char* home);

// The player's home folder: $HOME, else the password database's entry. Empty when unknown.
std::string HomeFolder();

// Makes `folder` and every missing folder above it, each with mode 0700. True when the folder
// exists afterwards; `error` says why not otherwise.
bool MakeDataFolder(const std::string& folder, std::string& error);

enum class OldProgress {
  kNone,         // no old file: nothing to do
  kMoved,        // the old file is now in the data folder and only there
  kSameRemoved,  // the data folder has the same file already: the old one is removed
  kBothKept,     // the data folder has another file already: both stay, the data folder's is used
  kNotMoved,     // the move failed; the old file is untouched and still the one to use
};

// Moves `oldFile` to `newFile` unless `newFile` exists. On one file system that is one rename
// that never replaces; across file systems the copy is written and made durable under a new
// name, linked to `newFile` without replacing, and only then is the old file removed, so that
// at no moment is there none. A move killed before that removal leaves the same bytes in both
// places: when `newFile` exists and holds the same bytes, `oldFile` is removed. Copies that
// killed moves left beside `newFile` are removed first.
OldProgress MoveOldProgress(const std::string& oldFile, const std::string& newFile, std::string& error);

}  // namespace crossword

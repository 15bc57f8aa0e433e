// Hidden files beside a target, written first and then renamed into its place. A writer holds
// an exclusive lock on its temporary file from creating it until the file has been renamed or
// removed; the system drops the lock when the writer dies however it dies, so a temporary file
// that can be locked was left by a writer that is gone.
#pragma once

#include <string>
#include <string_view>

namespace crossword {

struct TemporaryFile {
  int fd = -1;    // for writing; closing it keeps the lock
  int lock = -1;  // holds the lock until Release
  std::string name;
};

// Creates ".BASE.PID.STAMP.COUNT.tmp" in the folder of `target` (BASE its last part), empty and
// locked. Returns 0 or the errno value of the failure.
int CreateTemporary(const std::string& target, TemporaryFile& file);
// Drops the lock (and closes what is still open): after a rename or a removal of the file.
void Release(TemporaryFile& file);

// Whether `entry` is a name that CreateTemporary gives for a target named `base`.
bool IsTemporaryOf(std::string_view entry, std::string_view base);

// Removes from `folder` ("" for the current one) the temporary files whose writer is gone and
// whose name `matches` accepts. Only plain files of this user are removed; links, folders and
// files that a running writer holds stay.
void RemoveStaleTemporaries(const std::string& folder, bool (*matches)(std::string_view entry, std::string_view base),
                            std::string_view base);

// Removes the temporary files that killed writes of `target` left beside it.
void RemoveLeftWrites(const std::string& target);

// Where a save of `path` writes: the file at the end of its symbolic links, which need not exist
// yet; `path` itself when it is no link. A link that loops leaves the last link, which the
// rename then fails on as the system would.
std::string FollowLinks(std::string path);

// The folder part of `path` with its slash, or "" for a path without one.
std::string FolderOf(const std::string& path);

}  // namespace crossword

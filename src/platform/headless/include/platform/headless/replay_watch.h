// What crossword-replay does at a save that would replace a progress file another program
// changed: with no one to ask, it replaces the file and says so in one line.
#pragma once

#include <cstdio>

#include "platform/posix/file_change_watch.h"

namespace crossword::replay {

// Writes the line about `changed` to `out` and answers kReplace.
ChangedFileAnswer ReplaceChangedFile(const ChangedFile& changed, std::FILE* out);

}  // namespace crossword::replay

// The files crossword-replay leaves in its output folder. Each is written under a new name of
// its own and then renamed into place, so that a symbolic link planted at the name is replaced,
// never followed, and a reader never sees half a file. The new file is locked by its writer
// until it is in place, like a save's, and what killed runs left in the folder is removed.
#pragma once

#include <string>
#include <string_view>

namespace crossword::replay {

// Returns false, with `error` naming the file and the reason, when it cannot be written.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace crossword::replay

// Whether a file brought in from outside the page is a saved game: exactly the files that the
// game's loader reads as a saved game to continue, by the loader's own rule (IsSavedGame), so
// that what Import takes is what the next start offers.
#pragma once

#include <cstddef>
#include <string_view>

#include "machine/file_service.h"

namespace crossword::web {

// The largest file Import takes: no more than the game reads of a file. The page checks a
// file's size against it before it copies the file into the game's memory.
inline constexpr std::size_t kImportLimit = InputFile::kReadLimit;

bool IsProgressFile(std::string_view bytes);

}  // namespace crossword::web

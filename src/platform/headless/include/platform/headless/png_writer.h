// Pictures of the display as 8-bit palette PNG files whose pixel indices are colour numbers.
#pragma once

#include <string>

#include "machine/frame.h"

namespace crossword {

// Returns false, with `error` set, when the file cannot be written.
bool WritePalettePng(const std::string& path, const Frame& frame, std::string& error);

}  // namespace crossword

// The check every display operation makes of a colour number it is given.
#pragma once

#include <string>

#include "machine/programming_error.h"

namespace crossword {

inline void RequireColour(int colour, const char* operation) {
  if (colour < 0 || colour > 15) Fail(operation, "colour " + std::to_string(colour) + " is not 0-15");
}

}  // namespace crossword

#include "platform/sdl/x11_error_filter.h"

namespace crossword::sdl {

void IgnoreMessagesToGoneWindows() {}

}  // namespace crossword::sdl

#include "platform/sdl/dialog_close.h"

namespace crossword::sdl {

void AskWindowToClose(const std::string& /*title*/) {}

}  // namespace crossword::sdl

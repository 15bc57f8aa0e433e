// A dialog of the window in words, for speech when it opens: its title, its text, its buttons
// in order and the keys that answer it, as the dialog that shows it takes them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sdl/dialog_text.h"

namespace crossword::sdl {

// How the paths of a dialog's text are said: a file name alone, or with its folders.
enum class Paths : std::uint8_t { kFileNames, kWhole };

// `keyWords` comes from the presenter that shows the dialog; `repeatKey` names the key that
// says it all again while it is open (with the whole paths), or is empty when there is none.
std::string DialogWords(const DialogText& text, const std::string& keyWords, const std::string& repeatKey,
                        Paths paths = Paths::kFileNames);

}  // namespace crossword::sdl

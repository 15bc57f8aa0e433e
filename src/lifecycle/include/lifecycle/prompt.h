// The small prompts drawn over the notice panel, and their one-letter answers.
#pragma once

#include <span>
#include <string_view>

#include "model/game.h"
#include "model/screen_observer.h"

namespace crossword {

// Floods the notice panel's inside green and writes the prompt's lines at column 54 from row 11.
void ShowPrompt(Game& game, std::span<const std::string_view> lines);

enum class PromptClose {
  kEnds,     // a close request ends the run (nothing unsaved exists yet)
  kIgnored,  // a close request is not an answer
};

// Waits until `first` or `second` is typed, in either case, and returns it. Returns 0 when
// the run is to end instead; endRequested is set then.
char WaitForAnswer(Game& game, char first, char second, PromptClose close, ScreenObserver* observer);

}  // namespace crossword

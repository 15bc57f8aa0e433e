// The state of one run, in one place: the services it draws and reads keys through, and the
// values the flow keeps between its steps.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "display/file_service.h"
#include "display/keyboard.h"

namespace crossword {

struct Game {
  Display& display;
  Keyboard& keyboard;
  FileService& files;

  std::int16_t quitRequested = 0;
  int lastError = 0;
};

// Runs the whole game from the title page to the farewell screen; returns the exit status.
int RunGame(Game& game);

}  // namespace crossword

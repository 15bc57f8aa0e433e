/*
 * Switches the display to graphics, polls the keyboard until Esc, a close request or termination
 * sets quitRequested, then returns to text mode with status 0.
 */
#include "display/keyboard.h"
#include "play/game.h"

namespace crossword {
namespace {

constexpr char kEsc = 27;

}  // namespace

int RunGame(Game& game) {
  game.display.SetGraphicsMode();
  while (game.quitRequested == 0) {
    const std::string key = game.keyboard.PollKey();
    if (key == std::string(1, kEsc) || game.keyboard.TakeCloseRequest() || game.keyboard.TerminateRequested()) {
      game.quitRequested = 1;
    }
  }
  game.display.SetTextMode();
  return 0;
}

}  // namespace crossword

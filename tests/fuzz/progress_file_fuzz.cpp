// Arbitrary bytes as the progress file, through the real loader and file service: the game
// must never crash, and what it loads must keep the board's rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lifecycle/progress_file.h"
#include "support/game_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace crossword;
  testing::GameHarness h;
  h.fs.files[kSaveFileName] = std::string(reinterpret_cast<const char*>(data), size);
  h.Text(" c");  // the title key, then Continue if a saved game is offered
  h.Run();
  for (const char letter : h.game.board.letters) {
    if (letter != kEmptyCell && (letter < 'A' || letter > 'Z')) std::abort();
  }
  if (h.game.board.cursorCell < 1 || h.game.board.cursorCell > kCellCount) std::abort();
  if (h.fs.files.at(kSaveFileName).size() != size) std::abort();  // reading never writes
  return 0;
}

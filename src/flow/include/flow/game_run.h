// One run of the game, wired from what a host hands the core: the machine it runs on and the
// surroundings it adds. Each host's main builds one and runs it; the host reads back only what
// this gives it.
#pragma once

#include "lifecycle/progress_file.h"
#include "lifecycle/surroundings.h"
#include "lifecycle/unsaved_letters.h"
#include "machine/clock.h"
#include "machine/display.h"
#include "machine/file_service.h"
#include "machine/keyboard.h"
#include "model/board_state.h"
#include "model/game.h"

namespace crossword {

// The machine a host runs the game on.
struct HostMachine {
  Display& display;
  Keyboard& keyboard;
  FileService& files;
  Clock& clock;
};

// What a run left for its host.
struct RunResult {
  int exitStatus = 0;
  // The failure number of the last file operation that failed, 0 when none did.
  int lastError = 0;
  // The host's close ended the run: once the game's end steps are done, nothing waits for the
  // player any more.
  bool closedByHost = false;
};

class GameRun {
 public:
  GameRun(const HostMachine& machine, const Surroundings& around);
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The board, for the words beside the picture and for a host that turns a tap into moves.
  const BoardState& Board() const { return game_.board; }
  // Who is told of each screen and board key from now on; none: no one.
  void Observe(ScreenObserver* observer) { around_.observer = observer; }
  // Whether letters were typed since the last save (or since play began).
  bool HasUnsavedLetters() const { return unsaved_.HasUnsavedLetters(game_); }

  // Runs the game from the title page to the farewell screen.
  RunResult Run();
  // The run as it stands, also when it was cut short.
  RunResult Result(int exitStatus) const;

  // Between keys, from the host's own events: the page hidden (keep the letters typed since the
  // last save in their copy now) or replaced by an Import (they were the player's to drop).
  void KeepUnsavedLetters() { unsaved_.KeepUnsavedLetters(game_); }
  void DropUnsavedLetters() { unsaved_.DropUnsavedLetters(game_); }

 private:
  Surroundings around_;
  Game game_;
  UnsavedLetters unsaved_;
  ProgressFile progress_;
};

}  // namespace crossword

#include "flow/game_run.h"

#include "flow/game_flow.h"

namespace crossword {

GameRun::GameRun(const HostMachine& machine, const Surroundings& around)
    : around_(around),
      game_(machine.display, machine.keyboard, machine.files),
      unsaved_(around_, machine.clock),
      progress_{around_, unsaved_} {}

RunResult GameRun::Run() { return Result(RunGame(game_, progress_)); }

RunResult GameRun::Result(int exitStatus) const { return {exitStatus, game_.lastError, game_.closedByHost != 0}; }

}  // namespace crossword

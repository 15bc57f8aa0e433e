/*
 * Answers for a changed progress file without asking anyone: one line on `out`, then the save goes
 * ahead.
 */
#include "platform/headless/replay_watch.h"

namespace crossword::replay {

ChangedFileAnswer ReplaceChangedFile(const ChangedFile& changed, std::FILE* out) {
  std::fprintf(out, "crossword-replay: %s was changed by another program on %s; replaced all the same\n",
               changed.path.c_str(), changed.changedAt.c_str());
  return ChangedFileAnswer::kReplace;
}

}  // namespace crossword::replay

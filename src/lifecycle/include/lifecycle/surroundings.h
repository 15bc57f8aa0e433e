// What the host adds around the game for one run: its settings, whom to ask when the progress
// file lets the game down, who watches that file, and who is told of each screen. The game's
// own state knows none of it.
#pragma once

#include <chrono>
#include <iostream>
#include <string>

#include "model/game.h"

namespace crossword {

class ProgressQuestions;
class ProgressWatch;
class ScreenObserver;

// The host's choices for a run, each host building them in one place from its command line or
// its page.
struct RunSettings {
  // The progress file: ruzud7.sav in the current folder unless the host keeps it elsewhere.
  std::string progressPath = kSaveFileName;
  // Where a failure of the files is reported; the game's screen has no place for it. None:
  // it is not reported.
  std::ostream* errorLog = &std::cerr;
  // Whether the letters typed since the last save are kept in a recovery copy beside the
  // progress file (lifecycle/unsaved_letters). Only a host that can ask the player about a copy
  // keeps one.
  bool keepsUnsavedLetters = false;
  // How long after the last change of the board the copy is brought up to date.
  std::chrono::milliseconds recoveryDelay{2000};
};

struct Surroundings {
  RunSettings settings;
  // None: a failed save is given up, an unreadable saved game is kept.
  ProgressQuestions* questions = nullptr;
  // Told when the progress file was read or written, and asked before a save replaces it.
  // None: a save replaces whatever is there.
  ProgressWatch* watch = nullptr;
  // Told of each screen and board key, for the words beside the picture. None: no one is told.
  ScreenObserver* observer = nullptr;
};

// Reports a failure of the files on the host's error log, as "crossword: WHAT".
void Tell(const Surroundings& around, const std::string& what);

}  // namespace crossword

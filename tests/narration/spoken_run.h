// A run wired as a host wires it, its words kept, and the sentences the narration tests expect
// again and again.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flow/game_run.h"
#include "lifecycle/progress_questions.h"
#include "lifecycle/unsaved_letters.h"
#include "narration/narration.h"
#include "platform/headless/replay_tokens.h"
#include "support/game_harness.h"

namespace crossword::testing {

// Keeps every message, a question marked "! " as the replay tool writes it.
struct Transcript : MessageSink {
  void Say(const std::string& message, Urgency urgency) override {
    said.push_back((urgency == Urgency::kAssertive ? "! " : "") + message);
  }
  std::vector<std::string> said;
};

// A host that gives the speech keys to the narration and every other key to the game, as the
// window and the page do.
class SpeakingHost : public Host {
 public:
  SpeakingHost() = default;
  TimePoint Now() override { return {}; }
  void AwaitInput(std::chrono::milliseconds /*timeout*/) override {
    if (Queue().Size() != 0) return;
    while (!keys.empty()) {
      const KeyEvent key = keys.front();
      keys.pop_front();
      if (narration != nullptr && narration->TakeSpeechKey(key, Queue())) {
        if (Queue().Size() != 0) return;
        continue;
      }
      Queue().Push(key);
      return;
    }
    throw testing::OutOfKeys();
  }
  std::deque<KeyEvent> keys;
  Narration* narration = nullptr;

 private:
};

// Answers the recovery copy's question with `unsaved` (Restore unless told), a failed save with
// Quit without saving, and keeps a saved game that could not be read.
struct RestoreCopy : ProgressQuestions {
  SaveFailureAnswer SaveFailed(const std::string& /*path*/, int /*failure*/) override {
    return SaveFailureAnswer::kQuitWithoutSaving;
  }
  void ProgressUnreadable(const std::string& /*path*/, int /*failure*/) override {}
  bool ReplaceUnreadable(const std::string& /*path*/) override { return false; }
  UnsavedLettersAnswer UnsavedLettersFound(const std::string& /*path*/) override { return unsaved; }
  UnsavedLettersAnswer unsaved = UnsavedLettersAnswer::kRestore;
};

// A run wired as a host wires it, the narration told of every screen and key.
struct SpokenRun {
  explicit SpokenRun(const std::vector<std::string>& tokens, const std::string& savedGame = "",
                     std::optional<SavedBoard> restored = std::nullopt,
                     const std::function<void(SpokenRun&)>& setUp = {}) {
    if (!savedGame.empty()) fs.files[kSaveFileName] = savedGame;
    if (restored) {
      around.settings.keepsUnsavedLetters = true;
      around.questions = &restoreCopy;
      // The copy as a save writes it: an empty cell is the byte FF.
      std::string letters(restored->letters.begin(), restored->letters.end());
      for (char& c : letters) c = c == kEmptyCell ? '\xFF' : c;
      fs.files[std::string(kSaveFileName) + kRecoverySuffix] =
          letters + "\r\n " + std::to_string(restored->cursorCell) + " \r\n";
    }
    if (setUp) setUp(*this);
    for (const std::string& token : tokens) {
      const auto parsed = replay::ParseToken(token);
      if (!parsed) throw std::invalid_argument("no key token " + token);
      host.keys.push_back(parsed->event);
    }
    run.emplace(HostMachine{display, keyboard, files, host}, around);
    narration.emplace(run->Board(), transcript);
    host.narration = &*narration;
    run->Observe(&*narration);
    try {
      run->Run();
    } catch (const testing::OutOfKeys&) {}
  }
  Display display;
  SpeakingHost host;
  Keyboard keyboard{host};
  testing::FakeFileSystem fs;
  FileService files{fs};
  RestoreCopy restoreCopy;
  Surroundings around;
  Transcript transcript;
  std::optional<GameRun> run;
  std::optional<Narration> narration;
};

inline const std::string kHelpHint = "F1 tells where you are, F9 gives the keys.";
inline const std::string kTitleAnswer = "Press a letter key or Enter to begin.";
inline const std::string kTitle =
    "XWORD. Volume 1, number 7. March 27, 1995. " + kTitleAnswer + " " + kHelpHint +
    " DAVENFOLD Crossword. Copyright 1995, Brindlemoor Press. This puzzle is freeware: copy it "
    "and pass it on to your friends. Please keep all of its files together and never sell it. "
    "Reprinting this puzzle in any newspaper or magazine needs our consent.";
inline const std::string kStartCell =
    "Row 1, column 3: empty. 1 Across, letter 1 of 4: four blanks. 1 Down, letter 1 of 6: six blanks.";
inline const std::string kArrival =
    "The board: 13 by 13 cells. Clue: 1 Across, 4 letters: Pause. Row 1, column 3. 1 Across, letter 1 of 4: four "
    "blanks. 1 Down: six blanks. " +
    kHelpHint;
inline const std::string kBoardAnswer =
    "Press an arrow key to move, a letter to fill the cell, plus or minus for another clue. F9 for help.";
inline const std::string kSave = "! Want To Save? Press Y to save the game or N to leave without saving.";
inline const std::string kFarewell =
    "The DAVENFOLD Crossword. Published Every Monday by Brindlemoor Press, 14 Thimblewood Lane, Quillhaven QH1 "
    "7ZX, Wrenmark, e-Mail: mail@brindlemoor.example. Your Comments Are Welcome. Press a key to close.";
inline const std::string kSpeechKeys =
    "Speech keys: F1 where you are, F2 again, F3 clues, F4 letters, F5 a clue by number, F6 next empty word, F7 "
    "beside the grid, F8 the clue shown, F9 keys.";
inline const std::string k5Across = "5 Across, 4 letters: Cone-bearing tree. Four blanks.";
inline const std::string kAt5Across = "Row 1, column 8. 5 Across, letter 1 of 4: four blanks. 5 Down: four blanks.";
inline const std::string kGoToOnBoardOnly = "F5, F6 and F8 go to a word on the board only.";

}  // namespace crossword::testing

// The state of one run, in one place: the services it draws and reads keys through, the
// tables filled at set-up, the player's board and the values the flow hands between steps.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "machine/display.h"
#include "machine/file_service.h"
#include "machine/keyboard.h"
#include "model/board_state.h"

namespace crossword {

class ProgressQuestions;
class ProgressWatch;
class ScreenObserver;

inline constexpr int kClueCount = 29;
inline constexpr const char* kSaveFileName = "ruzud7.sav";

struct Game {
  Game(Display& d, Keyboard& k, FileService& f) : display(d), keyboard(k), files(f) {}

  Display& display;
  Keyboard& keyboard;
  FileService& files;

  // Tables created and filled at set-up.
  std::array<std::string, 26> letterGlyphs{};  // LetterGlyphs, A to Z
  std::array<std::string, 10> digitGlyphs{};   // DigitGlyphs, by digit
  std::array<std::string_view, kClueCount> acrossClues{};
  std::array<std::string_view, kClueCount> downClues{};

  BoardState board;

  std::int16_t quitRequested = 0;
  std::int16_t glyphColour = 1;            // the colour of the next player letter
  std::string glyphLetter;                 // the letter to draw next, or empty
  std::array<std::string, 4> arrowKeys{};  // up, down, right, left
  std::string escKey;
  std::int16_t numLockWasOn = 0;
  std::int16_t capsLockFlag = 0;
  int lastError = 0;
  // The host asked to end the run at a point where nothing is left unsaved (the title page,
  // the Continue/Renew prompt) or at once (a termination signal).
  std::int16_t endRequested = 0;
  // The run is ending because the host asked it to (its close button): once the game's own
  // end steps are done, nothing waits for the player any more.
  std::int16_t closedByHost = 0;
  // Where a failed save is reported; the game's screen has no place for it.
  std::ostream* errorLog = &std::cerr;
  // The progress file: ruzud7.sav in the current folder unless the host keeps it elsewhere.
  std::string progressPath = kSaveFileName;
  // Whom to ask when the progress file fails; none: a failed save is given up, an unreadable
  // saved game is kept.
  ProgressQuestions* questions = nullptr;
  // Told when the progress file was read or written, and asked before a save replaces it;
  // none: a save replaces whatever is there.
  ProgressWatch* watch = nullptr;
  // The failure number of a progress file that was there at start-up but could not be read.
  int unreadableProgress = 0;
  // Told of each screen and board key, for the words beside the picture; none: no one is told.
  ScreenObserver* observer = nullptr;

  // The letters typed since the last save and their recovery copy beside the progress file,
  // which keeps them when the run ends without the player's answer (lifecycle/unsaved_letters).
  // Only a host that can ask the player about a copy keeps one.
  bool keepsUnsavedLetters = false;
  // How long after the last change of the board the copy is brought up to date.
  std::chrono::milliseconds recoveryDelay{2000};
  // The letters as play began or as last saved.
  decltype(BoardState::letters) savedLetters{};
  // What the copy on the disk holds, when this run wrote it.
  std::optional<SavedBoard> keptBoard;
  // A copy the player chose to restore, until the board takes it.
  std::optional<SavedBoard> restoredBoard;
  // The board as last seen by the recovery timer, and when it last changed.
  SavedBoard seenBoard;
  std::chrono::steady_clock::time_point boardChangedAt{};
  bool keepFailureTold = false;

  // The integer variables a stroke macro can name; the handle is the index.
  std::span<const std::int16_t> StrokeVariables() const { return {&glyphColour, 1}; }
};

// The handle of glyphColour among the stroke variables.
inline constexpr int kGlyphColourHandle = 0;

// Runs the whole game from the title page to the farewell screen; returns the exit status.
int RunGame(Game& game);
// The set-up after the title page: the tables filled, the board screen composed in its order,
// the cursor and the clue panel at their start. Leaves the board coordinates in force.
void SetUpBoard(Game& game);

}  // namespace crossword

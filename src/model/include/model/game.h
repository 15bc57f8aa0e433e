// The game's state, in one place: the machine it draws, reads keys and keeps files through, the
// tables filled at set-up, the player's board and the values the flow hands between steps.
// What the host adds around it (its settings, its questions, the recovery copy, the words) is
// kept apart, in lifecycle/surroundings.h and lifecycle/unsaved_letters.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "machine/display.h"
#include "machine/file_service.h"
#include "machine/keyboard.h"
#include "model/board_state.h"

namespace crossword {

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

  // The integer variables a stroke macro can name; the handle is the index.
  std::span<const std::int16_t> StrokeVariables() const { return {&glyphColour, 1}; }
};

// The handle of glyphColour among the stroke variables.
inline constexpr int kGlyphColourHandle = 0;

}  // namespace crossword

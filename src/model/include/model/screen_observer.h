// Who is told when a screen comes up and when a key of the board has been dealt with: the
// words beside the picture follow the game through this, without changing its flow.
#pragma once

#include <cstdint>
#include <string>

namespace crossword {

enum class Screen : std::uint8_t {
  kTitle,
  kBoard,
  kContinueOrRenew,
  kSave,
  kSolution,
  kFarewell,
};

// What the game did that no key of the board stands for.
enum class GameEvent : std::uint8_t {
  kSaved,        // the Save question's Y saved the game
  kContinued,    // the saved game was continued
  kRenewed,      // the saved game was renewed: the board is cleared
  kRestored,     // the letters not saved came back onto the board
  kKeyIgnored,   // a wait for an answer passed over a key that does not answer it
  kNotSaved,     // the Save question's N: the game ends without saving
  kKeptOldFile,  // the saved game that could not be read is kept, and this game not saved
  kLettersKept,  // a save given up: the letters not saved are in the recovery copy
  kLettersLost,  // a save given up: no copy holds the letters not saved
  kDiscarded,    // the letters kept from an earlier run were thrown away
};

class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  // The screen is drawn and the game waits for its keys (the farewell screen: it is drawn).
  virtual void ScreenShown(Screen screen) = 0;
  // The main loop has run the key table for `key` (upper-cased; empty when no key came).
  virtual void BoardKeyDone(const std::string& key) = 0;
  virtual void Happened(GameEvent /*event*/) {}
};

inline void TellScreenShown(ScreenObserver* observer, Screen screen) {
  if (observer != nullptr) observer->ScreenShown(screen);
}

inline void TellHappened(ScreenObserver* observer, GameEvent event) {
  if (observer != nullptr) observer->Happened(event);
}

// What a wait for an answer calls for each key it passes over.
inline auto KeyIgnoredTeller(ScreenObserver* observer) {
  return [observer] { TellHappened(observer, GameEvent::kKeyIgnored); };
}

}  // namespace crossword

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

class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  // The screen is drawn and the game waits for its keys (the farewell screen: it is drawn).
  virtual void ScreenShown(Screen screen) = 0;
  // The main loop has run the key table for `key` (upper-cased; empty when no key came).
  virtual void BoardKeyDone(const std::string& key) = 0;
};

inline void TellScreenShown(ScreenObserver* observer, Screen screen) {
  if (observer != nullptr) observer->ScreenShown(screen);
}

}  // namespace crossword

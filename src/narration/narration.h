// The words beside the picture as the game goes: one message for each screen that comes up
// and for each board key that changed what the picture shows, and the longer accounts the
// speech keys ask for. The hosts hand the messages to a live region or to speech.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/key_queue.h"
#include "play/board_state.h"
#include "play/screen_observer.h"

namespace crossword {

// How a message is to be given: politely after what is being said, or at once for a question
// the player must answer.
enum class Urgency : std::uint8_t { kPolite, kAssertive };

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // A new message; it replaces whatever is still being said.
  virtual void Say(const std::string& message, Urgency urgency) = 0;
};

// The speech keys, F1 to F4; the game itself ignores the function keys on every screen.
enum class SpeechRequest : std::uint8_t {
  kWhereAmI,     // F1: the whole screen, with its keys
  kRepeat,       // F2: the last message again
  kCursorClues,  // F3: the clues of the words under the cursor
  kCursorWords,  // F4: the words under the cursor, spelled
};

// The speech request a key event stands for, if it is one of the speech keys.
std::optional<SpeechRequest> SpeechRequestOf(KeyEvent event);

// The screen's name as a page title or a picture's name says it ("title page", "board").
std::string_view ScreenName(Screen screen);

class Narration : public ScreenObserver {
 public:
  // Reads the game's board, which must outlive it, and says everything through `sink`.
  Narration(const BoardState& board, MessageSink& sink) : board_(board), sink_(sink) {}

  void ScreenShown(Screen screen) override;
  void BoardKeyDone(const std::string& key) override;
  // Answers a speech key. Called between the game's keys, while the game waits.
  void Request(SpeechRequest request);

  // The screen last shown; none before the first.
  std::optional<Screen> CurrentScreen() const { return screen_; }
  const std::string& LastMessage() const { return last_; }

 private:
  // What the board keys can change, as last said.
  struct Seen {
    std::int16_t cursorCell = 0;
    std::int16_t acrossActive = 0;
    std::int16_t acrossIndex = 0;
    std::int16_t downIndex = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  Seen Look() const;
  void Say(std::string message, Urgency urgency = Urgency::kPolite);

  const BoardState& board_;
  MessageSink& sink_;
  std::optional<Screen> screen_;
  Seen seen_;
  std::string last_;
  Urgency lastUrgency_ = Urgency::kPolite;
};

}  // namespace crossword

// The words beside the picture as the game goes: one message for each screen that comes up
// and for each board key that changed what the picture shows, and the longer accounts the
// speech keys ask for. The hosts hand the messages to a live region or to speech.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/narration_texts.h"
#include "machine/key_queue.h"
#include "model/board_state.h"
#include "model/screen_observer.h"
#include "narration/cell_words.h"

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

// The speech keys, F1 to F9; the game itself ignores the function keys on every screen, and the
// browser keeps none of these for itself.
enum class SpeechRequest : std::uint8_t {
  kWhereAmI,       // F1: the screen, and on the board the cursor's cell and the clue shown
  kRepeat,         // F2: the last message again
  kCursorClues,    // F3: the clues of the words under the cursor
  kCursorWords,    // F4: the words under the cursor, spelled
  kGoToNumber,     // F5, then a clue's number and A or D: the cursor to that clue's first letter
  kNextEmptyWord,  // F6: the cursor to the next word with an empty cell, at its first one
  kBesideTheGrid,  // F7: on the board the texts beside the grid
  kGoToClue,       // F8: the cursor to the first letter of the clue shown, by arrow keys
  kHelp,           // F9: the keys, and on the board how many cells are filled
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
  void Happened(GameEvent event) override;

  // Answers `event` when it is a speech key, and returns whether it was: a speech key never
  // reaches the game, nor do the number and the A or D that follow F5. The keys that go to a
  // word put into `queue` the arrow keys that take the cursor there; the host wakes the game
  // for them. Called between the game's keys, while the game waits. Every host hands its keys
  // through here.
  bool TakeSpeechKey(KeyEvent event, KeyQueue& queue);
  // Answers a speech request other than the go-to-clue key, which needs the key queue.
  void Request(SpeechRequest request);
  // What the farewell screen's words end with: how the host's last screen is left.
  void SetFarewellClosing(std::string_view closing) { farewellClosing_ = closing; }

  // The screen last shown; none before the first.
  std::optional<Screen> CurrentScreen() const { return screen_; }

 private:
  // What the board keys can change, as last said.
  struct Seen {
    std::int16_t cursorCell = 0;
    std::int16_t acrossActive = 0;
    std::int16_t acrossIndex = 0;
    std::int16_t downIndex = 0;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  // A clue by its direction and ClueIndex; none is index 0.
  struct ClueName {
    Direction direction = Direction::kAcross;
    int index = 0;
    friend bool operator==(const ClueName&, const ClueName&) = default;
  };
  Seen Look() const;
  Direction ActiveDirection() const;
  ClueName ShownClue() const;
  void Say(std::string message, Urgency urgency = Urgency::kPolite);
  void AddPrefix(std::string_view words);
  // The go-to keys (go_to_moves.cpp).
  bool TakeClueNumberKey(KeyEvent event, KeyQueue& queue);
  bool OnBoardForMoves(const KeyQueue& queue);
  void GoToWord(KeyQueue& queue, const Word* word, bool firstEmpty);
  const Word& ActiveWordOfBoard() const { return WordOfClue(ActiveDirection(), ShownClue().index); }
  void SayGoneTo();
  // The words after a key of play that changed what `before` saw.
  std::string AfterBoardKey(const std::string& key, const Seen& before, const Seen& now, char letterBefore);

  const BoardState& board_;
  MessageSink& sink_;
  std::optional<Screen> screen_;
  Seen seen_;
  std::string last_;
  Urgency lastUrgency_ = Urgency::kPolite;
  // The letter of the cursor's cell before the key, for "X replaces E.".
  char cursorLetter_ = 0;
  // Said before the next message: what the game did between two screens ("Saved.").
  std::string prefix_;
  // Arrow keys of a go-to key still to come; only the last one's move is said.
  int movesToCome_ = 0;
  // The way of the word a go-to key goes to.
  Direction goneAlong_ = Direction::kAcross;
  // The clue number typed so far after F5, while one is being typed.
  std::optional<int> clueNumber_;
  // The way the player goes along the words: the last arrow's, or the clue's paged to or gone
  // to. A letter says the word along it; a move says it first.
  Direction along_ = Direction::kAcross;
  // The clue the message being said names, and the one the last message named.
  ClueName clueSaid_;
  ClueName lastClueSaid_;
  std::string_view farewellClosing_ = data::kWindowFarewellClosing;
};

}  // namespace crossword
